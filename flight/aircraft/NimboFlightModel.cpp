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

#define NIMBO_FIELD(name) Field(#name, &NimboFlightModel::name)

ENGINE_REGISTER_COMPONENT(NimboFlightModel) {
    type.Base<AircraftBase>()
        .NIMBO_FIELD(testLift)
        .NIMBO_FIELD(mTestVel)
        .NIMBO_FIELD(testAltitudeAGL)
        .NIMBO_FIELD(testAlpha)
        .NIMBO_FIELD(testWheel)
        .NIMBO_FIELD(testMaxWheel)
        .NIMBO_FIELD(testMinWheel)
        .NIMBO_FIELD(testRoll)
        .NIMBO_FIELD(rollElvFact)
        .NIMBO_FIELD(rollElvValue)
        .NIMBO_FIELD(testClip)
        .NIMBO_FIELD(mGearUpClip)
        .NIMBO_FIELD(mGearDownClip)
        .NIMBO_FIELD(mMach1Whine)
        .NIMBO_FIELD(mMach1End)
        .NIMBO_FIELD(mTireSqueal)
        .NIMBO_FIELD(mFailGear)
        .NIMBO_FIELD(mClipFlapsUp)
        .NIMBO_FIELD(mClipFlapsDown)
        .NIMBO_FIELD(mMach1Reset)
        .NIMBO_FIELD(mPitchTest)
        .NIMBO_FIELD(mRb)
        .NIMBO_FIELD(mFrontLeft)
        .NIMBO_FIELD(mFrontRight)
        .NIMBO_FIELD(mCenter)
        .NIMBO_FIELD(mTestBomb)
        .NIMBO_FIELD(mAsdMaxAlt)
        .NIMBO_FIELD(mAsdMass)
        .NIMBO_FIELD(mAsdThrust)
        .NIMBO_FIELD(mAsdThrustHalfSpeed)
        .NIMBO_FIELD(mAsdAlphaIntercept)
        .NIMBO_FIELD(mAsdAlphaSlope)
        .NIMBO_FIELD(mAsdAlphaCritical)
        .NIMBO_FIELD(mAsdAutoLevelout)
        .NIMBO_FIELD(mAsdWingAngle)
        .NIMBO_FIELD(mAsdGroundAlpha)
        .NIMBO_FIELD(mAsdDrag0Coef)
        .NIMBO_FIELD(mAsdDragGear)
        .NIMBO_FIELD(mAsdDragInvThrottle)
        .NIMBO_FIELD(mAsdDragWater)
        .NIMBO_FIELD(mAsdDragSqConst)
        .NIMBO_FIELD(mAsdWingArea)
        .NIMBO_FIELD(mAsdFlaps)
        .NIMBO_FIELD(mAsdBrakeAGL)
        .NIMBO_FIELD(mAsdBrakeOffset)
        .NIMBO_FIELD(mAsdGroundAGL)
        .NIMBO_FIELD(mAsdRollTorque)
        .NIMBO_FIELD(mAsdPitchTorque)
        .NIMBO_FIELD(mAsdYawTorque)
        .NIMBO_FIELD(mAsdRudderTorque)
        .NIMBO_FIELD(mAsdPitchFxTorque)
        .NIMBO_FIELD(mAsdMaxAlpha)
        .NIMBO_FIELD(mAsdCofMZOffset)
        .NIMBO_FIELD(mAsdCofMYOffset)
        .NIMBO_FIELD(mAsdFullBrakeTorque)
        .NIMBO_FIELD(mAsdHalfBrakeTorque)
        .NIMBO_FIELD(mAsdBrakeDecay)
        .NIMBO_FIELD(mAsdStallMinus5)
        .NIMBO_FIELD(mAsdGroundTurnCoef)
        .NIMBO_FIELD(mAsdFlightDeckWind)
        .NIMBO_FIELD(mAsdMaxCamYaw)
        .NIMBO_FIELD(mAsdWaterWheel)
        .NIMBO_FIELD(mAsdIsDiveBomber)
        .NIMBO_FIELD(mAsdDestructVelocity)
        .NIMBO_FIELD(mAsdMaxArmorHP)
        .NIMBO_FIELD(mGearUpAgl)
        .NIMBO_FIELD(mDidRaiseGear)
        .NIMBO_FIELD(mAsdInitialSpeed)
        .NIMBO_FIELD(mCamYaw)
        .NIMBO_FIELD(mCamPitch)
        .NIMBO_FIELD(mAltFactor)
        .NIMBO_FIELD(mDihedralEffect)
        .NIMBO_FIELD(mPitchStabilityEffect)
        .NIMBO_FIELD(mTrailController)
        .NIMBO_FIELD(mEfxCrashPrefab)
        .NIMBO_FIELD(mAirplaneModel)
        .NIMBO_FIELD(mAngDragEnable)
        .NIMBO_FIELD(mAngDragCoeff)
        .NIMBO_FIELD(mActiveZone)
        .NIMBO_FIELD(mAngDragFact)
        .NIMBO_FIELD(mAngDragCur)
        .NIMBO_FIELD(mLateralAoA)
        .NIMBO_FIELD(mLateralDot)
        .NIMBO_FIELD(mLateralCL)
        .NIMBO_FIELD(mHorizStabTorque)
        .NIMBO_FIELD(mHorizStabFactor)
        .NIMBO_FIELD(mCasualPitchByRollTorque)
        .NIMBO_FIELD(mAutoTurnTarget)
        .NIMBO_FIELD(mPitchEffect)
        .NIMBO_FIELD(mLateralTorque)
        .NIMBO_FIELD(mAoaHorizStab)
        .NIMBO_FIELD(mCasualGearDragFactor)
        .NIMBO_FIELD(mCasualHeadingByRollTorque)
        .NIMBO_FIELD(mCasualVStabFactor)
        .NIMBO_FIELD(mCasualBodyLift)
        .NIMBO_FIELD(mCasualBodyLiftFactor)
        .NIMBO_FIELD(mAutoPilotEnabled)
        .NIMBO_FIELD(mAutoPitchMax)
        .NIMBO_FIELD(mAutoPitchTarget)
        .NIMBO_FIELD(mVelocity)
        .NIMBO_FIELD(mVelocityLocal)
        .NIMBO_FIELD(mAirFlowDir)
        .NIMBO_FIELD(mSumOfForces)
        .NIMBO_FIELD(mSumOfTorques)
        .NIMBO_FIELD(mAirDensity)
        .NIMBO_FIELD(mVelocityMag)
        .NIMBO_FIELD(mDynamicPressure)
        .NIMBO_FIELD(mDynamicPressureFact)
        .NIMBO_FIELD(mCurPitch)
        .NIMBO_FIELD(mCurRoll)
        .NIMBO_FIELD(mCurAngleOfAttack)
        .NIMBO_FIELD(mcLCritical)
        .NIMBO_FIELD(mCurcL)
        .NIMBO_FIELD(mMachNumber)
        .NIMBO_FIELD(mDiveFlaps)
        .NIMBO_FIELD(mYawEffect)
        .NIMBO_FIELD(mFlapState)
        .NIMBO_FIELD(mInStall)
        .NIMBO_FIELD(mInStallTimer)
        .NIMBO_FIELD(mArrestorExtended)
        .NIMBO_FIELD(mTerMask)
        .NIMBO_FIELD(mTerOnlyMask)
        .NIMBO_FIELD(mOnGround)
        .NIMBO_FIELD(mAirFactor)
        .NIMBO_FIELD(mGearDown)
        .NIMBO_FIELD(mInArrestorZone)
        .NIMBO_FIELD(mInWaterZone)
        .NIMBO_FIELD(mRecordAlt)
        .NIMBO_FIELD(mInertiaTensorDisp)
        .NIMBO_FIELD(mInertiaTensorRotDisp)
        .NIMBO_FIELD(mWheelsOnGround)
        .NIMBO_FIELD(mInCarrierAirspace)
        .NIMBO_FIELD(mAlphaFraction)
        .NIMBO_FIELD(mWarnTimer)
        .NIMBO_FIELD(mWhineTimer)
        .NIMBO_FIELD(mTransitionTimer)
        .NIMBO_FIELD(mInputEnabled)
        .NIMBO_FIELD(mSnapshot)
        .NIMBO_FIELD(mDisablePhysics)
        .NIMBO_FIELD(mSleepVel)
        .NIMBO_FIELD(mSleepAngVel)
        .NIMBO_FIELD(mImpactPos)
        .NIMBO_FIELD(mDamageTaker)
        .NIMBO_FIELD(mWaterDragActive)
        .NIMBO_FIELD(mFrontLeftGrounded)
        .NIMBO_FIELD(mFrontRightrounded)
        .NIMBO_FIELD(mFrontLeftState)
        .NIMBO_FIELD(mFrontRightState)
        .NIMBO_FIELD(mCenterState)
        .NIMBO_FIELD(mWaterDragTime)
        .NIMBO_FIELD(mWaterDragTimer)
        .NIMBO_FIELD(mInputMultiplexer)
        .NIMBO_FIELD(mAnimator)
        .NIMBO_FIELD(mIAM)
        .NIMBO_FIELD(mGame)
        .NIMBO_FIELD(mHitPointsBase)
        .NIMBO_FIELD(mHitPoints)
        .NIMBO_FIELD(mHitPointsCur)
        .NIMBO_FIELD(mImpactFrame)
        .Method("DamageReport", &NimboFlightModel::DamageReport)
        .Method("SelfDestruct", &NimboFlightModel::SelfDestruct)
        .Method("InitiateShotDown", &NimboFlightModel::InitiateShotDown)
        .Method("HideModel", &NimboFlightModel::HideModel)
        .Method("ShowModel", &NimboFlightModel::ShowModel)
        .Method("LevelOut", &NimboFlightModel::LevelOut);
}

#undef NIMBO_FIELD

// ---- contract ----

const FlightGameSettings& NimboFlightModel::Settings() const {
    const FlightGameSettings* g = mGame.Get();
    return g ? *g : FlightGameSettings::Defaults();
}

bool NimboFlightModel::IsCasual() const {
    return Settings().IsCasualDifficulty();
}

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
    if (!std::isfinite(v) || v < 0) {
        engine::Log::Warning("NimboFlightModel: refused engine thrust " + std::to_string(v) + ", keeping " +
                             std::to_string(mAsdThrust));
        return;
    }
    mAsdThrust = v;
}

void NimboFlightModel::EnableInput(bool flag) {
    mInputEnabled = flag;
    if (AircraftState* s = inputState.Get()) s->SetEnabled(flag);
}

void NimboFlightModel::DisablePhysics() {
    engine::Rigidbody* rb = mRb.Get();
    if (!rb) return;
    mSleepVel = rb->GetVelocity();
    mSleepAngVel = rb->GetAngularVelocity();
    rb->SetIsKinematic(true);
    rb->Sleep();
    mDisablePhysics = true;
}

void NimboFlightModel::EnablePhysics() {
    engine::Rigidbody* rb = mRb.Get();
    if (!rb) return;
    rb->SetIsKinematic(false);
    if (mDisablePhysics) {
        rb->SetVelocity(mSleepVel);
        rb->SetAngularVelocity(mSleepAngVel);
    } else {
        mSleepVel = rb->GetVelocity();
    }
    mDisablePhysics = false;
    rb->WakeUp();
}

// ---- lifecycle ----

void NimboFlightModel::Awake() {
    mRb = GetComponent<engine::Rigidbody>();
    mDamageTaker = GetComponent<DamageTaker>();
    if (!inputState) inputState = GetComponent<AircraftState>();
    mTerMask = engine::LayerMask::GetMask({"Terrain", "Water"});
    mTerOnlyMask = engine::LayerMask::GetMask({"Terrain"});
    mIAM = GetComponent<Zenn::InterActMaterial>();
    if (engine::GameObject* go = GetGameObject())
        mAnimator = go->GetComponentInChildren<engine::Animator>(true);
    mInputMultiplexer = engine::FindInLiveScenes<AircraftInputMultiplexer>();
    mGame = engine::FindInLiveScenes<FlightGameSettings>();
}

void NimboFlightModel::Start() {
    EnableInput(true);
    CheckAircraftNumbers();
    if (engine::Rigidbody* rb = mRb.Get()) {
        rb->SetSolverIterations(30);
        rb->SetMaxAngularVelocity(180);
        rb->SetMass(mAsdMass);
        rb->ResetCenterOfMass();
        rb->SetCenterOfMass(Vector3(0, mAsdCofMYOffset, mAsdCofMZOffset));
        if (!mSnapshot) {
            const Vector3 nose = GetTransform()->Forward();
            rb->SetVelocity(mAsdInitialSpeed > 0.02f ? nose * mAsdInitialSpeed
                                                     : Vector3(nose.x * 0.1f, 0, nose.z * 0.1f));
            rb->SetAngularVelocity(Vector3::zero());
        }
        mInertiaTensorDisp = rb->GetInertiaTensor();
        mInertiaTensorRotDisp = rb->GetInertiaTensorRotation().EulerAngles();
    }
    mcLCritical = mAsdAlphaIntercept + mAsdAlphaSlope * mAsdAlphaCritical;
    mWarnTimer = -1;
    SnapGearToCurrentState();
    mMach1Reset = -1;
    crashState = CrashState::NONE;
    mInCarrierAirspace = false;
    if (!mRetractableGear) mGearDown = true;
}

void NimboFlightModel::CheckAircraftNumbers() {
    static const NimboFlightData kDefaults;
    struct Entry {
        const char* name;
        float NimboFlightData::*field;
    };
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
        float& v = Data().*e.field;
        if (std::isfinite(v)) continue;
        engine::Log::Warning(std::string("NimboFlightModel: ") + e.name +
                             " is not finite; using the default " + std::to_string(kDefaults.*e.field));
        v = kDefaults.*e.field;
    }
    if (!(mAsdMass > 0)) {
        engine::Log::Warning("NimboFlightModel: mAsdMass must be positive; using the default");
        mAsdMass = kDefaults.mAsdMass;
    }
}

void NimboFlightModel::Update() {
    // Game clock throughout.
    const float dt = ZennTime::deltaGameTime;
    AircraftState* state = inputState.Get();
    if (state && mRetractableGear && state->gear != mGearDown) SetGearState(state->gear, true);
    if (mAsdIsDiveBomber && mIm) UpdateDiveFlaps();
    UpdateFlapsSound();
    UpdateHookState();
    if (!mOnGround) UpdateMachEffects(dt);
    // The camera yaw's fade-in timer runs down; the deck wind's share rises on the ground and
    // fades in the air over 5 s.
    if (mTransitionTimer > 0) mTransitionTimer -= dt;
    if (mOnGround) {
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

void NimboFlightModel::Publish() {
    bRoll = mCurRoll;
    bPitch = mCurPitch;
    mAoA = mCurAngleOfAttack;
    mAoACritical = mAsdAlphaCritical;
    mAoALateral = mLateralAoA;
}

void NimboFlightModel::FixedUpdate() {
    engine::Rigidbody* rb = mRb.Get();
    if (!rb || mDisablePhysics) return;
    if (mAutoPilotEnabled) RunDevelopmentAutopilot();
    TestWheelTouchdowns();
    FlightBody body = ReadBody();
    PreCalculateStep(body);
    FlightForceResult out = NimboFlightPhysics::Forces(Data(), ReadControls(), body, ReadEnvironment());
    Data() = out.data;
    Apply(out);
}

void NimboFlightModel::PreCalculateStep(const FlightBody& body) {
    FlightEnvironment env = ReadEnvironment();
    // A nose pointing straight up or down has no defined bank: any will do.
    env.verticalNoseRoll = engine::Random::Range(-engine::Mathf::PI, engine::Mathf::PI);
    FlightPreCalcResult pre = NimboFlightPhysics::PreCalculate(Data(), body, env);
    Data() = pre.data;
    if (pre.stallMessage == FlightStallMessage::InStall) MsgPlyrInStall::Send(GetGameObject());
    if (pre.stallMessage == FlightStallMessage::Recover) MsgPlyrRcvrStall::Send(GetGameObject());
    UpdateAltitude(body.position);
    Publish();
}

void NimboFlightModel::RunDevelopmentAutopilot() {
    // Compares the raw vertical axis with the pitch in degrees, as tuned on the bench; the
    // correction uses the previous step's target.
    const float prev = mAutoPitchTarget;
    mAutoPitchTarget = engine::Input::GetAxisRaw("Vertical");
    const float pitch = GetPitchInDegrees();
    const float e = mAutoPitchTarget == pitch || mAutoPitchMax == 0 ? 0.0f : (prev - pitch) / mAutoPitchMax;
    if (mInputMultiplexer) mInputMultiplexer->SetElevator(-e);
}

void NimboFlightModel::SetWheelTorques(engine::WheelCollider* w, const FlightForceResult& out) {
    if (!w) return;
    if (out.setBrakeTorque) w->SetBrakeTorque(out.brakeTorque);
    if (out.setMotorTorque) w->SetMotorTorque(out.motorTorque);
}

void NimboFlightModel::Apply(const FlightForceResult& out) {
    engine::Rigidbody* rb = mRb.Get();
    // Numbers from downloaded catalogues must not put NaN or infinity into the body.
    if (!out.force.IsFinite() || !out.torque.IsFinite() || !out.immediateTorque.IsFinite() ||
        !out.dampingTorqueLocal.IsFinite() || !out.velocity.IsFinite()) {
        if (!mReportedNonFinite) {
            engine::Log::Warning("NimboFlightModel: a non-finite force or torque was not applied");
            mReportedNonFinite = true;
        }
        return;
    }
    if (out.setVelocity) rb->SetVelocity(out.velocity);
    SetWheelTorques(mFrontLeft.Get(), out);
    SetWheelTorques(mFrontRight.Get(), out);
    SetWheelTorques(mCenter.Get(), out);
    if (out.angularDragIncrease > 0) rb->SetAngularDrag(rb->GetAngularDrag() + out.angularDragIncrease);
    if (out.releaseHook && mInputMultiplexer) mInputMultiplexer->Hook(false);
    if (out.immediateTorque != Vector3::zero()) rb->AddTorque(out.immediateTorque);
    rb->AddForce(out.force);
    rb->AddTorque(out.torque);
    if (mAngDragEnable) rb->AddRelativeTorque(out.dampingTorqueLocal);
}
