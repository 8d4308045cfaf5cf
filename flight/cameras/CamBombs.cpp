/*
 * Keeps the camera behind the aircraft on the line to a smoothed copy of the reticle's position,
 * and looks at that copy. Each late update finds the reticle, moves the smoothed point, then
 * derives the camera position from it and the aircraft. A hidden reticle stops the camera where it
 * is, and the smoothing starts afresh when it shows again.
 */
#include "flight/cameras/CamBombs.hpp"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"

ENGINE_REGISTER_COMPONENT(CamBombs) {
    type.Base<CamBase>()
        .ENGINE_FIELD(mDistFromPlane)
        .ENGINE_FIELD(mSmoothTime)
        .ENGINE_FIELD(mOffsetPos)
        .ENGINE_FIELD(mLookAtTarget)
        .ENGINE_FIELD(mLookAtPosSeeker)
        .ENGINE_FIELD(mCurVel)
        .ENGINE_FIELD(mIsActive);
}

namespace {
// The first object with the name in the live scenes, active or not (the reticle is hidden while
// no bomb is armed, and the engine's name query sees active objects only).
engine::Transform* FindByNameAnyState(engine::Transform* t, std::string_view name) {
    // Depth first: an object is tested before its children, and the first match ends the search.
    if (t->GetGameObject()->GetName() == name) return t;
    for (size_t i = 0; i < t->ChildCount(); ++i)
        if (engine::Transform* hit = FindByNameAnyState(t->GetChild(i), name)) return hit;
    return nullptr;
}

engine::Transform* FindByNameAnyState(std::string_view name) {
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt) return nullptr;
    for (engine::Scene* scene : rt->GetScenes()) {
        if (!scene->IsLoaded()) continue;
        for (size_t i = 0; i < scene->RootCount(); ++i)
            if (engine::Transform* hit = FindByNameAnyState(scene->GetRoot(i)->GetTransform(), name))
                return hit;
    }
    return nullptr;
}

engine::Vector3 SmoothDamp(engine::Vector3 cur, engine::Vector3 target, engine::Vector3& vel, float time,
                           float dt) {
    return {engine::Mathf::SmoothDamp(cur.x, target.x, vel.x, time, dt),
            engine::Mathf::SmoothDamp(cur.y, target.y, vel.y, time, dt),
            engine::Mathf::SmoothDamp(cur.z, target.z, vel.z, time, dt)};
}
}  // namespace

// Weights for the sideways (b) and forward (c) camera offsets, fading as the dive steepens. Up to
// 20 degrees both are 1; at 55, k is 0.5, so b is 0.25 and c is 0.5; at 90 both are 0. The cap
// holds c at 1 until b drops below 0.5, at about 40 degrees.
void CamBombs::ShiftFactors(float pitchDownDeg, float& b, float& c) {
    b = 1;
    c = 1;
    if (pitchDownDeg > 20) {
        const float k = (90.0f - pitchDownDeg) / 70.0f;
        b = k * k;
        c = std::min(2 * b, 1.0f);
    }
}

void CamBombs::LateUpdate() {
    // The search walks whole scenes, so it runs only while no reticle is held.
    if (!mLookAtTarget.Get()) mLookAtTarget = FindByNameAnyState(cReticleName);
    engine::Transform* reticle = mLookAtTarget.Get();
    if (!reticle) return;
    if (!reticle->GetGameObject()->ActiveInHierarchy()) {
        mIsActive = false;
        return;
    }
    // On the first frame with a visible reticle the point jumps straight to it with no velocity;
    // otherwise the view would sweep over from where the reticle was last seen.
    if (!mIsActive) {
        mLookAtPosSeeker = reticle->GetPosition();
        mCurVel = engine::Vector3::zero();
        mIsActive = true;
    }
    mLookAtPosSeeker =
        SmoothDamp(mLookAtPosSeeker, reticle->GetPosition(), mCurVel, mSmoothTime, engine::Time::DeltaTime());

    engine::Transform* plane = mTarget.Get();
    if (!plane) return;
    const engine::Vector3 d = (mLookAtPosSeeker - plane->GetPosition()).Normalized();
    float b = 1;
    float c = 1;
    // An aircraft without this flight model keeps both factors at 1, the full offset.
    if (const NimboFlightModel* fm = plane->GetGameObject()->GetComponent<NimboFlightModel>())
        ShiftFactors(fm->GetPitchInDegrees(), b, c);
    engine::Transform* self = GetTransform();
    engine::Vector3 pos = plane->GetPosition() - d * mDistFromPlane;
    // These axes still come from the rotation set by the previous LookAt, as this frame's aim
    // follows below. The vertical offset is not faded.
    pos = pos + self->Forward() * (c * mOffsetPos.z) + self->Right() * (b * mOffsetPos.x) +
          self->Up() * mOffsetPos.y;
    self->SetPosition(pos);
    self->LookAt(mLookAtPosSeeker);
}
