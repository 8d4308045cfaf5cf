#include "framework/world/WorldRoot.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/world/WorldManager.hpp"

ENGINE_REGISTER_TYPE_AS(Zenn::WorldRoot, "WorldRoot", __COUNTER__) {}
ENGINE_REGISTER_COMPONENT(WorldRoot2) {
    type.ENGINE_FIELD(mObjectsToCleanup);
}

namespace Zenn {

void WorldRoot::Awake() {
    if (WorldManager* manager = WorldManager::Instance()) manager->AddWorld(GetGameObject());
}

void WorldRoot::OnDestroy() {
    // Only an existing manager is told: none is created just to forget this world (which would
    // also build objects while the application shuts down).
    WorldManager* manager = WorldManager::gInstance.Get();
    if (!manager) manager = engine::FindInLiveScenes<WorldManager>();
    if (manager) manager->RemoveWorld(GetGameObject());
}

}  // namespace Zenn

void WorldRoot2::Start() {
    Zenn::WorldManager* manager = Zenn::WorldManager::Instance();
    engine::Transform* root = manager ? manager->GetCurWorldRoot() : nullptr;
    if (root) GetTransform()->SetParent(root);
}

void WorldRoot2::OnDestroy() {
    for (const auto& ref : mObjectsToCleanup)
        if (engine::GameObject* go = ref.Get()) engine::Destroy(go);
}
