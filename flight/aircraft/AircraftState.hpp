#pragma once
// AircraftState: the control state of one aircraft (stick, rudder, throttle, flaps, brakes, gear,
// hook, ignition and weapon requests). The player's is written once per frame, late, by the
// AircraftInputMultiplexer; a drone's by its autopilot. Flight models, the weapon system and the
// control-surface animator read it. The component's own enabled switch is the input gate: while it
// is off the multiplexer leaves the state untouched.
#include "engine/core/Component.hpp"

class AircraftState : public engine::Component {
public:
    // Shadows the component switch on purpose: a plain data flag kept for content, read by nothing.
    bool mEnabled = true;             // true from construction; not read
    float throttle = 0;               // engine power setting, 0..1
    float rudder = 0;                 // yaw control, -1..1, positive yaws right
    float aileron = 0;                // roll control, -1..1, positive rolls right
    float elevator = 0;               // pitch control, -1..1, positive raises the nose
    float flaps = 0;                  // 0..1; above 0.5 counts as flaps down
    float airbrake = 0;               // 0..1
    float wheelBrakes = 0;            // 0..1
    bool gear = false;                // landing gear requested down
    bool hook = false;                // arrestor hook requested down
    bool ignition = false;            // engine on; written only by AircraftBase::EngineOn
    bool primaryFireRequest = false;  // fire the active weapon this frame
    bool cycleWeaponRequest = false;  // select the next weapon package; the weapon system clears it
    bool altRequest = false;          // alternate request of this frame; read by no weapon

    // Copies throttle, rudder, aileron, elevator, wheel brakes, flaps, gear, hook, ignition and the
    // three requests; the airbrake is not copied. Sets mEnabled.
    void CopyFrom(const AircraftState& source);
    // Zeroes wheel brakes, throttle, rudder, aileron, elevator and the three requests; flaps,
    // airbrake, gear, hook and ignition keep their values.
    void Reset();

    void Start() override;
};
