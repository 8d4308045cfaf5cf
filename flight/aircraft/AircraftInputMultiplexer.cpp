/*
 * Merges the control inputs of a frame into one AircraftState. SetState binds the state and loads
 * its values, the input setters then change the members, and LateUpdate writes them out before
 * zeroing the per-frame sums. Throttle, gear and hook are left out of that clearing, so they hold
 * until something changes them.
 */
#include "flight/aircraft/AircraftInputMultiplexer.hpp"

#include <cmath>

#include "engine/core/TypeRegistry.hpp"
#include "flight/aircraft/AircraftState.hpp"

ENGINE_REGISTER_COMPONENT(AircraftInputMultiplexer) {
    type.ENGINE_FIELD(mAutoCoordinate)
        .ENGINE_FIELD(mAutoCoordinateFact)
        .ENGINE_FIELD(mCutThrottleOnBrake)
        .ENGINE_FIELD(mThrottleRel)
        .ENGINE_FIELD(mThrottle)
        .ENGINE_FIELD(mRudder)
        .ENGINE_FIELD(mAileron)
        .ENGINE_FIELD(mElevator)
        .ENGINE_FIELD(mFlaps)
        .ENGINE_FIELD(mAirbrake)
        .ENGINE_FIELD(mWheelBrakes)
        .ENGINE_FIELD(mGear)
        .ENGINE_FIELD(mHook)
        .ENGINE_FIELD(mIgnition)
        .ENGINE_FIELD(mPrimaryFireRequest)
        .ENGINE_FIELD(mCycleWeaponRequest)
        .ENGINE_FIELD(mAltRequest)
        .ENGINE_FIELD(mState);
}

namespace {
// Clamp that maps NaN to 0: a broken input source must not poison the control state.
float SafeClamp(float v, float lo, float hi) {
    // Both comparisons below are false for NaN, so without this test it would be returned
    // unchanged.
    if (std::isnan(v)) return 0;
    return v < lo ? lo : (v > hi ? hi : v);
}
}  // namespace

void AircraftInputMultiplexer::SetThrottle(float val) {
    mThrottle = SafeClamp(val, 0, 1);
}

void AircraftInputMultiplexer::SetState(AircraftState* state) {
    mState = state;
    CopyFromState();
}

void AircraftInputMultiplexer::CopyFromState() {
    AircraftState* s = mState.Get();
    if (!s) return;
    // While coordinating, the state's rudder already includes the aileron share: with aileron 1
    // and factor 0.15, loading 0.15 here would make the next copy write 0.30.
    if (!mAutoCoordinate) mRudder = s->rudder;
    mThrottleRel = 0;
    mThrottle = s->throttle;
    mWheelBrakes = s->wheelBrakes;
    mPrimaryFireRequest = s->primaryFireRequest;
    mCycleWeaponRequest = s->cycleWeaponRequest;
    mAltRequest = s->altRequest;
    mAileron = s->aileron;
    mElevator = s->elevator;
    mFlaps = s->flaps;
    mAirbrake = s->airbrake;
    mGear = s->gear;
    mHook = s->hook;
}

void AircraftInputMultiplexer::CopyToAircraftState() {
    AircraftState* s = mState.Get();
    if (!s || !s->GetEnabled()) return;
    const float aileron = SafeClamp(mAileron, -1, 1);
    // Uses the clamped aileron, so inputs summing to 1.4 add 0.15 at the default factor, not 0.21.
    if (mAutoCoordinate) mRudder += aileron * mAutoCoordinateFact;
    if (mCutThrottleOnBrake && mWheelBrakes > 0.1f) {
        // Both parts are zeroed, or a relative change would reopen the throttle. The closed
        // setting stays after the brakes are released.
        mThrottleRel = 0;
        mThrottle = 0;
    }
    s->aileron = aileron;
    s->throttle = SafeClamp(mThrottle + mThrottleRel, 0, 1);
    s->elevator = SafeClamp(mElevator, -1, 1);
    s->rudder = SafeClamp(mRudder, -1, 1);
    s->wheelBrakes = SafeClamp(mWheelBrakes, 0, 1);
    s->primaryFireRequest = mPrimaryFireRequest;
    s->cycleWeaponRequest = mCycleWeaponRequest;
    s->altRequest = mAltRequest;
    s->flaps = SafeClamp(mFlaps, 0, 1);
    s->airbrake = SafeClamp(mAirbrake, 0, 1);
    s->gear = mGear;
    s->hook = mHook;
    // Keeps the relative change, whose sum is cleared next: 0.9 + 0.3 is stored as 1 instead of
    // falling back to 0.9.
    mThrottle = s->throttle;
}

void AircraftInputMultiplexer::ClearFrameSums() {
    mThrottleRel = 0;
    mRudder = 0;
    mAileron = 0;
    mElevator = 0;
    mFlaps = 0;
    mAirbrake = 0;
    mWheelBrakes = 0;
    mPrimaryFireRequest = false;
    mCycleWeaponRequest = false;
    mAltRequest = false;
}

void AircraftInputMultiplexer::LateUpdate() {
    if (!mState) return;
    CopyToAircraftState();
    // Runs even when a disabled state refused the copy, so sums gathered meanwhile do not pile up
    // and arrive at once later.
    ClearFrameSums();
}
