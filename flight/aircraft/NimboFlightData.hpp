#pragma once
// NimboFlightData: the numbers of the player flight model. The per-aircraft data sheet
// (fields prefixed mAsd, set on each aircraft's template), the editor tuning, and the flight state
// that the physics step reads and writes. NimboFlightModel carries it as a base, so every field is
// a registered field of the component; NimboFlightPhysics computes a step from a copy of it, which
// keeps the force and torque computation free of the engine. Units: metres, seconds, kilograms,
// newtons; angles in radians unless the name or comment says degrees.
#include <cstdint>

#include "engine/core/Layers.hpp"
#include "engine/math/Vector3.hpp"

struct NimboFlightData {
    static constexpr float HALFAIRDENSITY = 0.60557f;    // half the sea-level density, kg/m³
    static constexpr float FULLAIRDENSITY = 1.21114f;    // sea-level air density, kg/m³
    static constexpr float RAD2DEG = 57.29578f;          // radians to degrees
    static constexpr float RECORD_ALT = 6000;            // record altitude, m
    static constexpr float GEAR_ANIM_AGL = 4;            // height of the gear animation, m
    static constexpr float DYNAMIC_PRESSURE_MAX = 3000;  // dynamic pressure of full control authority, Pa

    // Contact of one wheel with the surface below it.
    enum class WheelState : int32_t {
        INITIAL = 0,  // not yet known
        NONE = 1,     // in the air
        LAND = 2,     // on a runway, deck or terrain
        WATER = 3,    // on the water
    };

    float testLift = 0;         // lift of the last physics step, N (display)
    float mTestVel = 0;         // body speed without deck wind, m/s
    float testAltitudeAGL = 0;  // height above terrain or water from the altitude ray, m
    float testAlpha = 0;        // angle of attack before the stall clamp, degrees
    float testWheel = 0;        // not used
    float testMaxWheel = 0;     // not used
    float testMinWheel = 0;     // not used
    float testRoll = 0;         // bank angle, degrees (display)
    float rollElvFact = 0;      // factor of the roll-based elevator aid (not called)
    float rollElvValue = 0;     // elevator bias added to the elevator in the pitch torque
    int32_t mMach1Reset = -1;   // Mach sound state: -1 armed, 1 passed Mach 1, 0 done

    float mAsdMaxAlt = 5000;   // maximum altitude, m: above it thrust and lift fade out
    float mAsdMass = 4073;     // body mass, kg; weight = 9.8 x mass
    float mAsdThrust = 24890;  // full-throttle thrust at rest, N; replaced by the engine upgrade
    // Airspeed at which a propeller's thrust has fallen to half of mAsdThrust, m/s: thrust x
    // half / (half + airspeed). 0 keeps the thrust constant at any speed, as a jet's.
    float mAsdThrustHalfSpeed = 0;
    float mAsdAlphaIntercept = 0;  // lift coefficient at zero angle of attack
    float mAsdAlphaSlope = 0.11f;  // lift-curve slope, per degree
    float mAsdAlphaCritical = 10;  // stall angle, degrees
    bool mAsdAutoLevelout = true;  // near the ground: no pitch/roll authority, nose-down torque
    float mAsdWingAngle = 0;       // wing incidence added to the airflow angle, degrees
    float mAsdGroundAlpha = 6.3f;  // angle of attack above which the ground nose-down torque acts, degrees
    float mAsdDrag0Coef = 0.015f;  // zero-lift drag coefficient
    float mAsdDragGear = 0.1f;     // drag coefficient of the extended gear
    float mAsdDragInvThrottle = 0.1f;  // drag coefficient at idle with the gear up, x (1 - throttle)
    float mAsdDragWater = 0.5f;        // extra drag coefficient while water drag is active
    float mAsdDragSqConst = 0.015f;    // induced-drag factor (x lift coefficient squared)
    float mAsdWingArea = 29.17f;       // reference area, m²
    float mAsdFlaps = 0.6f;            // lift coefficient added at full flaps (drag gains half)
    float mAsdBrakeAGL = 1.8f;         // height at or below which ground steering acts, m
    float mAsdBrakeOffset = 0;         // added to mAsdBrakeAGL for the level-out zone, m
    float mAsdGroundAGL = 1.8f;     // height at or below which an airborne aircraft is on the ground again, m
    float mAsdRollTorque = 48000;   // full-aileron roll torque, N·m
    float mAsdPitchTorque = 30000;  // full-elevator pitch torque, N·m
    float mAsdYawTorque = 48000;    // weathervane and steering torque base, N·m
    float mAsdRudderTorque = 0;     // full-rudder yaw torque, N·m
    float mAsdPitchFxTorque = 10000;    // not used
    float mAsdMaxAlpha = 25;            // clamp of the angle of attack while stalled, degrees
    float mAsdCofMZOffset = -1;         // centre of mass along the nose axis, m
    float mAsdCofMYOffset = 0;          // centre of mass along the up axis, m
    float mAsdFullBrakeTorque = 0.01f;  // wheel-collider brake torque at full wheel brake, N·m
    float mAsdHalfBrakeTorque = 0.02f;  // not used
    // Decay rate of the direct wheel-brake slowing at full brake, 1/s (v -= v x dt x rate x brake).
    float mAsdBrakeDecay = 0.1f;
    float mAsdStallMinus5 = 50;           // not used
    float mAsdGroundTurnCoef = 0.2f;      // ground steering torque as a fraction of mAsdYawTorque
    float mAsdFlightDeckWind = 0;         // wind over a carrier deck, m/s (set by the mission)
    float mAsdMaxCamYaw = 15;             // read by the chase camera
    bool mAsdWaterWheel = false;          // seaplane or flying boat: water counts as a runway
    bool mAsdIsDiveBomber = false;        // dive flaps deploy in steep fast dives
    float mAsdDestructVelocity = 20;      // contact speed along the normal above which a touch crashes, m/s
    int32_t mAsdMaxArmorHP = 100;         // armour hit points of the armour upgrade
    float mGearUpAgl = 15;                // height of the automatic gear retraction, m
    bool mDidRaiseGear = false;           // automatic retraction done in this flight
    float mAsdInitialSpeed = 0;           // speed given at start without a snapshot, m/s
    float mCamYaw = 0;                    // yaw offset of the chase camera (sideslip), rad
    float mCamPitch = 0;                  // always 0
    float mAltFactor = 0;                 // thrust and lift factor of altitude, 0..1
    float mDihedralEffect = 0;            // roll torque per m/s of sideways speed, N·m·s/m
    float mPitchStabilityEffect = 0;      // pitch torque per degree of angle of attack, N·m/deg
    bool mAngDragEnable = false;          // turns on the angular damping step
    engine::Vector3 mAngDragCoeff;        // not used
    float mActiveZone = 0.05f;            // stick dead zone within which angular damping acts
    float mAngDragFact = 2;               // angular damping factor
    engine::Vector3 mAngDragCur;          // damping torque of the last step, body axes, N·m (display)
    float mLateralAoA = 0;                // sideways airflow angle, degrees
    float mLateralDot = 0;                // dot of world up and the aircraft's right axis (casual mode)
    float mLateralCL = 0;                 // not used
    float mHorizStabTorque = 0;           // not used
    float mHorizStabFactor = 0;           // not used
    float mCasualPitchByRollTorque = 0;   // not used
    float mAutoTurnTarget = 0;            // not used
    float mPitchEffect = 0;               // not used
    float mLateralTorque = 0;             // torque of the lateral-lift aid (not called), N·m
    float mAoaHorizStab = 0;              // airflow angle without wing incidence, degrees (display)
    float mCasualGearDragFactor = 0.75f;  // gear drag factor in casual difficulty
    float mCasualHeadingByRollTorque = 10000;  // casual: yaw torque from bank, N·m
    float mCasualVStabFactor = 0.5f;           // casual: factor of the weathervane torque
    bool mCasualBodyLift = true;               // casual: side force from sideslip
    float mCasualBodyLiftFactor = 0.5f;        // casual: factor of that side force
    bool mAutoPilotEnabled = false;            // development pitch autopilot
    float mAutoPitchMax = 45;                  // development autopilot divisor, degrees
    float mAutoPitchTarget = 0;                // development autopilot target, degrees
    engine::Vector3 mVelocity;                 // body velocity of this step, world, m/s
    engine::Vector3 mVelocityLocal;            // the same in the aircraft's axes, m/s
    engine::Vector3 mAirFlowDir;               // unit vector against the velocity
    engine::Vector3 mSumOfForces;              // force of this step, world, N
    engine::Vector3 mSumOfTorques;             // torque of this step, world, N·m
    // Density used above mAsdMaxAlt (the last one at or below it). Starts at sea level so that an
    // aircraft created above the maximum altitude still has air.
    float mAirDensity = FULLAIRDENSITY;
    float mVelocityMag = 0;          // airspeed: speed plus deck wind, m/s
    float mDynamicPressure = 0;      // ½ ρ V², Pa
    float mDynamicPressureFact = 0;  // mDynamicPressure / 3000, clamped to 0..1
    float mCurPitch = 0;             // pitch, rad, positive nose down
    float mCurRoll = 0;              // bank, rad, positive right wing down
    float mCurAngleOfAttack = 0;     // angle of attack used by the lift model, degrees
    float mcLCritical = 0;           // lift coefficient at the stall angle (computed at start)
    float mCurcL = 0;                // not written
    float mMachNumber = 0;           // speed / 340.29
    float mDiveFlaps = 0;            // dive-flap deployment, 0..1
    float mYawEffect = 0;            // sideslip angle, rad
    bool mFlapState = false;         // flaps counted as down
    bool mInStall = false;           // stalled
    float mInStallTimer = 0;         // time spent stalled, s (game clock)
    bool mArrestorExtended = false;  // hook down
    int32_t mTerMask =
        engine::Layer::Mask(engine::Layer::Terrain) |
        engine::Layer::Mask(engine::Layer::Water);  // layers "Terrain" and "Water": altitude and impact rays
    int32_t mTerOnlyMask =
        engine::Layer::Mask(engine::Layer::Terrain);  // layer "Terrain": gear retraction ray over water
    bool mOnGround = true;                            // ground state
    float mAirFactor = 1;                             // weight of the deck wind, 0..1
    bool mGearDown = true;                            // gear extended
    bool mInArrestorZone = false;                     // inside a carrier's arrestor zone
    bool mInWaterZone = false;                        // inside a water zone
    bool mRecordAlt = false;                          // above the record altitude
    engine::Vector3 mInertiaTensorDisp;               // inertia tensor, kg·m² (display)
    engine::Vector3 mInertiaTensorRotDisp;            // inertia tensor rotation, degrees (display)
    bool mWheelsOnGround = false;                     // a wheel touches the ground
    bool mInCarrierAirspace = false;                  // inside carrier airspace
    float mAlphaFraction = 0;                         // |angle of attack / stall angle|
    float mWarnTimer = -1;                            // stall-warning timer, s (routine not called)
    float mWhineTimer = 0;                            // Mach whine retrigger timer, s
    float mTransitionTimer = 2;       // fade-in of the camera yaw after take-off, s (game clock)
    bool mInputEnabled = true;        // input switched on
    bool mSnapshot = false;           // a snapshot has been applied
    bool mDisablePhysics = false;     // the model is frozen
    engine::Vector3 mSleepVel;        // velocity saved while frozen, m/s
    engine::Vector3 mSleepAngVel;     // angular velocity saved while frozen, rad/s
    engine::Vector3 mImpactPos;       // last predicted impact point, world
    bool mWaterDragActive = false;    // water drag on
    bool mFrontLeftGrounded = false;  // not used
    bool mFrontRightrounded = false;  // not used
    WheelState mFrontLeftState = WheelState::INITIAL;   // contact of the left main wheel
    WheelState mFrontRightState = WheelState::INITIAL;  // contact of the right main wheel
    WheelState mCenterState = WheelState::INITIAL;      // contact of the tail or nose wheel
    float mWaterDragTime = 3;                           // duration of water drag after a water contact, s
    float mWaterDragTimer = 0;                          // water drag time left, s
};
