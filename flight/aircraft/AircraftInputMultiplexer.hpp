#pragma once
// AircraftInputMultiplexer: gathers what every input source (on-screen sticks, tilt, controllers,
// auto-levelling, the flight model's own aids) adds during a frame, and late in the frame copies
// the clamped sums into the bound AircraftState. Stick, rudder, flaps, airbrake, wheel brakes,
// relative throttle and the requests are per-frame sums cleared after the copy; the absolute
// throttle, gear and hook persist. Lives on a scene object of the mission, not on the aircraft.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class AircraftState;

class AircraftInputMultiplexer : public engine::Component {
public:
    bool mAutoCoordinate = false;       // add aileron into rudder (coordinated turns)
    float mAutoCoordinateFact = 0.15f;  // rudder per unit of aileron
    bool mCutThrottleOnBrake = true;    // wheel brakes above 0.1 close the throttle
    float mThrottleRel = 0;             // this frame's relative throttle change (sum)
    float mThrottle = 0;                // absolute throttle setting, 0..1; persists
    float mRudder = 0;                  // this frame's rudder sum
    float mAileron = 0;                 // this frame's aileron sum
    float mElevator = 0;                // this frame's elevator sum
    float mFlaps = 0;                   // this frame's flaps sum
    float mAirbrake = 0;                // this frame's airbrake sum
    float mWheelBrakes = 0;             // this frame's wheel-brake sum
    bool mGear = false;                 // absolute gear setting (down); persists
    bool mHook = false;                 // absolute hook setting (down); persists
    bool mIgnition = false;             // not used: ignition reaches the state only through EngineOn
    bool mPrimaryFireRequest = false;   // this frame's primary-fire request
    bool mCycleWeaponRequest = false;   // this frame's cycle-weapon request
    bool mAltRequest = false;           // this frame's alternate request (toggled)
    engine::Ref<AircraftState> mState;  // the state it writes; none until bound

    // Per-frame sums.
    void SetAileron(float val) { mAileron += val; }
    void SetElevator(float val) { mElevator += val; }
    void SetRudder(float val) { mRudder += val; }
    void SetFlaps(float val) { mFlaps += val; }
    void SetAirbrake(float val) { mAirbrake += val; }
    void SetWheelBrakes(float val) { mWheelBrakes += val; }
    void IncThrottle(float val) { mThrottleRel += val; }
    void DecThrottle(float val) { mThrottleRel -= val; }
    // Absolute throttle, clamped to 0..1 (NaN gives 0).
    void SetThrottle(float val);
    float GetThrottle() const { return mThrottle; }
    float GetElevator() const { return mElevator; }
    void FirePrimary() { mPrimaryFireRequest = true; }
    void CycleWeapon() { mCycleWeaponRequest = true; }
    // Toggles: two calls in one frame cancel.
    void FireAlt() { mAltRequest = !mAltRequest; }

    // Properties: gear and hook are absolute settings that persist until changed; Flaps reads and
    // replaces this frame's flaps sum.
    bool Gear() const { return mGear; }
    void Gear(bool down) { mGear = down; }
    bool Hook() const { return mHook; }
    void Hook(bool down) { mHook = down; }
    float Flaps() const { return mFlaps; }
    void Flaps(float value) { mFlaps = value; }

    AircraftState* GetState() const { return mState.Get(); }
    // Binds the state and loads the settings from it (CopyFromState).
    void SetState(AircraftState* state);
    // Loads rudder (unless auto-coordinating), throttle, brakes, requests, stick, flaps, airbrake,
    // gear and hook from the bound state; the relative throttle starts at 0.
    void CopyFromState();
    // Writes the clamped sums into the bound state; nothing when the state is disabled.
    void CopyToAircraftState();

    // Late in the frame: copy, then clear the per-frame sums. Nothing at all while unbound.
    void LateUpdate() override;

private:
    void ClearFrameSums();
};
