#pragma once
// DroneFlightModel: the reduced flight model of a computer-flown aircraft (a drone), the second
// implementation of the AircraftBase contract. One lift-coefficient line with a stall, a parabolic
// drag polar, thrust, gravity, pitch and roll control torques, a weathercock yaw torque and ground
// handling, evaluated once per frame (Update, game clock) from the AircraftState that the drone's
// AIController writes.
//
// The rigid body's own gravity must be off: the weight is part of the model's force. The force and
// torque of a frame are added to the body weighted by the frame's share of a physics step (frame
// delta / fixed step), so that whatever several frames add before one step comes to the same
// impulse per second of game time at any frame rate; a frame of zero delta (paused world) adds
// nothing, so nothing piles up during a pause to fling the drone when the world resumes.
#include <cstdint>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "flight/aircraft/AircraftBase.hpp"

namespace engine {
class Animator;
class Rigidbody;
class WheelCollider;
struct Collision;
}  // namespace engine
class AIController;

class DroneFlightModel : public AircraftBase {
public:
    static constexpr float HALFAIRDENSITY = 0.60557f;  // half the sea-level air density, kg/m³
    static constexpr float FULLAIRDENSITY = 1.21114f;  // sea-level air density, kg/m³
    static constexpr int TER_MASK = 8;                 // layer of the terrain
    static constexpr int H2O_MASK = 4;                 // layer of the water
    static constexpr float RECORD_ALT = 6000;          // record altitude, m; not read

    float testVel = 0;                               // speed, m/s (telemetry)
    float testAltitudeAGL = 0;                       // height above terrain or water from the downward ray, m
    float testAlpha = 0;                             // angle of attack before the stall clamp, degrees
    bool testGear = true;                            // gear state (telemetry)
    bool testZone = false;                           // not used
    bool testArrestor = false;                       // not used
    engine::Ref<engine::AudioClip> testClip;         // not used
    engine::Ref<engine::AudioClip> mGearUpClip;      // played on the UI sound pool when the gear goes up
    engine::Ref<engine::AudioClip> mGearDownClip;    // played on the UI sound pool when the gear goes down
    engine::Ref<engine::AudioClip> mMach1Whine;      // not used
    engine::Ref<engine::AudioClip> mMach1End;        // not used
    engine::Ref<engine::AudioSource> mPitchTest;     // not used
    engine::Ref<engine::Rigidbody> mRb;              // the drone's own body, found when created
    engine::Ref<engine::WheelCollider> mFrontLeft;   // left main wheel
    engine::Ref<engine::WheelCollider> mFrontRight;  // right main wheel
    engine::Ref<engine::Animator> mAnimator;         // first animator among the children, found at start
    int32_t mGearHash = 0;                           // hash of the animator parameter "GearDown"
    float mAsdMaxAlt = 3289;                         // not read
    float mAsdMass = 2548;                           // mass, kg
    float mAsdThrust = 18749;                        // thrust at full throttle, N
    float mAsdAlphaIntercept = 0.3814f;              // lift coefficient at zero angle of attack
    float mAsdAlphaSlope = 0.1016f;                  // lift coefficient per degree
    float mAsdAlphaCritical = 16;                    // stall angle, degrees
    float mAsdWingAngle = 0;                         // wing incidence added to the angle of attack, degrees
    float mAsdGroundAlpha = 6.3f;       // grounded nose-down torque above this angle of attack, degrees
    float mAsdDrag0Coef = 0.082f;       // zero-lift drag coefficient
    float mAsdDragGear = 0.15f;         // drag coefficient added while the gear is down
    float mAsdDragSqConst = 0.015f;     // induced-drag factor k
    float mAsdWingArea = 23.6f;         // wing area S, m²
    float mAsdFlaps = 0.6f;             // not read
    float mAsdLength = 8.84f;           // not read
    float mAsdBrakeAGL = 1.8f;          // grounded drone becomes airborne above this height, m
    float mAsdGroundAGL = 1.67f;        // airborne drone becomes grounded at or below this height, m
    float mAsdRollTorque = 20000;       // roll control torque, N·m
    float mAsdPitchTorque = 20000;      // pitch control torque, N·m
    float mAsdYawTorque = 50000;        // weathercock torque per radian of sideslip, N·m
    float mAsdMaxAlpha = 25;            // angle of attack clamp while stalled, degrees
    float mAsdCofMZOffset = 0.5f;       // centre of mass z in the body frame, m
    float mAsdCofMYOffset = 0;          // centre of mass y in the body frame, m
    float mAsdFullBrakeTorque = 0.01f;  // not read
    float mAsdHalfBrakeTorque = 0.02f;  // not read
    float mAsdStallMinus5 = 50;         // not read
    float mAsdGroundTurnCoef = 0.2f;    // ground steering torque as a fraction of the yaw torque
    float mAsdMaxCamYaw = 12;           // not read
    bool mAsdWaterWheel = false;        // float plane: wheel objects stay active with the gear up
    float mAsdDestructVelocity = 20;    // closing speed along the contact normal that is logged, m/s
    float mAsdInitialSpeed = 0;         // speed along the nose at a start without a snapshot, m/s
    engine::Vector3 mVelocity;          // rigid-body velocity this frame, m/s
    engine::Vector3 mAirFlowDir;        // unit vector against the velocity (zero when not moving)
    engine::Vector3 mSumOfForces;       // this frame's force, N, world axes
    engine::Vector3 mSumOfTorques;      // this frame's torque, N·m, world axes
    float mVelocityMag = 0;             // speed, m/s
    float mDynamicPressure = 0;         // q = 0.60557 x speed², Pa
    float mCurAngleOfAttack = 0;        // angle of attack used by the model, degrees
    float mcLCritical = 0;              // lift coefficient at the stall angle
    float mCurcL = 0;                   // last non-negative lift coefficient, capped; not read
    float mAltFactor = 1;               // not read
    float mYawEffect = 0;               // sideslip angle, rad
    bool mFlapState = false;            // flaps (never set true)
    bool mInStall = false;              // stalled
    int32_t mTerMask = (1 << TER_MASK) | (1 << H2O_MASK);  // layers of the ground ray (272)
    bool mOnGround = true;                                 // on the ground (height hysteresis)
    bool mGearDown = true;                                 // gear down
    bool mInArrestorZone = false;                          // nothing sets it; true counts as on the ground
    bool mDamaged = false;                                 // hit points reached zero once
    engine::Ref<AIController> mAic;        // the autopilot on the same object, found when created
    engine::Vector3 mLastPosition;         // saved world position, m
    engine::Quaternion mLastRotation;      // saved world rotation
    engine::Vector3 mLastVelocity;         // saved velocity, m/s
    engine::Vector3 mLastAngularVelocity;  // saved angular velocity, rad/s
    bool mLastFlapState = false;           // saved flap flag
    bool mLastGearDown = true;             // saved gear flag
    bool mLastInStall = false;             // saved stall flag
    bool mLastOnGround = true;             // saved ground flag
    float mLastAirFactor = 0;              // not read
    float mLastThrottle = 0;               // saved throttle, 0..1
    float mAlphaFraction = 0;              // |angle of attack / stall angle|
    bool mInputEnabled = true;             // set by EnableInput; nothing reads it
    bool mSnapshot = false;                // a start snapshot was applied before the start

    // Contract.
    float Agl() const override { return testAltitudeAGL * METERS2FEET; }  // feet
    float Airspeed() const override { return mVelocityMag * MPS2KTS; }    // knots
    // Places the drone from a snapshot; the cruise-speed flag is ignored (see the .cpp for the
    // speed of a snapshot without one).
    void SetStateSnapshot(const AircraftStateSnapshot& s, bool onGround, bool mUseCruiseSpeed) override;
    void EnableInput(bool flag) override { mInputEnabled = flag; }
    float GetRollInDegrees() const override;   // Euler Z, 0..360, positive left wing down
    float GetPitchInDegrees() const override;  // Euler X, 0..360, positive nose down
    void EnablePhysics() override;             // body non-kinematic
    void DisablePhysics() override;            // body kinematic

    // Euler Y, 0..360.
    float GetHeadingInDegrees() const;
    // The health factor of the drone's damage event: at 0 or below, once, the autopilot is
    // disrupted into a spiral.
    void DamageReport(float pct);
    // Gear to inputState.gear (with sound).
    void AnimateGear();
    void AnimateGearDown(bool useSound);
    void AnimateGearUp(bool useSound);
    void SaveAircraftState();
    void RestartFromSave();
    // Moves the object by one physics step of its velocity.
    void ExecuteTimeJump();
    engine::Rigidbody* GetRigidbody() const { return mRb.Get(); }

    // The steps of a frame, in order (Update runs them; public so the model can be evaluated
    // without a frame).
    void MakePreCalcs();
    void CalculateAltitude();
    void SumInternalForces();
    void SumInternalTorques();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    // The two sums over the drone's world axes (nose, up and right), read once per frame.
    void SumForces(const engine::Vector3& forward, const engine::Vector3& up);
    void SumTorques(const engine::Vector3& forward, const engine::Vector3& up, const engine::Vector3& right);
    void SetWheelObjectsActive(bool active);
    void PlayClip(engine::AudioClip* clip) const;
    void SetTrim(float trim) const;
};
