/*
 * Runs the landing gear as a small state machine on top of an animator. Callers leave requests and
 * inputs in fields; Update turns a request into RaiseGear or LowerGear, and a later check in the
 * same Update settles the transition once the animator has arrived. FixedUpdate reads the same
 * inputs for turning and braking, and uses the mWheelsOnGround flag that Update last stored. The
 * snap methods bypass the transition and write a settled state directly. Wheel contacts come back
 * through callbacks that Awake hooks into each Gear.
 */
#include "flight/parts/GearController.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(GearController) {
    using T = GearController;
    type.ENGINE_FIELD(mRetractableGear)
        .ENGINE_FIELD(mTerOnlyMask)
        .ENGINE_FIELD(mAsdFullBrakeTorque)
        .ENGINE_FIELD(mAsdHalfBrakeTorque)
        .ENGINE_FIELD(mTurningTorque)
        .ENGINE_FIELD(mAsdDragGear)
        .ENGINE_FIELD(mGearUpAgl)
        .ENGINE_FIELD(mAsdGroundAGL)
        .ENGINE_FIELD(mWheelDampGround)
        .ENGINE_FIELD(mDidRaiseGear)
        .ENGINE_FIELD(mAutoGearUp)
        .ENGINE_FIELD(mAircraftRb)
        .ENGINE_FIELD(mAnimator)
        .ENGINE_FIELD(mGears)
        .ENGINE_FIELD(hideWhenRetracted)
        .ENGINE_FIELD(showWhenRetracted)
        .ENGINE_FIELD(sfxGearUp)
        .ENGINE_FIELD(sfxGearDown)
        .ENGINE_FIELD(sfxTireSquealHard)
        .ENGINE_FIELD(sfxTireSquealSoft)
        .ENGINE_FIELD(hardImpactThresh)
        .ENGINE_FIELD(mWheelsOnGround)
        .ENGINE_FIELD(mGearState)
        .ENGINE_FIELD(mWheelDampOn)
        .ENGINE_FIELD(mReqGearState)
        .ENGINE_FIELD(mTurn)
        .ENGINE_FIELD(mThrottle)
        .ENGINE_FIELD(mWheelBrakes)
        .ENGINE_FIELD(mForward)
        .Method("SnapGearUp", &T::SnapGearUp)
        .Method("SnapGearDown", &T::SnapGearDown)
        .Method("SnapGearToCurrentState", &T::SnapGearToCurrentState)
        .Method("SetGearState", &T::SetGearState);
}

using GS = GearController::GEARSTATE;

void GearController::Awake() {
    mTrigGearDown = "GearDown";
    mTrigGearUp = "GearUp";
    // These strings have to match the trigger names in the animator's own setup.
    mTrigGearRetract = "GearRetract";
    mTrigGearExtend = "GearExtend";
    mTrigGearSnapRetract = "GearSnapRetract";
    mTrigGearSnapExtend = "GearSnapExtend";
    if (!mAircraftRb) mAircraftRb = GetComponentInParent<engine::Rigidbody>();
    // The callbacks capture this and are hooked up once, so a Gear added to mGears after Awake
    // makes no squeal.
    for (Gear& g : mGears)
        g.mOnContact.push_back([this](float force) { OnWheelContact(force); });
}

// Without a body the speed is 0, which counts as standing in Update and keeps OnWheelContact
// silent.
float GearController::Speed() const {
    const engine::Rigidbody* rb = mAircraftRb.Get();
    return rb ? rb->GetVelocity().Magnitude() : 0.0f;
}

void GearController::SetTrigger(const std::string& set, const std::string& reset1,
                                const std::string& reset2) {
    engine::Animator* anim = mAnimator.Get();
    if (!anim) return;
    anim->SetTrigger(set);
    anim->ResetTrigger(reset1);
    anim->ResetTrigger(reset2);
}

// Asks only for contact, while mWheelsOnGround also needs each wheel's state to be LAND, so the
// two can differ.
bool GearController::AllWheelsGrounded() const {
    if (mGears.empty()) return false;
    for (const Gear& g : mGears)
        if (!g.IsGrounded()) return false;
    return true;
}

void GearController::Update() {
    // (1) Wheel states. Without wheels nothing stands on land.
    bool allLand = !mGears.empty();
    // The loop does not stop at the first wheel off land, because UpdateWheelState has to run for
    // each wheel every frame.
    for (Gear& g : mGears)
        if (g.UpdateWheelState() != Gear::WheelState::LAND) allLand = false;
    mWheelsOnGround = allLand;

    // (2) Requests wait while every wheel is on land; a satisfied one is replaced by the state.
    if (!mWheelsOnGround) {
        // RaiseGear is called again each frame while the gear travels, but its state check ignores
        // the repeats. On arrival the request becomes 3 (GS_RETRACTED), which is neither REQ_DOWN
        // (1) nor REQ_UP (2), so nothing is pending any more.
        if (mReqGearState == REQ_UP) {
            if (mGearState != GS::GS_RETRACTED)
                RaiseGear();
            else
                mReqGearState = static_cast<int>(mGearState);
        } else if (mReqGearState == REQ_DOWN) {
            // The same scheme downwards: once extended, the request becomes 0. Only the settled
            // states 0 and 3 are ever copied, since GS_EXTENDING (1) and GS_RETRACTING (2) would
            // read as new requests.
            if (mGearState != GS::GS_EXTENDED)
                LowerGear();
            else
                mReqGearState = static_cast<int>(mGearState);
        }
    }

    // (3) Visible wheels.
    for (Gear& g : mGears)
        g.RotateWheel();

    // (4) A standing aircraft under throttle keeps its wheels awake; a rolling one needs no help.
    if (mWheelsOnGround) {
        const float speed = Speed();
        if (speed < STANDING_SPEED) {
            if (mThrottle > 0.1f)
                for (Gear& g : mGears)
                    g.ApplyMotorTorque(WAKE_MOTOR_TORQUE);
        } else {
            for (Gear& g : mGears)
                g.ApplyMotorTorque(0);
        }
    }

    // (5) Transitions end when the animator arrives (at once without one).
    engine::Animator* anim = mAnimator.Get();
    // "GearDown" and "GearUp" here are animator state names, not triggers.
    if (mGearState == GS::GS_EXTENDING) {
        if (!anim || anim->IsInState("GearDown")) mGearState = GS::GS_EXTENDED;
    } else if (mGearState == GS::GS_RETRACTING) {
        if (!anim || anim->IsInState("GearUp")) {
            mGearState = GS::GS_RETRACTED;
            // The parts are switched only now, so the gear stays visible and its colliders stay
            // active while it folds. LowerGear does the reverse and switches them at the start.
            SetGearRetracted(true);
        }
    }
}

void GearController::LowerGear() {
    if (!mRetractableGear) return;
    // Accepting GS_RETRACTING lets a raise be reversed halfway; the other two states return before
    // the sound can play again.
    if (mGearState != GS::GS_RETRACTING && mGearState != GS::GS_RETRACTED) return;
    AudioEvent::Play(sfxGearDown.Get(), GetGameObject());
    mGearState = GS::GS_EXTENDING;
    if (engine::Animator* anim = mAnimator.Get()) {
        anim->SetTrigger(mTrigGearExtend);
        anim->ResetTrigger(mTrigGearRetract);
    }
    // Waking the wheel colliders may change the body's mass properties; the motion is kept.
    engine::Rigidbody* rb = mAircraftRb.Get();
    // Both velocities must be read before SetGearRetracted and written back after it.
    const engine::Vector3 v = rb ? rb->GetVelocity() : engine::Vector3();
    const engine::Vector3 w = rb ? rb->GetAngularVelocity() : engine::Vector3();
    SetGearRetracted(false);
    if (rb) {
        rb->SetVelocity(v);
        rb->SetAngularVelocity(w);
    }
}

void GearController::RaiseGear() {
    if (!mRetractableGear) return;
    // Accepting GS_EXTENDING lets a lowering be reversed halfway.
    if (mGearState != GS::GS_EXTENDED && mGearState != GS::GS_EXTENDING) return;
    AudioEvent::Play(sfxGearUp.Get(), GetGameObject());
    mGearState = GS::GS_RETRACTING;
    if (engine::Animator* anim = mAnimator.Get()) {
        anim->SetTrigger(mTrigGearRetract);
        anim->ResetTrigger(mTrigGearExtend);
    }
}

// Each reference is optional and skipped when empty. The whole object holding a wheel collider is
// switched, so anything else on that object goes with it.
void GearController::SetGearRetracted(bool retracted) {
    if (engine::GameObject* go = hideWhenRetracted.Get()) go->SetActive(!retracted);
    if (engine::GameObject* go = showWhenRetracted.Get()) go->SetActive(retracted);
    for (Gear& g : mGears)
        if (engine::WheelCollider* wc = g.mWheelCollider.Get()) wc->GetGameObject()->SetActive(!retracted);
}

void GearController::FixedUpdate() {
    // Turning: left wheels push one way, right wheels the other.
    for (Gear& g : mGears) {
        // With mForward off, a turn of 0.5 and the default torque of 10 give left wheels +5 and
        // right wheels -5. A wheel on neither side gets no turning torque.
        if (g.mWheelSide == Gear::WheelSide::LEFT) {
            g.ApplyMotorTorque(mTurningTorque * mTurn);
        } else if (g.mWheelSide == Gear::WheelSide::RIGHT) {
            if (mForward) mTurn = -mTurn;  // the flipped sign is kept
            g.ApplyMotorTorque(-mTurningTorque * mTurn);
        }
    }
    // Brakes, plus a parking brake when standing on land with the stick centred and idle throttle.
    const bool parked = mWheelsOnGround && std::fabs(mTurn) < 0.2f && mThrottle < 0.05f;
    // With the default values, full brakes give 0.01, and 50.01 when parked. The parked test does
    // not look at speed, so a landing roll with idle throttle and centred stick gets the extra
    // torque too.
    const float brake = mAsdFullBrakeTorque * mWheelBrakes + (parked ? mWheelDampGround : 0.0f);
    bool anyGrounded = false;
    for (Gear& g : mGears) {
        // Brake torque goes to every wheel, in the air or not; only the slowing of the body below
        // needs a grounded wheel.
        g.ApplyBrakeTorque(brake);
        anyGrounded = anyGrounded || g.IsGrounded();
    }
    if (anyGrounded) {
        if (engine::Rigidbody* rb = mAircraftRb.Get()) {
            const engine::Vector3 v = rb->GetVelocity();
            // Scaling by the step length makes the slowing independent of the physics rate. With a
            // 0.02 s step and full brakes each step takes off 0.002 of the velocity, about a tenth
            // per second.
            rb->SetVelocity(v - v * (engine::Time::FixedDeltaTime() * 0.1f * mWheelBrakes));
        }
    }
}

void GearController::OnWheelContact(float contactForce) {
    if (Speed() < SQUEAL_MIN_SPEED) return;
    const engine::Rigidbody* rb = mAircraftRb.Get();
    const engine::Vector3 at = rb ? rb->GetPosition() : GetTransform()->GetPosition();
    // A force equal to hardImpactThresh still counts as soft. The sound is played at a position,
    // unlike the gear sounds, which are given the object.
    AudioEvent::Play(contactForce > hardImpactThresh ? sfxTireSquealHard.Get() : sfxTireSquealSoft.Get(), at);
}

// The gap between the two heights stops repeated triggering. With the defaults, climbing past 15 m
// raises the gear once; sinking to 10 m and climbing again does nothing, because only 1.8 m or
// less re-arms it. RaiseGear is called directly, so mReqGearState is not involved.
bool GearController::DoAutoRaise(float agl) {
    if (!mAutoGearUp) return false;
    if (agl <= mAsdGroundAGL) {
        mDidRaiseGear = false;
        return false;
    }
    if (agl > mGearUpAgl && !mDidRaiseGear) {
        RaiseGear();
        mDidRaiseGear = true;
        return true;
    }
    return false;
}

// Writing a settled state keeps the transition check in Update from acting on it. mRetractableGear
// is not consulted, and a pending request stays in place, so Update can still act on it
// afterwards.
void GearController::SnapGearUp() {
    SetGearRetracted(true);
    mGearState = GS::GS_RETRACTED;
    SetTrigger(mTrigGearSnapRetract, mTrigGearRetract, mTrigGearExtend);
}

void GearController::SnapGearDown() {
    SetGearRetracted(false);
    mGearState = GS::GS_EXTENDED;
    SetTrigger(mTrigGearSnapExtend, mTrigGearRetract, mTrigGearExtend);
}

void GearController::SnapGearToCurrentState() {
    // A gear caught in mid-travel is taken to the end it was heading for.
    if (mGearState == GS::GS_RETRACTING || mGearState == GS::GS_RETRACTED)
        SnapGearUp();
    else
        SnapGearDown();
}
