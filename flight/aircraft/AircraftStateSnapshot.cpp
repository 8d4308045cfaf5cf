/*
 * Stores an aircraft's pose, motion and main controls by value, so the snapshot does not change
 * when the source aircraft does. The full constructor and later control updates both go through
 * SetInputState, which keeps the choice of copied controls in one place.
 */
#include "flight/aircraft/AircraftStateSnapshot.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "flight/aircraft/AircraftState.hpp"

ENGINE_REGISTER_STRUCT(AircraftStateSnapshot) {
    type.ENGINE_FIELD(mPosition)
        .ENGINE_FIELD(mRotation)
        .ENGINE_FIELD(mVelocity)
        .ENGINE_FIELD(mAngularVelocity)
        .ENGINE_FIELD(mThrottle)
        .ENGINE_FIELD(mRudder)
        .ENGINE_FIELD(mAileron)
        .ENGINE_FIELD(mElevator)
        .ENGINE_FIELD(mFlaps)
        .ENGINE_FIELD(mGear)
        .ENGINE_FIELD(mPrimaryFireRequest);
}

AircraftStateSnapshot::AircraftStateSnapshot(const AircraftState& inputState, const engine::Vector3& position,
                                             const engine::Quaternion& rotation,
                                             const engine::Vector3& velocity,
                                             const engine::Vector3& angularVelocity)
    : mPosition(position), mRotation(rotation), mVelocity(velocity), mAngularVelocity(angularVelocity) {
    SetInputState(inputState);
}

// Leaves pose and velocities alone, so a start point can take controls from one component and
// motion from another. Values are copied unclamped, as the state holds them.
void AircraftStateSnapshot::SetInputState(const AircraftState& ais) {
    mThrottle = ais.throttle;
    mRudder = ais.rudder;
    mAileron = ais.aileron;
    mElevator = ais.elevator;
    mFlaps = ais.flaps;
    mGear = ais.gear;
    mPrimaryFireRequest = ais.primaryFireRequest;
}
