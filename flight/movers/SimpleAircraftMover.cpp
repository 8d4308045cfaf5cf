/*
 * Flies an object by writing its transform every frame, with one position step shared by normal
 * flight and a crash. Start draws the speed that Update uses, and TriggerCrash stores the rotation
 * that Update works from once mCrashing is set.
 */
#include "flight/movers/SimpleAircraftMover.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(SimpleAircraftMover) {
    type.ENGINE_FIELD(mMoveMode)
        .ENGINE_FIELD(mSpeed)
        .ENGINE_FIELD(mTarget)
        .ENGINE_FIELD(mYawDrift)
        .ENGINE_FIELD(mPitchDrift)
        .ENGINE_FIELD(mRollDrift)
        .ENGINE_FIELD(mCrashRollRate)
        .Method("TriggerCrash", &SimpleAircraftMover::TriggerCrash)
        .Method("Enable", &SimpleAircraftMover::Enable);
}

void SimpleAircraftMover::Awake() {
    mInitialDir = GetTransform()->Forward();
}

void SimpleAircraftMover::Start() {
    // Drawn once, so the craft holds one speed from then on, in a crash too.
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
    // Forward is read after the crash branch so that the velocity matches this frame's rotation.
    mVelocity = t->Forward() * mCurSpeed;
    t->SetPosition(t->GetPosition() + mVelocity * dt);
}
