#include "flight/aircraft/AircraftStateSnapshot.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "flight/aircraft/AircraftState.hpp"

ENGINE_REGISTER_STRUCT(AircraftStateSnapshot) {
    type.Field("mPosition", &AircraftStateSnapshot::mPosition)
        .Field("mRotation", &AircraftStateSnapshot::mRotation)
        .Field("mVelocity", &AircraftStateSnapshot::mVelocity)
        .Field("mAngularVelocity", &AircraftStateSnapshot::mAngularVelocity)
        .Field("mThrottle", &AircraftStateSnapshot::mThrottle)
        .Field("mRudder", &AircraftStateSnapshot::mRudder)
        .Field("mAileron", &AircraftStateSnapshot::mAileron)
        .Field("mElevator", &AircraftStateSnapshot::mElevator)
        .Field("mFlaps", &AircraftStateSnapshot::mFlaps)
        .Field("mGear", &AircraftStateSnapshot::mGear)
        .Field("mPrimaryFireRequest", &AircraftStateSnapshot::mPrimaryFireRequest);
}

AircraftStateSnapshot::AircraftStateSnapshot(const AircraftState& inputState, const engine::Vector3& position,
                                             const engine::Quaternion& rotation,
                                             const engine::Vector3& velocity,
                                             const engine::Vector3& angularVelocity)
    : mPosition(position), mRotation(rotation), mVelocity(velocity), mAngularVelocity(angularVelocity) {
    SetInputState(inputState);
}

void AircraftStateSnapshot::SetInputState(const AircraftState& ais) {
    mThrottle = ais.throttle;
    mRudder = ais.rudder;
    mAileron = ais.aileron;
    mElevator = ais.elevator;
    mFlaps = ais.flaps;
    mGear = ais.gear;
    mPrimaryFireRequest = ais.primaryFireRequest;
}
