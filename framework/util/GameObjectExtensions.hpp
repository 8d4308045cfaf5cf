#pragma once
// Operations on the direct children of a scene object. A null object is ignored.
namespace engine {
class GameObject;
}

namespace Zenn {

class GameObjectExtensions {
public:
    // Destroys every direct child at the end of the frame (the engine's deferred destroy).
    static void DestroyChildren(engine::GameObject* object);
    // Destroys every direct child at once.
    static void DestroyChildrenImmediate(engine::GameObject* object);
    // Sets every direct child active (flag true) or inactive.
    static void ActivateChildren(engine::GameObject* object, bool flag);
};

}  // namespace Zenn
