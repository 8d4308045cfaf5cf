/*
 * Carries one impact's data from the manager to the visualizers and returns the object when the
 * impact is over. Setup stores the row and velocity and then starts the visualizers, which read
 * them back from here; a finished visualizer calls Release. While mParent is set, LateUpdate keeps
 * the object at a fixed offset from it.
 */
#include "framework/interact/InterActEffect.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/interact/InterActContactVisualizer.hpp"

ENGINE_REGISTER_TYPE_AS(Zenn::InterActEffect, "InterActEffect", __COUNTER__) {
    using Zenn::InterActEffect;
    type.ENGINE_FIELD(mParent).ENGINE_FIELD(mMaterialA).ENGINE_FIELD(mMaterialB).ENGINE_FIELD(mPosOffset);
}

namespace Zenn {

// The fields must be filled before the loop, because Begin reads the colour and the velocity from
// them. The row is copied, so replacing the manager's table later does not touch a running effect.
void InterActEffect::Setup(const InterActEffectInfo& info, const engine::Vector3& relativeVelocity) {
    mEffectInfo = info;
    mHasEffectInfo = true;
    mRelativeVelocity = relativeVelocity;
    mMaterialA = info.mMaterialAName;
    mMaterialB = info.mMaterialBName;
    for (InterActContactVisualizer* v : GetGameObject()->GetComponentsInChildren<InterActContactVisualizer>())
        v->Begin();
}

void InterActEffect::SetParent(engine::Transform* parent) {
    mParent.Reset(parent);
    // The offset is a world-space difference: an effect at x = 3 with its parent at x = 1 records
    // 2, and goes to x = 7 when the parent moves to 5. Turning the parent does not swing the
    // effect round it.
    mPosOffset = parent ? GetTransform()->GetPosition() - parent->GetPosition() : engine::Vector3();
}

void InterActEffect::Release() {
    ReleaseEffectObject(GetGameObject());
}

void ReleaseEffectObject(engine::GameObject* go) {
    if (!go) return;
    if (engine::ObjectPools::Exists(InterActManager::kPoolName)) {
        engine::ObjectPool& pool = engine::ObjectPools::Get(InterActManager::kPoolName);
        // Only an instance the pool counts as spawned may be despawned; others fall through to the
        // destroy below.
        if (pool.IsSpawned(go)) {
            pool.Despawn(go);
            return;
        }
    }
    // Not one of the pool's instances (placed in a scene, or made by other code).
    if (go->ActiveSelf()) engine::Destroy(go);
}

void InterActEffect::OnDisable() {
    // Back in the pool: the next spawn hands over a new row.
    mHasEffectInfo = false;
    // Otherwise a reused instance would go on following the transform of its previous use.
    mParent.Reset();
}

void InterActEffect::LateUpdate() {
    if (engine::Transform* parent = mParent.Get())
        GetTransform()->SetPosition(parent->GetPosition() + mPosOffset);
}

}  // namespace Zenn
