#include "flight/aircraft/AircraftState.hpp"

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(AircraftState) {
    type.Field("mEnabled", &AircraftState::mEnabled)
        .Field("throttle", &AircraftState::throttle)
        .Field("rudder", &AircraftState::rudder)
        .Field("aileron", &AircraftState::aileron)
        .Field("elevator", &AircraftState::elevator)
        .Field("flaps", &AircraftState::flaps)
        .Field("airbrake", &AircraftState::airbrake)
        .Field("wheelBrakes", &AircraftState::wheelBrakes)
        .Field("gear", &AircraftState::gear)
        .Field("hook", &AircraftState::hook)
        .Field("ignition", &AircraftState::ignition)
        .Field("primaryFireRequest", &AircraftState::primaryFireRequest)
        .Field("cycleWeaponRequest", &AircraftState::cycleWeaponRequest)
        .Field("altRequest", &AircraftState::altRequest);
}

void AircraftState::CopyFrom(const AircraftState& source) {
    mEnabled = true;
    throttle = source.throttle;
    rudder = source.rudder;
    aileron = source.aileron;
    elevator = source.elevator;
    wheelBrakes = source.wheelBrakes;
    flaps = source.flaps;
    gear = source.gear;
    hook = source.hook;
    ignition = source.ignition;
    primaryFireRequest = source.primaryFireRequest;
    cycleWeaponRequest = source.cycleWeaponRequest;
    altRequest = source.altRequest;
}

void AircraftState::Reset() {
    wheelBrakes = 0;
    throttle = 0;
    rudder = 0;
    aileron = 0;
    elevator = 0;
    primaryFireRequest = false;
    cycleWeaponRequest = false;
    altRequest = false;
}

void AircraftState::Start() {
    Reset();
}
