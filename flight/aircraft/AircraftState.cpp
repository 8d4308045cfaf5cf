/*
 * Holds one aircraft's controls as plain values, with a copy from another state and a partial
 * reset that also runs at Start. Nothing is clamped here, so writers must keep the ranges
 * themselves.
 */
#include "flight/aircraft/AircraftState.hpp"

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(AircraftState) {
    type.ENGINE_FIELD(mEnabled)
        .ENGINE_FIELD(throttle)
        .ENGINE_FIELD(rudder)
        .ENGINE_FIELD(aileron)
        .ENGINE_FIELD(elevator)
        .ENGINE_FIELD(flaps)
        .ENGINE_FIELD(airbrake)
        .ENGINE_FIELD(wheelBrakes)
        .ENGINE_FIELD(gear)
        .ENGINE_FIELD(hook)
        .ENGINE_FIELD(ignition)
        .ENGINE_FIELD(primaryFireRequest)
        .ENGINE_FIELD(cycleWeaponRequest)
        .ENGINE_FIELD(altRequest);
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

// A multiplexer bound to this state keeps its own throttle and writes it back at its next copy,
// unless CopyFromState loads the zero first.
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

// Momentary controls stored in the content are dropped here: a throttle of 0.5 starts at 0, while
// flaps of 1 stay at 1.
void AircraftState::Start() {
    Reset();
}
