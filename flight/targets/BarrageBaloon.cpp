#include "flight/targets/BarrageBaloon.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "flight/targets/TargetBase.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(BarrageBaloon) {
    type.Field("mTargetBase", &BarrageBaloon::mTargetBase)
        .Field("mDriftRetargetMin", &BarrageBaloon::mDriftRetargetMin)
        .Field("mDriftRetargetMax", &BarrageBaloon::mDriftRetargetMax)
        .Field("mYawDrift", &BarrageBaloon::mYawDrift)
        .Field("mPitchDrift", &BarrageBaloon::mPitchDrift)
        .Field("mRollDrift", &BarrageBaloon::mRollDrift)
        .Field("mPitchCrash", &BarrageBaloon::mPitchCrash)
        .Field("mCrashRollRate", &BarrageBaloon::mCrashRollRate)
        .Field("mSinkRate", &BarrageBaloon::mSinkRate)
        .Field("mCrashDuration", &BarrageBaloon::mCrashDuration)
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
    if (mCrashTimer <= 0) {
        engine::Destroy(GetGameObject());
        return;
    }
    mPitchCur = engine::Mathf::SmoothDamp(mPitchCur, mPitchCrash, mPitchVel, kCrashPitchTime, dt);
    mRollCur += mCrashRollRateCur * dt;
    t->Translate(engine::Vector3(0, -mSinkRate * dt, 0), engine::Space::World);
    t->SetLocalRotation(DriftRotation());
}
