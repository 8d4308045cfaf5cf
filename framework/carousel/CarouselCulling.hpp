#pragma once
// Shared by the two paged carousels: an item's content is its children. Culling never deactivates
// the item object itself (the layout keeps its place); it switches the item's children, and only
// when the first child's state differs, so an unchanged item costs one test.
namespace engine {
class GameObject;
}

namespace Zenn::Carousel {

// Activates every child of the item unless it has none or its first child is already active;
// true when it did (the item came into view).
bool TurnOnItem(engine::GameObject* item);
// Deactivates every child of the item unless it has none or its first child is already inactive.
void TurnOffItem(engine::GameObject* item);

}  // namespace Zenn::Carousel
