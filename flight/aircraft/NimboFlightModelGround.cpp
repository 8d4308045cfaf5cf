// NimboFlightModel on the ground and around it: the altitude ray and the ground state, altitude
// messages, automatic gear-up, gear, flaps, dive flaps and hook, carrier, airspace and water zones,
// wheel contact, the water-drag window, placement from a snapshot and levelling out.
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/render/Animator.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/aircraft/AircraftStateSnapshot.hpp"
#include "flight/aircraft/FlightGameSettings.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "framework/core/Tags.hpp"
#include "framework/interact/InterActMaterial.hpp"
#include "framework/messages/Messages.hpp"

using engine::Vector3;

// ---- altitude and ground state ----

void NimboFlightModel::UpdateAltitude(const Vector3& position) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(position, Vector3::down(), hit, engine::Mathf::Infinity, mTerMask)) {
        testAltitudeAGL = hit.distance;
    }
    if (mOnGround) {
        if (testAltitudeAGL > 2.5f * mAsdBrakeAGL) mOnGround = false;
    } else {
        if (testAltitudeAGL <= mAsdGroundAGL) {
            mOnGround = true;
            mDidRaiseGear = false;
        }
        // Automatic gear-up, once per climb; the player may lower the gear again.
        if (!mDidRaiseGear && Settings().IsAutoGearUp() && testAltitudeAGL > mGearUpAgl) {
            mDidRaiseGear = true;
            if (AircraftInputMultiplexer* im = mInputMultiplexer.Get()) im->Gear(false);
        }
        // Altitude messages compare the height above ground.
        if (testAltitudeAGL > RECORD_ALT) {
            MsgPlayerRecordAlt::Send(MsgObjectRef{});
            mRecordAlt = true;
        } else if (testAltitudeAGL > mAsdMaxAlt) {
            if (!mRecordAlt) MsgPlayerMaxAlt::Send(MsgObjectRef{});
        } else if (mRecordAlt) {
            MsgPlayerRecordRecoverAlt::Send(MsgObjectRef{});
            mRecordAlt = false;
        }
    }
    if (mInArrestorZone) mOnGround = true;
    // Low over the ground every building and tree would count: the agent reacts to triggers only
    // from 20 m up.
    if (Zenn::InterActMaterial* iam = mIAM.Get()) iam->mDetectTrigger = testAltitudeAGL > TRIGGER_DETECT_AGL;
}

// ---- gear, flaps, hook ----

void NimboFlightModel::SetGearState(bool flag, bool playSound) {
    if (AircraftState* s = inputState.Get()) s->gear = flag;
    if (!mRetractableGear) return;
    engine::Animator* animator = mAnimator.Get();
    if (flag) {
        if (!mAsdWaterWheel && testAltitudeAGL < GEAR_ANIM_AGL) return;
        if (playSound && !mGearDown) PlayOneShot(mGearDownClip.Get(), 1);
        if (!mGearDown) {
            mGearDown = true;
            if (animator) animator->SetTrigger("GearExtend");
        }
        SetWheelObjectsActive(true);
        return;
    }
    // A seaplane measures to the terrain only: over open water its gear can always go up.
    float height = testAltitudeAGL;
    bool testHeight = true;
    if (mAsdWaterWheel) {
        engine::RaycastHit hit;
        testHeight = engine::Physics::Raycast(GetTransform()->GetPosition(), Vector3::down(), hit,
                                              engine::Mathf::Infinity, mTerOnlyMask);
        if (testHeight) height = hit.distance;
    }
    if (testHeight && height < GEAR_ANIM_AGL) return;
    if (playSound && mGearDown) PlayOneShot(mGearUpClip.Get(), 1);
    mGearDown = false;
    if (animator) animator->SetTrigger("GearRetract");
    SetWheelObjectsActive(false);
}

void NimboFlightModel::SetWheelObjectsActive(bool active) {
    // Switching colliders changes the body's attachments; its motion must not change with them.
    engine::Rigidbody* rb = mRb.Get();
    const Vector3 v = rb ? rb->GetVelocity() : Vector3::zero();
    const Vector3 w = rb ? rb->GetAngularVelocity() : Vector3::zero();
    for (engine::WheelCollider* wheel : {mFrontLeft.Get(), mFrontRight.Get(), mCenter.Get()}) {
        if (wheel) wheel->GetGameObject()->SetActive(active);
    }
    if (rb) {
        rb->SetVelocity(v);
        rb->SetAngularVelocity(w);
    }
}

void NimboFlightModel::SnapGearToCurrentState() {
    engine::Animator* animator = mAnimator.Get();
    if (!animator) return;
    animator->SetTrigger(mGearDown ? "GearSnapExtend" : "GearSnapRetract");
    animator->ResetTrigger("GearRetract");
    animator->ResetTrigger("GearExtend");
}

void NimboFlightModel::OnEnable() {
    SnapGearToCurrentState();
}

void NimboFlightModel::UpdateDiveFlaps() {
    AircraftInputMultiplexer* im = mIm.Get();
    if (mDiveFlaps > 0.01f) mDiveFlaps -= 0.01f;  // per frame
    // Fully out at 135 m/s in a dive (or climb) steeper than about 45 degrees.
    if (std::fabs(mCurPitch) > 0.78f && mTestVel > 103) {
        mDiveFlaps = engine::Mathf::Clamp((mTestVel - 103) * 0.03125f, 0.0f, 1.0f);
    }
    im->SetFlaps(mDiveFlaps);
    im->SetAirbrake(mDiveFlaps);
}

void NimboFlightModel::UpdateFlapsSound() {
    const AircraftState* s = inputState.Get();
    if (!s) return;
    const bool down = s->flaps > 0.5f;
    if (down == mFlapState) return;
    mFlapState = down;
    PlayOneShot(down ? mClipFlapsDown.Get() : mClipFlapsUp.Get(), 1);
}

void NimboFlightModel::UpdateHookState() {
    const AircraftState* s = inputState.Get();
    if (!s || s->hook == mArrestorExtended) return;
    mArrestorExtended = s->hook;
    PlayOneShot(mArrestorExtended ? mGearDownClip.Get() : mGearUpClip.Get(), 1);
}

// ---- wheels and water ----

bool NimboFlightModel::WheelGrounded(const engine::WheelCollider* w) {
    // A retracted wheel keeps its last ground flag; it does not touch anything.
    return w && w->IsActiveAndEnabled() && w->IsGrounded();
}

void NimboFlightModel::EvaluateWheel(engine::WheelCollider* w, WheelState& state, float speed, bool& squeal) {
    if (!w) return;
    engine::WheelHit hit;
    if (!WheelGrounded(w) || !w->GetGroundHit(hit)) {
        state = WheelState::NONE;
        return;
    }
    if (hit.collider && hit.collider->GetGameObject()->GetLayer() == engine::Layer::Water) {
        state = WheelState::WATER;
        return;
    }
    // Not on the very first evaluation: a spawn on the runway is no touchdown.
    if (state != WheelState::INITIAL && speed > SQUEAL_SPEED && hit.force > SQUEAL_FORCE) squeal = true;
    state = WheelState::LAND;
}

void NimboFlightModel::UpdateLandingGearStatus() {
    bool squealLeft = false, squealRight = false, squealCenter = false;
    EvaluateWheel(mFrontLeft.Get(), mFrontLeftState, mTestVel, squealLeft);
    EvaluateWheel(mFrontRight.Get(), mFrontRightState, mTestVel, squealRight);
    EvaluateWheel(mCenter.Get(), mCenterState, mTestVel, squealCenter);
    for (bool squeal : {squealLeft, squealRight, squealCenter}) {
        if (squeal) PlayOneShot(mTireSqueal.Get(), 1);
    }
    mWheelsOnGround = (mFrontLeft && mFrontLeftState == WheelState::LAND) ||
                      (mFrontRight && mFrontRightState == WheelState::LAND) ||
                      (mCenter && mCenterState == WheelState::LAND);
}

void NimboFlightModel::UpdateWaterDrag(float dt) {
    if (mWaterDragTimer > 0) {
        mWaterDragTimer -= dt;
        mWaterDragActive = mWaterDragTimer >= 0;
    }
}

// ---- zones ----

void NimboFlightModel::OnTriggerEnter(engine::Collider* other) {
    TestTrigger(other);
    engine::GameObject* go = other ? other->GetGameObject() : nullptr;
    if (!go) return;
    // Every collider of the aircraft reports the zone; a flag goes when the last one has left.
    if (go->CompareTag(Tags::CarrierZone)) {
        if (mArrestorZoneOverlaps++ == 0) mInArrestorZone = true;
    } else if (go->CompareTag(Tags::CarrierAirspace)) {
        if (mCarrierAirspaceOverlaps++ == 0) mInCarrierAirspace = true;
    } else if (go->CompareTag(Tags::WaterZone)) {
        if (mWaterZoneOverlaps++ == 0) mInWaterZone = true;
    }
}

void NimboFlightModel::OnTriggerExit(engine::Collider* other) {
    engine::GameObject* go = other ? other->GetGameObject() : nullptr;
    if (!go) return;
    auto leave = [](int& count, bool& flag) {
        if (count > 0) --count;
        if (count == 0) flag = false;
    };
    if (go->CompareTag(Tags::CarrierZone)) leave(mArrestorZoneOverlaps, mInArrestorZone);
    if (go->CompareTag(Tags::WaterZone)) {
        leave(mWaterZoneOverlaps, mInWaterZone);
    } else if (go->CompareTag(Tags::CarrierAirspace)) {
        leave(mCarrierAirspaceOverlaps, mInCarrierAirspace);
    }
}

// ---- placement ----

void NimboFlightModel::SetStateSnapshot(const AircraftStateSnapshot& s, bool onGround, bool mUseCruiseSpeed) {
    PlaceAtSnapshot(s, onGround);
    engine::Transform* t = GetTransform();
    if (engine::Rigidbody* rb = mRb.Get()) {
        rb->SetVelocity(mUseCruiseSpeed ? t->Forward() * mCruiseVelocity : s.mVelocity);
        rb->SetAngularVelocity(s.mAngularVelocity);
    }
    mOnGround = onGround;
    mAirFactor = 1;
    if (AircraftState* st = inputState.Get()) st->throttle = s.mThrottle;
    mInStall = false;
    mSnapshot = true;
    // Altitude, angles and contract fields are current before the next physics step.
    FlightBody body;
    body.position = t->GetPosition();
    body.rotation = t->GetRotation();
    if (const engine::Rigidbody* rb = mRb.Get()) {
        body.velocity = rb->GetVelocity();
        body.angularVelocity = rb->GetAngularVelocity();
    }
    engine::Physics::SyncTransforms();
    PreCalculateStep(body);
    SetGearState(s.mGear, false);
}

void NimboFlightModel::LevelOut() {
    engine::Transform* t = GetTransform();
    const Vector3 nose = t->Forward();
    Vector3 level = Vector3(nose.x, 0, nose.z).Normalized();
    if (level == Vector3::zero()) {
        // Nose straight up or down: the heading is where the aircraft's back (nose up) or belly
        // (nose down) faces.
        const Vector3 up = t->Up();
        level = (Vector3(up.x, 0, up.z) * (nose.y > 0 ? -1.0f : 1.0f)).Normalized();
    }
    engine::Rigidbody* rb = mRb.Get();
    const float speed = rb ? rb->GetVelocity().Magnitude() : 0.0f;
    if (level != Vector3::zero()) t->SetRotation(engine::Quaternion::LookRotation(level, Vector3::up()));
    if (rb) {
        rb->SetAngularVelocity(Vector3::zero());
        // Without any horizontal direction the speed cannot be kept level: the aircraft stops.
        rb->SetVelocity(level * speed);
    }
}
