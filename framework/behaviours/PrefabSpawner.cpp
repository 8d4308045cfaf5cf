/*
 * Does all its work in Awake: with a template it copies the tree under its own parent at its own
 * world pose, without one it logs a warning.
 */
#include "framework/behaviours/PrefabSpawner.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(PrefabSpawner) {
    type.ENGINE_FIELD(mPrefab);
}

void PrefabSpawner::Awake() {
    engine::GameObject* go = GetGameObject();
    engine::Transform* t = GetTransform();
    if (const engine::GameObject* prefab = mPrefab.Get()) {
        const engine::Vector3 position = t->GetPosition();
        const engine::Quaternion rotation = t->GetRotation();
        // Into the spawner's own scene even at the root (Instantiate alone would use the active scene).
        engine::detail::InstantiateTree(prefab, t->GetParent(), &position, &rotation, nullptr, nullptr,
                                        go->GetScene());
    } else {
        engine::Log::Warning("PrefabSpawner on '" + go->GetPath() + "' has no template");
    }
    // Runs after both branches, so a spawner without a template goes too; the copy is not its
    // child and stays.
    engine::Destroy(go);
}
