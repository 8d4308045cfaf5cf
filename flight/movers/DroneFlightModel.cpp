/*
 * Computes force and torque for a drone each frame and hands them to its rigid body. Update first
 * derives speed, angle of attack, stall and ground state from the body, then sums forces and
 * torques from those members, then applies them, so the sums are stale unless MakePreCalcs ran
 * first. The pilot's wishes arrive through the shared inputState; when its gear flag differs from
 * mGearDown, Update starts a gear change. Snapshots and restarts therefore write both flags
 * together. Start sets up the body and the stall coefficient, and saves a first state for
 * RestartFromSave.
 */
#include "flight/movers/DroneFlightModel.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/render/Animator.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/aircraft/AircraftStateSnapshot.hpp"
#include "flight/movers/AIController.hpp"
#include "flight/parts/AircraftArticulator.hpp"
#include "framework/audio/ZennUiAudioManager.hpp"

using engine::Vector3;

// The method names are separate string literals: renaming a C++ method leaves its registered name
// as it was until the string is changed too.
ENGINE_REGISTER_COMPONENT(DroneFlightModel) {
    type.Base<AircraftBase>()
        .ENGINE_FIELD(testVel)
        .ENGINE_FIELD(testAltitudeAGL)
        .ENGINE_FIELD(testAlpha)
        .ENGINE_FIELD(testGear)
        .ENGINE_FIELD(testZone)
        .ENGINE_FIELD(testArrestor)
        .ENGINE_FIELD(testClip)
        .ENGINE_FIELD(mGearUpClip)
        .ENGINE_FIELD(mGearDownClip)
        .ENGINE_FIELD(mMach1Whine)
        .ENGINE_FIELD(mMach1End)
        .ENGINE_FIELD(mPitchTest)
        .ENGINE_FIELD(mRb)
        .ENGINE_FIELD(mFrontLeft)
        .ENGINE_FIELD(mFrontRight)
        .ENGINE_FIELD(mAnimator)
        .ENGINE_FIELD(mGearHash)
        .ENGINE_FIELD(mAsdMaxAlt)
        .ENGINE_FIELD(mAsdMass)
        .ENGINE_FIELD(mAsdThrust)
        .ENGINE_FIELD(mAsdAlphaIntercept)
        .ENGINE_FIELD(mAsdAlphaSlope)
        .ENGINE_FIELD(mAsdAlphaCritical)
        .ENGINE_FIELD(mAsdWingAngle)
        .ENGINE_FIELD(mAsdGroundAlpha)
        .ENGINE_FIELD(mAsdDrag0Coef)
        .ENGINE_FIELD(mAsdDragGear)
        .ENGINE_FIELD(mAsdDragSqConst)
        .ENGINE_FIELD(mAsdWingArea)
        .ENGINE_FIELD(mAsdFlaps)
        .ENGINE_FIELD(mAsdLength)
        .ENGINE_FIELD(mAsdBrakeAGL)
        .ENGINE_FIELD(mAsdGroundAGL)
        .ENGINE_FIELD(mAsdRollTorque)
        .ENGINE_FIELD(mAsdPitchTorque)
        .ENGINE_FIELD(mAsdYawTorque)
        .ENGINE_FIELD(mAsdMaxAlpha)
        .ENGINE_FIELD(mAsdCofMZOffset)
        .ENGINE_FIELD(mAsdCofMYOffset)
        .ENGINE_FIELD(mAsdFullBrakeTorque)
        .ENGINE_FIELD(mAsdHalfBrakeTorque)
        .ENGINE_FIELD(mAsdStallMinus5)
        .ENGINE_FIELD(mAsdGroundTurnCoef)
        .ENGINE_FIELD(mAsdMaxCamYaw)
        .ENGINE_FIELD(mAsdWaterWheel)
        .ENGINE_FIELD(mAsdDestructVelocity)
        .ENGINE_FIELD(mAsdInitialSpeed)
        .ENGINE_FIELD(mVelocity)
        .ENGINE_FIELD(mAirFlowDir)
        .ENGINE_FIELD(mSumOfForces)
        .ENGINE_FIELD(mSumOfTorques)
        .ENGINE_FIELD(mVelocityMag)
        .ENGINE_FIELD(mDynamicPressure)
        .ENGINE_FIELD(mCurAngleOfAttack)
        .ENGINE_FIELD(mcLCritical)
        .ENGINE_FIELD(mCurcL)
        .ENGINE_FIELD(mAltFactor)
        .ENGINE_FIELD(mYawEffect)
        .ENGINE_FIELD(mFlapState)
        .ENGINE_FIELD(mInStall)
        .ENGINE_FIELD(mTerMask)
        .ENGINE_FIELD(mOnGround)
        .ENGINE_FIELD(mGearDown)
        .ENGINE_FIELD(mInArrestorZone)
        .ENGINE_FIELD(mDamaged)
        .ENGINE_FIELD(mAic)
        .ENGINE_FIELD(mLastPosition)
        .ENGINE_FIELD(mLastRotation)
        .ENGINE_FIELD(mLastVelocity)
        .ENGINE_FIELD(mLastAngularVelocity)
        .ENGINE_FIELD(mLastFlapState)
        .ENGINE_FIELD(mLastGearDown)
        .ENGINE_FIELD(mLastInStall)
        .ENGINE_FIELD(mLastOnGround)
        .ENGINE_FIELD(mLastAirFactor)
        .ENGINE_FIELD(mLastThrottle)
        .ENGINE_FIELD(mAlphaFraction)
        .ENGINE_FIELD(mInputEnabled)
        .ENGINE_FIELD(mSnapshot)
        .Method("DamageReport", &DroneFlightModel::DamageReport)
        .Method("AnimateGear", &DroneFlightModel::AnimateGear)
        .Method("RestartFromSave", &DroneFlightModel::RestartFromSave)
        .Method("ExecuteTimeJump", &DroneFlightModel::ExecuteTimeJump);
}

namespace {

constexpr char kGearParameter[] = "GearDown";  // the animator's gear flag
constexpr float kWeathercockMinSpeed = 7.05f;  // below this speed no sideslip is measured, m/s
constexpr float kStandStillSpeed = 0.03f;      // below this the wheels nudge a parked drone, m/s
constexpr float kNudgeTorque = 0.001f;         // wheel motor torque breaking static friction, N·m
constexpr float kGravity = 9.8f;               // the model's own gravity, m/s²

// A stable 32-bit hash of a parameter name (FNV-1a), kept beside the name for content dumps.
int32_t NameHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        // Without the cast to an unsigned byte, a character above 127 would be sign-extended where
        // char is signed, and the hash would differ between platforms.
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

// The horizontal part of the nose at a tenth of a metre per second: a drone placed without speed.
Vector3 Creep(const Vector3& forward) {
    // The nose is not renormalised after its vertical part is dropped, so a nose pitched 60
    // degrees gives 0.05 m/s instead of 0.1.
    return Vector3(forward.x * 0.1f, 0, forward.z * 0.1f);
}

}  // namespace

// ---- contract ----

float DroneFlightModel::GetRollInDegrees() const {
    return GetTransform()->GetEulerAngles().z;
}

float DroneFlightModel::GetPitchInDegrees() const {
    return GetTransform()->GetEulerAngles().x;
}

float DroneFlightModel::GetHeadingInDegrees() const {
    return GetTransform()->GetEulerAngles().y;
}

void DroneFlightModel::EnablePhysics() {
    if (engine::Rigidbody* rb = mRb.Get()) rb->SetIsKinematic(false);
}

void DroneFlightModel::DisablePhysics() {
    if (engine::Rigidbody* rb = mRb.Get()) rb->SetIsKinematic(true);
}

// The pose is placed first because the nose direction read below decides where a substituted speed
// points. Setting mSnapshot makes Start keep the velocity given here.
void DroneFlightModel::SetStateSnapshot(const AircraftStateSnapshot& s, bool onGround, bool) {
    PlaceAtSnapshot(s, onGround);
    engine::Transform* t = GetTransform();
    if (engine::Rigidbody* rb = mRb.Get()) {
        // A snapshot without speed creeps along the nose on the ground. In the air it would drop
        // the drone out of the sky, so there it takes the template's initial speed when it has one.
        Vector3 v = s.mVelocity;
        // With a template speed of 60, a snapshot at 0.01 m/s starts at 60 m/s along the nose in
        // the air, climb or dive included, but at no more than 0.1 m/s level on the ground.
        if (v.Magnitude() < 0.02f) {
            v = !onGround && mAsdInitialSpeed > 0.02f ? t->Forward() * mAsdInitialSpeed : Creep(t->Forward());
        }
        rb->SetVelocity(v);
        rb->SetAngularVelocity(s.mAngularVelocity);
    }
    mOnGround = onGround;
    if (AircraftState* st = inputState.Get()) st->throttle = s.mThrottle;
    mFlapState = false;
    mInStall = false;
    mSnapshot = true;
    if (engine::GameObject* go = GetGameObject()) {
        if (AircraftInputMultiplexer* im = go->GetComponentInChildren<AircraftInputMultiplexer>(true)) {
            im->Gear(s.mGear);
            im->SetThrottle(s.mThrottle);
        }
    }
    // The model's flag and the input's flag get the same value before the animation call. If they
    // differed, the next Update would see a gear request and run the change again with sound.
    mGearDown = s.mGear;
    if (AircraftState* st = inputState.Get()) st->gear = s.mGear;
    if (s.mGear) {
        AnimateGearDown(false);
    } else {
        AnimateGearUp(false);
    }
}

// ---- damage, gear, saved state ----

void DroneFlightModel::DamageReport(float pct) {
    // Reports above zero are ignored, and the first one at or below zero sets the latch, so
    // repeated reports do not disrupt the autopilot again.
    if (pct > 0 || mDamaged) return;
    mDamaged = true;
    if (AIController* aic = mAic ? mAic.Get() : GetComponent<AIController>()) aic->DisruptAI();
}

void DroneFlightModel::AnimateGear() {
    const AircraftState* st = inputState.Get();
    if (st && st->gear) {
        AnimateGearDown(true);
    } else {
        AnimateGearUp(true);
    }
}

void DroneFlightModel::PlayClip(engine::AudioClip* clip) const {
    if (!clip) return;
    // The sound is dropped silently when the manager has no instance; gear changes do not depend
    // on it.
    if (auto* pool = Zenn::Audio::ZennUiAudioManager::Instance()) pool->PlayClip(clip, 1);
}

void DroneFlightModel::SetWheelObjectsActive(bool active) {
    // Switching the wheel colliders changes what is attached to the body; the drone's motion is
    // carried across the change unaltered.
    engine::Rigidbody* rb = mRb.Get();
    Vector3 keptVelocity, keptSpin;
    if (rb) {
        keptVelocity = rb->GetVelocity();
        keptSpin = rb->GetAngularVelocity();
    }
    if (mFrontLeft) mFrontLeft->GetGameObject()->SetActive(active);
    if (mFrontRight) mFrontRight->GetGameObject()->SetActive(active);
    if (!rb) return;
    rb->SetVelocity(keptVelocity);
    rb->SetAngularVelocity(keptSpin);
}

void DroneFlightModel::AnimateGearDown(bool useSound) {
    // The old flag is tested before it is overwritten, so the clip sounds on a real change from up
    // to down and not when the gear is already down.
    if (useSound && !mGearDown) PlayClip(mGearDownClip.Get());
    mGearDown = true;
    engine::Animator* animator = mAnimator.Get();
    if (animator && animator->HasParameter(kGearParameter)) animator->SetBool(kGearParameter, true);
    SetWheelObjectsActive(true);
}

void DroneFlightModel::AnimateGearUp(bool useSound) {
    if (useSound && mGearDown) PlayClip(mGearUpClip.Get());
    mGearDown = false;
    engine::Animator* animator = mAnimator.Get();
    if (animator && animator->HasParameter(kGearParameter)) animator->SetBool(kGearParameter, false);
    // A float plane keeps its wheel colliders as they are here; switching them off would take away
    // what it rests on.
    if (!mAsdWaterWheel) SetWheelObjectsActive(false);
}

// Without a body or an input state, the matching saved values keep what they held before.
void DroneFlightModel::SaveAircraftState() {
    const engine::Transform* t = GetTransform();
    mLastPosition = t->GetPosition();
    mLastRotation = t->GetRotation();
    if (const engine::Rigidbody* rb = mRb.Get()) {
        mLastVelocity = rb->GetVelocity();
        mLastAngularVelocity = rb->GetAngularVelocity();
    }
    mLastFlapState = mFlapState;
    mLastGearDown = mGearDown;
    mLastInStall = mInStall;
    mLastOnGround = mOnGround;
    if (const AircraftState* st = inputState.Get()) mLastThrottle = st->throttle;
}

// Gear flag and input are restored to the same value, so the next Update finds no gear request and
// plays no clip.
void DroneFlightModel::RestartFromSave() {
    GetTransform()->SetPositionAndRotation(mLastPosition, mLastRotation);
    if (engine::Rigidbody* rb = mRb.Get()) {
        rb->SetVelocity(mLastVelocity);
        rb->SetAngularVelocity(mLastAngularVelocity);
    }
    mFlapState = mLastFlapState;
    mGearDown = mLastGearDown;
    mInStall = mLastInStall;
    mOnGround = mLastOnGround;
    if (AircraftState* st = inputState.Get()) {
        st->gear = mLastGearDown;
        st->throttle = mLastThrottle;
    }
    if (engine::Animator* animator = mAnimator.Get()) {
        if (animator->HasParameter(kGearParameter)) animator->SetBool(kGearParameter, mGearDown);
        animator->Play(mGearDown ? "Wheels_Down" : "Wheels_Up");
    }
    // The body already carries the saved motion at this point, and SetWheelObjectsActive holds it
    // across the collider switch. Restoring the velocities after this call instead would also
    // work, but before it they are protected.
    if (mGearDown || mAsdWaterWheel) {
        SetWheelObjectsActive(true);
    } else {
        SetWheelObjectsActive(false);
    }
}

void DroneFlightModel::ExecuteTimeJump() {
    // Velocity is in world axes, hence the world-space move. The step is a literal 0.02 s, so at
    // 100 m/s the drone shifts 2 m.
    if (const engine::Rigidbody* rb = mRb.Get())
        GetTransform()->Translate(rb->GetVelocity() * 0.02f, engine::Space::World);
}

// ---- lifecycle ----

void DroneFlightModel::Awake() {
    // This has to happen before SetStateSnapshot is used: with mRb still empty the snapshot's
    // velocity is skipped, and Start would then add no speed either because mSnapshot is set.
    mRb = GetComponent<engine::Rigidbody>();
    mAic = GetComponent<AIController>();
    // An input state that was assigned beforehand is kept; the lookup just fills a gap.
    if (!inputState) inputState = GetComponent<AircraftState>();
}

void DroneFlightModel::Start() {
    EnableInput(true);
    // Layers 8 and 4 give 256 + 16 = 272. This overwrites whatever value the registered field
    // held.
    mTerMask = (1 << TER_MASK) | (1 << H2O_MASK);
    if (engine::Rigidbody* rb = mRb.Get()) {
        rb->SetSolverIterations(30);
        rb->SetMaxAngularVelocity(180);
        // The body's mass must equal mAsdMass, because SumForces computes the weight from that
        // field; a different mass would make the drone fall at something other than 9.8 m/s².
        rb->SetMass(mAsdMass);
        rb->ResetCenterOfMass();
        rb->SetCenterOfMass(Vector3(0, mAsdCofMYOffset, mAsdCofMZOffset));
        if (!mSnapshot) {
            const Vector3 nose = GetTransform()->Forward();
            rb->SetVelocity(mAsdInitialSpeed > 0.02f ? nose * mAsdInitialSpeed : Creep(nose));
            rb->SetAngularVelocity(Vector3::zero());
        }
    }
    // Lift coefficient at the stall angle: 0.3814 + 0.1016 x 16 = 2.007 with the defaults. It is
    // worked out once here, so later changes to the three inputs do not reach it.
    mcLCritical = mAsdAlphaIntercept + mAsdAlphaSlope * mAsdAlphaCritical;
    mAoACritical = mAsdAlphaCritical;
    // Saved after the starting velocity is set, so a restart before any other save returns to the
    // launch condition.
    SaveAircraftState();
    if (engine::GameObject* go = GetGameObject())
        mAnimator = go->GetComponentInChildren<engine::Animator>(true);
    // A snapshot applied before the start may have found no animator, so the gear pose is set
    // again from mGearDown.
    if (engine::Animator* animator = mAnimator.Get()) {
        mGearHash = NameHash(kGearParameter);
        if (animator->HasParameter(kGearParameter)) animator->SetBool(kGearParameter, mGearDown);
        animator->Play(mGearDown ? "Wheels_Down" : "Wheels_Up");
    }
}

void DroneFlightModel::Update() {
    // Must precede both sums, which read the speed, airflow, stall flag and ground flag it
    // refreshes.
    MakePreCalcs();
    // The pose does not change between the two sums: one read of each axis serves both.
    const engine::Transform* t = GetTransform();
    const Vector3 forward = t->Forward();
    const Vector3 up = t->Up();
    SumForces(forward, up);
    SumTorques(forward, up, t->Right());
    // The body applies what gathered at its next step: each frame adds its share of a step, so a
    // paused world (delta 0) adds nothing and a fast frame rate does not multiply the force.
    engine::Rigidbody* rb = mRb.Get();
    const float fixedStep = engine::Time::FixedDeltaTime();
    // With a 0.02 s step, a 0.005 s frame has a share of 0.25, so four such frames add one full
    // step's force; a 0.04 s frame has a share of 2. A step length of zero yields 0 and avoids the
    // division.
    const float share = fixedStep > 0 ? engine::Time::DeltaTime() / fixedStep : 0.0f;
    // A NaN or infinite sum skips this frame's push; once inside the body it would spread to the
    // velocity and from there into every later frame's sums.
    if (rb && share > 0 && std::isfinite(share) && mSumOfForces.IsFinite() && mSumOfTorques.IsFinite()) {
        rb->AddForce(mSumOfForces * share);
        rb->AddTorque(mSumOfTorques * share);
    }
    const AircraftState* st = inputState.Get();
    // Both gear routines set mGearDown to the requested value, so one request triggers one change.
    if (st && st->gear != mGearDown) AnimateGear();
    testGear = mGearDown;
}

// ---- the model ----

void DroneFlightModel::MakePreCalcs() {
    const engine::Rigidbody* rb = mRb.Get();
    mVelocity = rb ? rb->GetVelocity() : Vector3::zero();
    mVelocityMag = mVelocity.Magnitude();
    testVel = mVelocityMag;
    // Near zero speed the direction is undefined; a zero vector avoids dividing by zero and makes
    // drag vanish.
    mAirFlowDir = mVelocityMag > 1e-5f ? mVelocity * (-1.0f / mVelocityMag) : Vector3::zero();
    mDynamicPressure = HALFAIRDENSITY * mVelocityMag * mVelocityMag;

    // In body axes x is sideways, y up and z along the nose. Because h contains the sideways part,
    // mYawEffect stays within 45 degrees either way: x = 3, z = 4 gives h = 5 and about 31
    // degrees.
    const Vector3 l = GetTransform()->InverseTransformDirection(mVelocity);
    const float h = std::sqrt(l.x * l.x + l.z * l.z);
    mYawEffect = mVelocityMag < kWeathercockMinSpeed ? 0.0f : std::atan2(l.x, h);
    // Sinking relative to the nose raises the angle: 10 m/s down at 100 m/s forward gives 5.7
    // degrees, before the wing angle is added.
    float alpha = l.Magnitude() > 1e-5f ? std::atan2(-l.y, h) * engine::Mathf::Rad2Deg : 0.0f;
    alpha += mAsdWingAngle;
    mCurAngleOfAttack = alpha;
    testAlpha = alpha;
    mAlphaFraction = mAsdAlphaCritical != 0 ? std::fabs(alpha / mAsdAlphaCritical) : 0.0f;
    if (alpha > mAsdAlphaCritical || alpha < -mAsdAlphaCritical) {
        mInStall = true;
        // An angle of 40 becomes 25 with the defaults, while testAlpha and mAlphaFraction keep the
        // unclamped value. std::clamp needs mAsdMaxAlpha not to be negative.
        mCurAngleOfAttack = std::clamp(alpha, -mAsdMaxAlpha, mAsdMaxAlpha);
    } else {
        mInStall = false;
    }
    mAoA = mCurAngleOfAttack;
    mAoACritical = mAsdAlphaCritical;
    mAoALateral = mYawEffect * engine::Mathf::Rad2Deg;
    CalculateAltitude();
}

void DroneFlightModel::CalculateAltitude() {
    engine::RaycastHit hit;
    // When the ray hits nothing, the last measured height stays in force.
    if (engine::Physics::Raycast(GetTransform()->GetPosition(), Vector3::down(), hit, engine::Mathf::Infinity,
                                 mTerMask)) {
        testAltitudeAGL = hit.distance;
    }
    // The two thresholds keep the flag from flickering: at 1.7 m a grounded drone stays grounded
    // and an airborne one stays airborne. It leaves the ground above 1.8 m and lands at 1.67 m.
    if (mOnGround) {
        if (testAltitudeAGL > mAsdBrakeAGL) mOnGround = false;
    } else if (testAltitudeAGL <= mAsdGroundAGL) {
        mOnGround = true;
    }
    if (mInArrestorZone) mOnGround = true;
}

void DroneFlightModel::SumInternalForces() {
    // For callers outside Update, which passes its own axes. MakePreCalcs must have run for the
    // current motion.
    const engine::Transform* t = GetTransform();
    SumForces(t->Forward(), t->Up());
}

void DroneFlightModel::SumForces(const Vector3& forward, const Vector3& up) {
    const AircraftState* st = inputState.Get();
    const float throttle = st ? st->throttle : 0.0f;
    if (mOnGround) {
        const bool nudge = mVelocityMag < kStandStillSpeed;
        for (engine::WheelCollider* wheel : {mFrontLeft.Get(), mFrontRight.Get()}) {
            if (!wheel) continue;
            if (!nudge) {
                wheel->SetMotorTorque(0);
            } else if (throttle > 0.1f) {
                wheel->SetMotorTorque(kNudgeTorque);
            }
        }
    }
    float cL;
    float cD;
    if (!mInStall) {
        // At 5 degrees the lift coefficient is 0.3814 + 0.508 = 0.889, and drag with the gear down
        // is 0.082 + 0.15 + 0.015 x 0.889² = 0.244.
        cL = mAsdAlphaIntercept + mAsdAlphaSlope * mCurAngleOfAttack;
        cD = mAsdDrag0Coef + (mGearDown ? mAsdDragGear : 0.0f) + mAsdDragSqConst * cL * cL;
    } else {
        // In a stall the first case is the nose-high one, where lift collapses from about 2.0 to
        // -0.1; a nose-low stall holds -2.007. mAsdMaxAlpha must exceed mAsdAlphaCritical, or a
        // clamped nose-low angle would fall into the first case.
        cL = mCurAngleOfAttack >= -mAsdAlphaCritical ? -0.1f : -mcLCritical;
        cD = mAsdDrag0Coef + mAsdDragSqConst * mcLCritical * mcLCritical;
    }
    if (cL >= 0) mCurcL = std::min(cL, mcLCritical);
    const float qS = mDynamicPressure * mAsdWingArea;
    // Lift acts along the drone's own up axis, so banking tilts it, while weight stays vertical.
    // With the defaults, level flight at zero angle of attack needs about 68 m/s to carry the
    // 24,970 N weight.
    mSumOfForces = forward * (throttle * mAsdThrust) + up * (cL * qS) + mAirFlowDir * (cD * qS) +
                   Vector3::up() * (mAsdMass * -kGravity);
}

void DroneFlightModel::SetTrim(float trim) const {
    // The trim surface is the articulator's last rudder surface.
    AircraftArticulator* art = articulator.Get();
    if (!art) return;
    const engine::Transform* trimSurface = art->mTrimSurface.Get();
    ControlSurfaceE* last = nullptr;
    // Iterates by reference because the trim is written into the articulator's own list. A rudder
    // matching mTrimSurface ends the search; without a match the last rudder is used, and without
    // a rudder nothing changes.
    for (ControlSurfaceE& s : art->mSurfaces) {
        if (s.mType != ControlSurfaceE::Type::RUDDER) continue;
        last = &s;
        if (trimSurface && s.mTransform.Get() == trimSurface) break;
    }
    if (last) last->mTrim = trim;
}

void DroneFlightModel::SumInternalTorques() {
    const engine::Transform* t = GetTransform();
    SumTorques(t->Forward(), t->Up(), t->Right());
}

void DroneFlightModel::SumTorques(const Vector3& forward, const Vector3& up, const Vector3& right) {
    const AircraftState* st = inputState.Get();
    const float aileron = st ? st->aileron : 0.0f;
    const float elevator = st ? st->elevator : 0.0f;
    const bool nearGround = testAltitudeAGL <= mAsdBrakeAGL || mInArrestorZone;
    // Control weakens as the angle nears the stall: half the critical angle leaves 0.9, the full
    // angle 0.6.
    float authority = mInStall ? 1.0f : std::max(0.4f, 1 - 0.4f * mAlphaFraction * mAlphaFraction);
    Vector3 torque = Vector3::zero();
    if (nearGround) {
        authority = 0;
        if (mOnGround && testAlpha > mAsdGroundAlpha) {
            // At 10 degrees this is 3.7 / 9.7 = 0.38, and at 5 m/s the nose-down torque is 20000 x
            // 0.5 x 0.38, about 3,800 N·m. mAsdAlphaCritical must lie above mAsdGroundAlpha, since
            // equal values would give 0 / 0.
            const float over = (std::min(testAlpha, mAsdAlphaCritical) - mAsdGroundAlpha) /
                               (mAsdAlphaCritical - mAsdGroundAlpha);
            torque += right * (mAsdPitchTorque * std::min(mVelocityMag / 10, 1.0f) * over);
        }
    }
    // Positive elevator lifts the nose and positive aileron lowers the right wing. The yaw term is
    // not scaled by authority, so it still aligns a fast-rolling drone; 0.1 rad of sideslip gives
    // 5,000 N·m.
    torque += right * -(authority * elevator * mAsdPitchTorque) -
              forward * (authority * aileron * mAsdRollTorque) + up * (mYawEffect * mAsdYawTorque);
    SetTrim(mYawEffect * -10);
    if (nearGround) {
        // Replaces the sideslip trim just set, so this call has to come second.
        SetTrim(aileron);
        // Ground steering is a fixed 0.2 x 50000 = 10,000 N·m about the world's vertical once the
        // aileron passes 0.2 either way, and it stops when the elevator is pulled to 0.2 or more.
        if (elevator < 0.2f) {
            if (aileron < -0.2f) torque -= Vector3::up() * (mAsdGroundTurnCoef * mAsdYawTorque);
            if (aileron > 0.2f) torque += Vector3::up() * (mAsdGroundTurnCoef * mAsdYawTorque);
        }
    }
    mSumOfTorques = torque;
}

void DroneFlightModel::OnCollisionEnter(const engine::Collision& collision) {
    // Calling front() on an empty contact list is undefined, so this check must come first.
    if (collision.contacts.empty()) return;
    // Projecting on the normal of the first contact leaves out sliding: touching down at 60 m/s
    // with 3 m/s of sink counts as about 3, well under the default limit of 20.
    const float dv = Vector3::Dot(collision.relativeVelocity, collision.contacts.front().normal);
    // Only logged: damage and destruction come from the damage components.
    if (dv > mAsdDestructVelocity) engine::Log::Info("Drone crashed!!/n");
}
