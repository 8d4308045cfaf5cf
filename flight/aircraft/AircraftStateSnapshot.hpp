#pragma once
// AircraftStateSnapshot: a saved pose, velocity and control state of an aircraft. Every
// AircraftStartPoint holds one; both flight models apply it on a spawn. It holds no hook,
// airbrake, wheel-brake or ignition value.
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

class AircraftState;

class AircraftStateSnapshot {
public:
    engine::Vector3 mPosition;                                      // world position, m
    engine::Quaternion mRotation = engine::Quaternion::identity();  // world rotation
    engine::Vector3 mVelocity;                                      // world velocity, m/s
    engine::Vector3 mAngularVelocity;                               // world angular velocity, rad/s
    float mThrottle = 0;                                            // 0..1
    float mRudder = 0;                                              // -1..1
    float mAileron = 0;                                             // -1..1
    float mElevator = 0;                                            // -1..1
    float mFlaps = 0;                                               // 0..1
    bool mGear = false;                                             // landing gear down
    bool mPrimaryFireRequest = false;                               // primary fire held

    AircraftStateSnapshot() = default;
    // Stores the pose and velocities, then the controls of inputState (SetInputState).
    AircraftStateSnapshot(const AircraftState& inputState, const engine::Vector3& position,
                          const engine::Quaternion& rotation, const engine::Vector3& velocity,
                          const engine::Vector3& angularVelocity);

    // Copies throttle, rudder, aileron, elevator, flaps, gear and the primary-fire request.
    void SetInputState(const AircraftState& ais);
};
