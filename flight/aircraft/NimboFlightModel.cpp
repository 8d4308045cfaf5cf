/*
 * Connects the aircraft's rigid body, wheels, controls and game settings to the flight calculation
 * in NimboFlightPhysics. Awake looks up the partner components, and Start repairs bad aircraft
 * numbers before any of them reaches the body. Each physics step then reads the body, runs the
 * pre-calculation, updates altitude and the published attitude, computes forces and applies them.
 * The NimboFlightData base object is the shared state: both calculation stages take it in and
 * return a new copy, which is written back before the next part of the step. Update works on the
 * frame clock instead and handles gear, sounds, timers and trails. Freezing the aircraft stops the
 * physics step but not Update.
 */
#include "flight/aircraft/NimboFlightModel.hpp"

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/render/Animator.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/aircraft/FlightGameSettings.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/parts/TrailController.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/interact/InterActMaterial.hpp"
#include "framework/messages/Messages.hpp"

using engine::Vector3;

// Fields are registered under their member names, while methods get a separate string. Callers
// that bind by name, such as a damage event bound to DamageReport, depend on that string, so it
// has to stay the same when the C++ method is renamed.
ENGINE_REGISTER_COMPONENT(NimboFlightModel) {
    type.Base<AircraftBase>()
        .ENGINE_FIELD(testLift)
        .ENGINE_FIELD(mTestVel)
        .ENGINE_FIELD(testAltitudeAGL)
        .ENGINE_FIELD(testAlpha)
        .ENGINE_FIELD(testWheel)
        .ENGINE_FIELD(testMaxWheel)
        .ENGINE_FIELD(testMinWheel)
        .ENGINE_FIELD(testRoll)
        .ENGINE_FIELD(rollElvFact)
        .ENGINE_FIELD(rollElvValue)
        .ENGINE_FIELD(testClip)
        .ENGINE_FIELD(mGearUpClip)
        .ENGINE_FIELD(mGearDownClip)
        .ENGINE_FIELD(mMach1Whine)
        .ENGINE_FIELD(mMach1End)
        .ENGINE_FIELD(mTireSqueal)
        .ENGINE_FIELD(mFailGear)
        .ENGINE_FIELD(mClipFlapsUp)
        .ENGINE_FIELD(mClipFlapsDown)
        .ENGINE_FIELD(mMach1Reset)
        .ENGINE_FIELD(mPitchTest)
        .ENGINE_FIELD(mRb)
        .ENGINE_FIELD(mFrontLeft)
        .ENGINE_FIELD(mFrontRight)
        .ENGINE_FIELD(mCenter)
        .ENGINE_FIELD(mTestBomb)
        .ENGINE_FIELD(mAsdMaxAlt)
        .ENGINE_FIELD(mAsdMass)
        .ENGINE_FIELD(mAsdThrust)
        .ENGINE_FIELD(mAsdThrustHalfSpeed)
        .ENGINE_FIELD(mAsdAlphaIntercept)
        .ENGINE_FIELD(mAsdAlphaSlope)
        .ENGINE_FIELD(mAsdAlphaCritical)
        .ENGINE_FIELD(mAsdAutoLevelout)
        .ENGINE_FIELD(mAsdWingAngle)
        .ENGINE_FIELD(mAsdGroundAlpha)
        .ENGINE_FIELD(mAsdDrag0Coef)
        .ENGINE_FIELD(mAsdDragGear)
        .ENGINE_FIELD(mAsdDragInvThrottle)
        .ENGINE_FIELD(mAsdDragWater)
        .ENGINE_FIELD(mAsdDragSqConst)
        .ENGINE_FIELD(mAsdWingArea)
        .ENGINE_FIELD(mAsdFlaps)
        .ENGINE_FIELD(mAsdBrakeAGL)
        .ENGINE_FIELD(mAsdBrakeOffset)
        .ENGINE_FIELD(mAsdGroundAGL)
        .ENGINE_FIELD(mAsdRollTorque)
        .ENGINE_FIELD(mAsdPitchTorque)
        .ENGINE_FIELD(mAsdYawTorque)
        .ENGINE_FIELD(mAsdRudderTorque)
        .ENGINE_FIELD(mAsdPitchFxTorque)
        .ENGINE_FIELD(mAsdMaxAlpha)
        .ENGINE_FIELD(mAsdCofMZOffset)
        .ENGINE_FIELD(mAsdCofMYOffset)
        .ENGINE_FIELD(mAsdFullBrakeTorque)
        .ENGINE_FIELD(mAsdHalfBrakeTorque)
        .ENGINE_FIELD(mAsdBrakeDecay)
        .ENGINE_FIELD(mAsdStallMinus5)
        .ENGINE_FIELD(mAsdGroundTurnCoef)
        .ENGINE_FIELD(mAsdFlightDeckWind)
        .ENGINE_FIELD(mAsdMaxCamYaw)
        .ENGINE_FIELD(mAsdWaterWheel)
        .ENGINE_FIELD(mAsdIsDiveBomber)
        .ENGINE_FIELD(mAsdDestructVelocity)
        .ENGINE_FIELD(mAsdMaxArmorHP)
        .ENGINE_FIELD(mGearUpAgl)
        .ENGINE_FIELD(mDidRaiseGear)
        .ENGINE_FIELD(mAsdInitialSpeed)
        .ENGINE_FIELD(mCamYaw)
        .ENGINE_FIELD(mCamPitch)
        .ENGINE_FIELD(mAltFactor)
        .ENGINE_FIELD(mDihedralEffect)
        .ENGINE_FIELD(mPitchStabilityEffect)
        .ENGINE_FIELD(mTrailController)
        .ENGINE_FIELD(mEfxCrashPrefab)
        .ENGINE_FIELD(mAirplaneModel)
        .ENGINE_FIELD(mAngDragEnable)
        .ENGINE_FIELD(mAngDragCoeff)
        .ENGINE_FIELD(mActiveZone)
        .ENGINE_FIELD(mAngDragFact)
        .ENGINE_FIELD(mAngDragCur)
        .ENGINE_FIELD(mLateralAoA)
        .ENGINE_FIELD(mLateralDot)
        .ENGINE_FIELD(mLateralCL)
        .ENGINE_FIELD(mHorizStabTorque)
        .ENGINE_FIELD(mHorizStabFactor)
        .ENGINE_FIELD(mCasualPitchByRollTorque)
        .ENGINE_FIELD(mAutoTurnTarget)
        .ENGINE_FIELD(mPitchEffect)
        .ENGINE_FIELD(mLateralTorque)
        .ENGINE_FIELD(mAoaHorizStab)
        .ENGINE_FIELD(mCasualGearDragFactor)
        .ENGINE_FIELD(mCasualHeadingByRollTorque)
        .ENGINE_FIELD(mCasualVStabFactor)
        .ENGINE_FIELD(mCasualBodyLift)
        .ENGINE_FIELD(mCasualBodyLiftFactor)
        .ENGINE_FIELD(mAutoPilotEnabled)
        .ENGINE_FIELD(mAutoPitchMax)
        .ENGINE_FIELD(mAutoPitchTarget)
        .ENGINE_FIELD(mVelocity)
        .ENGINE_FIELD(mVelocityLocal)
        .ENGINE_FIELD(mAirFlowDir)
        .ENGINE_FIELD(mSumOfForces)
        .ENGINE_FIELD(mSumOfTorques)
        .ENGINE_FIELD(mAirDensity)
        .ENGINE_FIELD(mVelocityMag)
        .ENGINE_FIELD(mDynamicPressure)
        .ENGINE_FIELD(mDynamicPressureFact)
        .ENGINE_FIELD(mCurPitch)
        .ENGINE_FIELD(mCurRoll)
        .ENGINE_FIELD(mCurAngleOfAttack)
        .ENGINE_FIELD(mcLCritical)
        .ENGINE_FIELD(mCurcL)
        .ENGINE_FIELD(mMachNumber)
        .ENGINE_FIELD(mDiveFlaps)
        .ENGINE_FIELD(mYawEffect)
        .ENGINE_FIELD(mFlapState)
        .ENGINE_FIELD(mInStall)
        .ENGINE_FIELD(mInStallTimer)
        .ENGINE_FIELD(mArrestorExtended)
        .ENGINE_FIELD(mTerMask)
        .ENGINE_FIELD(mTerOnlyMask)
        .ENGINE_FIELD(mOnGround)
        .ENGINE_FIELD(mAirFactor)
        .ENGINE_FIELD(mGearDown)
        .ENGINE_FIELD(mInArrestorZone)
        .ENGINE_FIELD(mInWaterZone)
        .ENGINE_FIELD(mRecordAlt)
        .ENGINE_FIELD(mInertiaTensorDisp)
        .ENGINE_FIELD(mInertiaTensorRotDisp)
        .ENGINE_FIELD(mWheelsOnGround)
        .ENGINE_FIELD(mInCarrierAirspace)
        .ENGINE_FIELD(mAlphaFraction)
        .ENGINE_FIELD(mWarnTimer)
        .ENGINE_FIELD(mWhineTimer)
        .ENGINE_FIELD(mTransitionTimer)
        .ENGINE_FIELD(mInputEnabled)
        .ENGINE_FIELD(mSnapshot)
        .ENGINE_FIELD(mDisablePhysics)
        .ENGINE_FIELD(mSleepVel)
        .ENGINE_FIELD(mSleepAngVel)
        .ENGINE_FIELD(mImpactPos)
        .ENGINE_FIELD(mDamageTaker)
        .ENGINE_FIELD(mWaterDragActive)
        .ENGINE_FIELD(mFrontLeftGrounded)
        .ENGINE_FIELD(mFrontRightrounded)
        .ENGINE_FIELD(mFrontLeftState)
        .ENGINE_FIELD(mFrontRightState)
        .ENGINE_FIELD(mCenterState)
        .ENGINE_FIELD(mWaterDragTime)
        .ENGINE_FIELD(mWaterDragTimer)
        .ENGINE_FIELD(mInputMultiplexer)
        .ENGINE_FIELD(mAnimator)
        .ENGINE_FIELD(mIAM)
        .ENGINE_FIELD(mGame)
        .ENGINE_FIELD(mHitPointsBase)
        .ENGINE_FIELD(mHitPoints)
        .ENGINE_FIELD(mHitPointsCur)
        .ENGINE_FIELD(mImpactFrame)
        .Method("DamageReport", &NimboFlightModel::DamageReport)
        .Method("SelfDestruct", &NimboFlightModel::SelfDestruct)
        .Method("InitiateShotDown", &NimboFlightModel::InitiateShotDown)
        .Method("HideModel", &NimboFlightModel::HideModel)
        .Method("ShowModel", &NimboFlightModel::ShowModel)
        .Method("LevelOut", &NimboFlightModel::LevelOut);
}

// ---- contract ----

const FlightGameSettings& NimboFlightModel::Settings() const {
    // The settings object is looked up in Awake. Without one, the caller gets a reference to the
    // shared defaults, so the result can be used without a null test.
    const FlightGameSettings* g = mGame.Get();
    return g ? *g : FlightGameSettings::Defaults();
}

bool NimboFlightModel::IsCasual() const {
    return Settings().IsCasualDifficulty();
}

// Yaw comes from the transform's Euler angles, whereas position and velocity below come from the
// rigid body. Without a transform the heading reads 0, which cannot be told apart from a real
// heading of 0.
float NimboFlightModel::GetHeadingInDegrees() const {
    const engine::Transform* t = GetTransform();
    return t ? t->GetEulerAngles().y : 0.0f;
}

Vector3 NimboFlightModel::GetPosition() const {
    return mRb ? mRb->GetPosition() : Vector3::zero();
}

Vector3 NimboFlightModel::GetVelocity() const {
    return mRb ? mRb->GetVelocity() : Vector3::zero();
}

void NimboFlightModel::SetEngineData(float v) {
    // The finite test is needed besides the sign test because NaN < 0 is false, so NaN would slip
    // past the comparison alone. Zero is accepted and means no thrust.
    if (!std::isfinite(v) || v < 0) {
        engine::Log::Warning("NimboFlightModel: refused engine thrust " + std::to_string(v) + ", keeping " +
                             std::to_string(mAsdThrust));
        return;
    }
    mAsdThrust = v;
}

// The flag is kept here even when there is no state component, so mInputEnabled tells what was
// last requested, not whether a component acted on it.
void NimboFlightModel::EnableInput(bool flag) {
    mInputEnabled = flag;
    if (AircraftState* s = inputState.Get()) s->SetEnabled(flag);
}

void NimboFlightModel::DisablePhysics() {
    engine::Rigidbody* rb = mRb.Get();
    if (!rb) return;
    // Both velocities are saved while the body is still dynamic; once it is kinematic and asleep
    // they no longer describe the flight that EnablePhysics has to resume.
    mSleepVel = rb->GetVelocity();
    mSleepAngVel = rb->GetAngularVelocity();
    rb->SetIsKinematic(true);
    rb->Sleep();
    // This flag makes FixedUpdate return early, so forces, altitude and the published attitude all
    // stand still while frozen. It also tells EnablePhysics that the saved velocities are valid.
    mDisablePhysics = true;
}

void NimboFlightModel::EnablePhysics() {
    engine::Rigidbody* rb = mRb.Get();
    if (!rb) return;
    // The body becomes dynamic before the velocities are written, because a kinematic body is not
    // driven by its velocity.
    rb->SetIsKinematic(false);
    if (mDisablePhysics) {
        rb->SetVelocity(mSleepVel);
        rb->SetAngularVelocity(mSleepAngVel);
    } else {
        // Reached when the body was not frozen through DisablePhysics. Restoring here would
        // overwrite the current motion with stale values, so the linear velocity is recorded
        // instead and the body keeps moving as it was.
        mSleepVel = rb->GetVelocity();
    }
    mDisablePhysics = false;
    rb->WakeUp();
}

// ---- lifecycle ----

void NimboFlightModel::Awake() {
    mRb = GetComponent<engine::Rigidbody>();
    mDamageTaker = GetComponent<DamageTaker>();
    // A state component assigned beforehand is kept; the lookup on the own object only fills an
    // empty reference.
    if (!inputState) inputState = GetComponent<AircraftState>();
    // Two masks are kept so that a query can either treat water as a surface or ignore it and look
    // for land alone.
    mTerMask = engine::LayerMask::GetMask({"Terrain", "Water"});
    mTerOnlyMask = engine::LayerMask::GetMask({"Terrain"});
    mIAM = GetComponent<Zenn::InterActMaterial>();
    if (engine::GameObject* go = GetGameObject())
        mAnimator = go->GetComponentInChildren<engine::Animator>(true);
    // Scene-wide lookups run once, here. A multiplexer or settings object that appears in the
    // scene later is not picked up by this code, which is one reason why the uses test for null.
    mInputMultiplexer = engine::FindInLiveScenes<AircraftInputMultiplexer>();
    mGame = engine::FindInLiveScenes<FlightGameSettings>();
}

void NimboFlightModel::Start() {
    EnableInput(true);
    // Has to come before the body setup and the critical lift below: mass, centre of mass, initial
    // speed and the lift numbers are all used from here on without another check.
    CheckAircraftNumbers();
    if (engine::Rigidbody* rb = mRb.Get()) {
        rb->SetSolverIterations(30);
        rb->SetMaxAngularVelocity(180);
        rb->SetMass(mAsdMass);
        rb->ResetCenterOfMass();
        rb->SetCenterOfMass(Vector3(0, mAsdCofMYOffset, mAsdCofMZOffset));
        // With a snapshot, the velocities it placed on the body must survive Start, so the initial
        // speed applies only without one.
        if (!mSnapshot) {
            const Vector3 nose = GetTransform()->Forward();
            // A speed above 0.02 is laid along the nose, climb or dive included: 50 with a nose of
            // (0, 0.6, 0.8) gives (0, 30, 40). Otherwise the aircraft gets a slight horizontal
            // creep of at most 0.1 along its heading, with no vertical part: the same nose gives
            // (0, 0, 0.08).
            rb->SetVelocity(mAsdInitialSpeed > 0.02f ? nose * mAsdInitialSpeed
                                                     : Vector3(nose.x * 0.1f, 0, nose.z * 0.1f));
            rb->SetAngularVelocity(Vector3::zero());
        }
        // Read after the mass has been set, since the inertia tensor depends on it. These copies
        // show the body's values; changing them does not change the body.
        mInertiaTensorDisp = rb->GetInertiaTensor();
        mInertiaTensorRotDisp = rb->GetInertiaTensorRotation().EulerAngles();
    }
    // Lift coefficient at the critical angle of attack, from the straight lift line. For example,
    // intercept 0.2, slope 0.1 and critical angle 15 give 0.2 + 0.1 * 15 = 1.7. It is computed
    // once, so a later change to any of the three numbers needs it computed again.
    mcLCritical = mAsdAlphaIntercept + mAsdAlphaSlope * mAsdAlphaCritical;
    mWarnTimer = -1;
    SnapGearToCurrentState();
    mMach1Reset = -1;
    // ReadEnvironment reports any state other than NONE as crashed, so this makes the first
    // physics step count as normal flight.
    crashState = CrashState::NONE;
    mInCarrierAirspace = false;
    if (!mRetractableGear) mGearDown = true;
}

void NimboFlightModel::CheckAircraftNumbers() {
    // A default-constructed instance supplies the class defaults. It is separate from this
    // aircraft's own numbers, which may already have been overwritten with loaded values.
    static const NimboFlightData kDefaults;
    struct Entry {
        const char* name;
        float NimboFlightData::*field;
    };
    // Pairs each name for the log with a pointer to the member, so that one loop can check and
    // repair them all. A number added to NimboFlightData is covered only once it is listed here,
    // and the name text must be kept in step by hand.
    static const Entry kChecked[] = {
        {"mAsdMaxAlt", &NimboFlightData::mAsdMaxAlt},
        {"mAsdMass", &NimboFlightData::mAsdMass},
        {"mAsdThrust", &NimboFlightData::mAsdThrust},
        {"mAsdThrustHalfSpeed", &NimboFlightData::mAsdThrustHalfSpeed},
        {"mAsdAlphaIntercept", &NimboFlightData::mAsdAlphaIntercept},
        {"mAsdAlphaSlope", &NimboFlightData::mAsdAlphaSlope},
        {"mAsdAlphaCritical", &NimboFlightData::mAsdAlphaCritical},
        {"mAsdWingAngle", &NimboFlightData::mAsdWingAngle},
        {"mAsdGroundAlpha", &NimboFlightData::mAsdGroundAlpha},
        {"mAsdDrag0Coef", &NimboFlightData::mAsdDrag0Coef},
        {"mAsdDragGear", &NimboFlightData::mAsdDragGear},
        {"mAsdDragInvThrottle", &NimboFlightData::mAsdDragInvThrottle},
        {"mAsdDragWater", &NimboFlightData::mAsdDragWater},
        {"mAsdDragSqConst", &NimboFlightData::mAsdDragSqConst},
        {"mAsdWingArea", &NimboFlightData::mAsdWingArea},
        {"mAsdFlaps", &NimboFlightData::mAsdFlaps},
        {"mAsdBrakeAGL", &NimboFlightData::mAsdBrakeAGL},
        {"mAsdBrakeOffset", &NimboFlightData::mAsdBrakeOffset},
        {"mAsdGroundAGL", &NimboFlightData::mAsdGroundAGL},
        {"mAsdRollTorque", &NimboFlightData::mAsdRollTorque},
        {"mAsdPitchTorque", &NimboFlightData::mAsdPitchTorque},
        {"mAsdYawTorque", &NimboFlightData::mAsdYawTorque},
        {"mAsdRudderTorque", &NimboFlightData::mAsdRudderTorque},
        {"mAsdMaxAlpha", &NimboFlightData::mAsdMaxAlpha},
        {"mAsdCofMZOffset", &NimboFlightData::mAsdCofMZOffset},
        {"mAsdCofMYOffset", &NimboFlightData::mAsdCofMYOffset},
        {"mAsdFullBrakeTorque", &NimboFlightData::mAsdFullBrakeTorque},
        {"mAsdBrakeDecay", &NimboFlightData::mAsdBrakeDecay},
        {"mAsdGroundTurnCoef", &NimboFlightData::mAsdGroundTurnCoef},
        {"mAsdFlightDeckWind", &NimboFlightData::mAsdFlightDeckWind},
        {"mAsdInitialSpeed", &NimboFlightData::mAsdInitialSpeed},
        {"mDihedralEffect", &NimboFlightData::mDihedralEffect},
        {"mPitchStabilityEffect", &NimboFlightData::mPitchStabilityEffect},
    };
    for (const Entry& e : kChecked) {
        // A reference into this aircraft's live data, so the assignment at the end of the loop
        // body repairs the number in place. Finite values are left alone, even unusual ones such
        // as negatives.
        float& v = Data().*e.field;
        if (std::isfinite(v)) continue;
        engine::Log::Warning(std::string("NimboFlightModel: ") + e.name +
                             " is not finite; using the default " + std::to_string(kDefaults.*e.field));
        v = kDefaults.*e.field;
    }
    // The loop has already replaced NaN and infinity, so this catches zero and negative masses. A
    // mass of -5 is finite and passes the loop, but is reset to the default here.
    if (!(mAsdMass > 0)) {
        engine::Log::Warning("NimboFlightModel: mAsdMass must be positive; using the default");
        mAsdMass = kDefaults.mAsdMass;
    }
}

void NimboFlightModel::Update() {
    // Game clock throughout.
    const float dt = ZennTime::deltaGameTime;
    // May be null, in which case gear requests are skipped while the rest of the frame's work
    // still runs.
    AircraftState* state = inputState.Get();
    // A refused request stays in the state, so the two values keep differing and the request is
    // tried again each frame until SetGearState accepts it. Lowering or raising the gear therefore
    // needs no second key press. Fixed-gear aircraft skip the comparison altogether.
    if (state && mRetractableGear && state->gear != mGearDown) SetGearState(state->gear, true);
    if (mAsdIsDiveBomber && mIm) UpdateDiveFlaps();
    UpdateFlapsSound();
    UpdateHookState();
    // Skipped on the ground, so nothing inside it advances between touchdown and the next
    // take-off.
    if (!mOnGround) UpdateMachEffects(dt);
    // The camera yaw's fade-in timer runs down; the deck wind's share rises on the ground and
    // fades in the air over 5 s.
    if (mTransitionTimer > 0) mTransitionTimer -= dt;
    if (mOnGround) {
        // With dt = 0.02 the factor moves by 0.004 a frame, so 250 frames take it from 0 to 1. The
        // clamps here and below keep it in 0..1 however long a frame lasts.
        mAirFactor = std::fmin(mAirFactor + 0.2f * dt, 1.0f);
    } else {
        mAirFactor = std::fmax(mAirFactor - 0.2f * dt, 0.0f);
    }
    UpdateLongStall(dt);
    UpdateTrails();
    UpdateLandingGearStatus();
    UpdateWaterDrag(dt);
}

// ---- physics step ----

FlightBody NimboFlightModel::ReadBody() const {
    // Without a rigid body the default-constructed values are returned.
    FlightBody b;
    if (const engine::Rigidbody* rb = mRb.Get()) {
        b.position = rb->GetPosition();
        b.rotation = rb->GetRotation();
        b.velocity = rb->GetVelocity();
        b.angularVelocity = rb->GetAngularVelocity();
    }
    return b;
}

FlightEnvironment NimboFlightModel::ReadEnvironment() const {
    FlightEnvironment e;
    // Two clocks are passed on: the fixed physics step and the game clock's frame time. They are
    // not interchangeable, as the game clock is the one the gameplay timers in Update run on.
    e.fixedDeltaTime = engine::Time::FixedDeltaTime();
    e.gameDeltaTime = ZennTime::deltaGameTime;
    e.timeScale = mTimeScale;
    e.casual = IsCasual();
    e.crashed = crashState != CrashState::NONE;
    e.leftWheelGrounded = WheelGrounded(mFrontLeft.Get());
    e.rightWheelGrounded = WheelGrounded(mFrontRight.Get());
    return e;
}

FlightControls NimboFlightModel::ReadControls() const {
    FlightControls c;
    // Without a state component the controls keep the defaults of FlightControls, so the
    // calculation still receives a complete set.
    if (const AircraftState* s = inputState.Get()) {
        c.throttle = s->throttle;
        c.aileron = s->aileron;
        c.elevator = s->elevator;
        c.rudder = s->rudder;
        c.flaps = s->flaps;
        c.airbrake = s->airbrake;
        c.wheelBrakes = s->wheelBrakes;
    }
    return c;
}

// Copies the results into the contract's attitude fields. Roll and pitch stay in radians here; the
// getters in degrees convert from the mCur values themselves. The fields are only as fresh as the
// last PreCalculateStep.
void NimboFlightModel::Publish() {
    bRoll = mCurRoll;
    bPitch = mCurPitch;
    mAoA = mCurAngleOfAttack;
    mAoACritical = mAsdAlphaCritical;
    mAoALateral = mLateralAoA;
}

void NimboFlightModel::FixedUpdate() {
    engine::Rigidbody* rb = mRb.Get();
    // A frozen or missing body ends the step before anything is read, so the saved velocities and
    // the last published attitude stay as they are.
    if (!rb || mDisablePhysics) return;
    if (mAutoPilotEnabled) RunDevelopmentAutopilot();
    TestWheelTouchdowns();
    // One reading of the body serves both stages, so the pre-calculation and the forces work from
    // the same pose and velocities.
    FlightBody body = ReadBody();
    PreCalculateStep(body);
    // Runs after PreCalculateStep because it takes the data which that stage has just stored. The
    // environment is read afresh, so it also picks up whatever the altitude update or a message
    // listener changed in between, such as the crash state.
    FlightForceResult out = NimboFlightPhysics::Forces(Data(), ReadControls(), body, ReadEnvironment());
    // Stored before Apply, so the updated numbers are kept even when Apply refuses the forces.
    Data() = out.data;
    Apply(out);
}

// The half of a step that moves nothing: it refreshes the flight numbers, the altitude and the
// published fields. This is why a freshly placed aircraft can run it alone to show correct
// readings at once.
void NimboFlightModel::PreCalculateStep(const FlightBody& body) {
    FlightEnvironment env = ReadEnvironment();
    // A nose pointing straight up or down has no defined bank: any will do.
    env.verticalNoseRoll = engine::Random::Range(-engine::Mathf::PI, engine::Mathf::PI);
    FlightPreCalcResult pre = NimboFlightPhysics::PreCalculate(Data(), body, env);
    // Written back before the messages go out, so that a listener asking this aircraft for its
    // angle or speed gets this step's values, not the previous ones.
    Data() = pre.data;
    if (pre.stallMessage == FlightStallMessage::InStall) MsgPlyrInStall::Send(GetGameObject());
    if (pre.stallMessage == FlightStallMessage::Recover) MsgPlyrRcvrStall::Send(GetGameObject());
    // Uses the position of the same body reading. Publish follows at the end, when the stored
    // results are complete.
    UpdateAltitude(body.position);
    Publish();
}

void NimboFlightModel::RunDevelopmentAutopilot() {
    // Compares the raw vertical axis with the pitch in degrees, as tuned on the bench; the
    // correction uses the previous step's target.
    const float prev = mAutoPitchTarget;
    mAutoPitchTarget = engine::Input::GetAxisRaw("Vertical");
    const float pitch = GetPitchInDegrees();
    // The error is a fraction of mAutoPitchMax, and the zero test avoids dividing by zero. With a
    // previous target of 0.5, a pitch of 10.5 and a maximum of 20 the result is -0.5, and the sign
    // change below sends 0.5 to the elevator.
    const float e = mAutoPitchTarget == pitch || mAutoPitchMax == 0 ? 0.0f : (prev - pitch) / mAutoPitchMax;
    if (mInputMultiplexer) mInputMultiplexer->SetElevator(-e);
}

void NimboFlightModel::SetWheelTorques(engine::WheelCollider* w, const FlightForceResult& out) {
    if (!w) return;
    // The flags tell "set the torque to 0" from "leave it alone": without the flag, the wheel
    // keeps the torque it was last given.
    if (out.setBrakeTorque) w->SetBrakeTorque(out.brakeTorque);
    if (out.setMotorTorque) w->SetMotorTorque(out.motorTorque);
}

void NimboFlightModel::Apply(const FlightForceResult& out) {
    engine::Rigidbody* rb = mRb.Get();
    // Numbers from downloaded catalogues must not put NaN or infinity into the body.
    if (!out.force.IsFinite() || !out.torque.IsFinite() || !out.immediateTorque.IsFinite() ||
        !out.dampingTorqueLocal.IsFinite() || !out.velocity.IsFinite()) {
        // Logs only the first refusal, as a bad number would otherwise repeat the warning every
        // physics step.
        if (!mReportedNonFinite) {
            engine::Log::Warning("NimboFlightModel: a non-finite force or torque was not applied");
            mReportedNonFinite = true;
        }
        // One bad vector drops the whole result, including the wheel torques and the hook release.
        // Nothing has been applied at this point, so the body is not left with half a step.
        return;
    }
    // Comes before the forces, so that they add to the corrected velocity instead of being
    // overwritten by it.
    if (out.setVelocity) rb->SetVelocity(out.velocity);
    SetWheelTorques(mFrontLeft.Get(), out);
    SetWheelTorques(mFrontRight.Get(), out);
    SetWheelTorques(mCenter.Get(), out);
    // The value is an increase, not a new setting, so it builds up: 0.01 a step adds 0.5 after 50
    // steps.
    if (out.angularDragIncrease > 0) rb->SetAngularDrag(rb->GetAngularDrag() + out.angularDragIncrease);
    if (out.releaseHook && mInputMultiplexer) mInputMultiplexer->Hook(false);
    if (out.immediateTorque != Vector3::zero()) rb->AddTorque(out.immediateTorque);
    rb->AddForce(out.force);
    rb->AddTorque(out.torque);
    // The damping torque is expressed in the aircraft's own axes, unlike the torques above, so it
    // needs the relative call; AddTorque would turn the aircraft about the wrong axes as soon as
    // it is banked or pitched.
    if (mAngDragEnable) rb->AddRelativeTorque(out.dampingTorqueLocal);
}
