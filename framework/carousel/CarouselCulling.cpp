/*
 * Switches an item's children on or off together, with the first child's state standing for all of
 * them.
 */
#include "framework/carousel/CarouselCulling.hpp"

#include "engine/core/GameObject.hpp"
#include "framework/util/GameObjectExtensions.hpp"

namespace Zenn::Carousel {

bool TurnOnItem(engine::GameObject* item) {
    // The early false lets callers raise their visible event only on a change.
    if (!item || item->ChildCount() == 0 || item->GetChild(0)->ActiveSelf()) return false;
    GameObjectExtensions::ActivateChildren(item, true);
    return true;
}

void TurnOffItem(engine::GameObject* item) {
    if (!item || item->ChildCount() == 0 || !item->GetChild(0)->ActiveSelf()) return;
    GameObjectExtensions::ActivateChildren(item, false);
}

}  // namespace Zenn::Carousel
