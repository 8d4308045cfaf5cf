#pragma once
// The two components that tie a loaded scene to the world scheme. WorldRoot registers its object
// as a world of its own (so DestroyAllWorlds removes it); WorldRoot2 moves its object under the
// current world root when it starts (so FindSubWorld finds it and it goes with its world).
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace Zenn {

class WorldRoot : public engine::Component {
public:
    // Registers the object with WorldManager::Instance().
    void Awake() override;
    // Unregisters it (when a manager is still there).
    void OnDestroy() override;
};

}  // namespace Zenn

class WorldRoot2 : public engine::Component {
public:
    // Re-parents the object under the current world root, when there is one.
    void Start() override;
    // Destroys each object of mObjectsToCleanup.
    void OnDestroy() override;

    std::vector<engine::Ref<engine::GameObject>> mObjectsToCleanup;  // objects that go with this one (editor)
};
