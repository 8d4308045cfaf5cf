/*
 * Moves a balloon in one of two modes, chosen by mCrashing: drifting, or going down. Destroy
 * switches to the crash, either from the target's kill event or by a direct call, and Update then
 * runs the timer, fall and rotation until the object is removed. Both modes write the rotation
 * through DriftRotation, so the crash continues from the current drift angles.
 */
#include "flight/targets/BarrageBaloon.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "flight/targets/TargetBase.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(BarrageBaloon) {
    type.ENGINE_FIELD(mTargetBase)
        .ENGINE_FIELD(mDriftRetargetMin)
        .ENGINE_FIELD(mDriftRetargetMax)
        .ENGINE_FIELD(mYawDrift)
        .ENGINE_FIELD(mPitchDrift)
        .ENGINE_FIELD(mRollDrift)
        .ENGINE_FIELD(mPitchCrash)
        .ENGINE_FIELD(mCrashRollRate)
        .ENGINE_FIELD(mSinkRate)
        .ENGINE_FIELD(mCrashDuration)
        .Method("Destroy", &BarrageBaloon::Destroy);
}

namespace {
constexpr uint64_t kKillListenerTag = 1;  // tag of the listener on the target's kill event
constexpr float kCrashPitchTime = 5;      // smoothing time of the pitch-over, seconds
}  // namespace

void BarrageBaloon::Awake() {
    mInitialRot = GetTransform()->GetLocalRotation();
    if (TargetBase* tb = mTargetBase.Get())
        tb->mOnDestroyed.AddListener(this, kKillListenerTag, [this] { Destroy(); });
}

void BarrageBaloon::OnDestroy() {
    if (TargetBase* tb = mTargetBase.Get()) tb->mOnDestroyed.RemoveListener(this, kKillListenerTag);
}

void BarrageBaloon::OnEnable() {
    mCrashing = false;
    ZeroDrift();
}

void BarrageBaloon::Destroy() {
    mCrashing = true;
    mCrashTimer = mCrashDuration;
    mCrashRollRateCur = mCrashRollRate.Random();
}

void BarrageBaloon::Update() {
    const float dt = ZennTime::deltaGameTime;
    engine::Transform* t = GetTransform();
    if (!mCrashing) {
        StepDrift(dt);
        t->SetLocalRotation(DriftRotation());
        return;
    }
    mCrashTimer -= dt;
    // Tested before any movement, so the last frame only removes the object. A crash duration of 0
    // removes it on the next Update.
    if (mCrashTimer <= 0) {
        engine::Destroy(GetGameObject());
        return;
    }
    mPitchCur = engine::Mathf::SmoothDamp(mPitchCur, mPitchCrash, mPitchVel, kCrashPitchTime, dt);
    mRollCur += mCrashRollRateCur * dt;
    // The fall is in world space because the balloon is pitching and rolling; along its own axes
    // it would veer off sideways.
    t->Translate(engine::Vector3(0, -mSinkRate * dt, 0), engine::Space::World);
    t->SetLocalRotation(DriftRotation());
}
