#include "flight/movers/SimpleAircraftMover.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(SimpleAircraftMover) {
    type.Field("mMoveMode", &SimpleAircraftMover::mMoveMode)
        .Field("mSpeed", &SimpleAircraftMover::mSpeed)
        .Field("mTarget", &SimpleAircraftMover::mTarget)
        .Field("mYawDrift", &SimpleAircraftMover::mYawDrift)
        .Field("mPitchDrift", &SimpleAircraftMover::mPitchDrift)
        .Field("mRollDrift", &SimpleAircraftMover::mRollDrift)
        .Field("mCrashRollRate", &SimpleAircraftMover::mCrashRollRate)
        .Method("TriggerCrash", &SimpleAircraftMover::TriggerCrash)
        .Method("Enable", &SimpleAircraftMover::Enable);
}

void SimpleAircraftMover::Awake() {
    mInitialDir = GetTransform()->Forward();
}

void SimpleAircraftMover::Start() {
    mCurSpeed = mSpeed.Random();
}

void SimpleAircraftMover::TriggerCrash() {
    mCrashing = true;
    mCrashStart = mCrashTarget = GetTransform()->GetRotation();
}

void SimpleAircraftMover::Update() {
    const float dt = ZennTime::deltaGameTime;
    engine::Transform* t = GetTransform();
    if (mCrashing) {
        t->SetRotation(engine::Quaternion::Slerp(mCrashStart, mCrashTarget, dt));
        t->Rotate(engine::Vector3(0, 0, dt * mCrashRollRate), engine::Space::Self);
        // No extra move with the previous velocity: a crashing craft moves once per frame, at
        // its flying speed, like a flying one.
    }
    mVelocity = t->Forward() * mCurSpeed;
    t->SetPosition(t->GetPosition() + mVelocity * dt);
}
