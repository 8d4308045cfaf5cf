/*
 * Passes the on-screen controls to the multiplexer by two routes. Throttle, gear, hook and
 * SetRudder go through at once; fire, the rudder buttons, wheel brake and flaps are only stored,
 * and Update sends them each frame until they are cleared. Update also reads the touch-stick
 * statics, which all instances share.
 */
#include "flight/input/AircraftControllerScreen.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/ComponentLog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/AircraftState.hpp"

ENGINE_REGISTER_COMPONENT(AircraftControllerScreen) {
    // SetWheelBrakes is overloaded, so the cast is needed to select the bool version for
    // registration.
    type.ENGINE_FIELD(inputMultiplexer)
        .ENGINE_FIELD(mThrottleSetting)
        .ENGINE_FIELD(mFirePrimary)
        .ENGINE_FIELD(mRudderLeft)
        .ENGINE_FIELD(mRudderRight)
        .ENGINE_FIELD(mWheelBrake)
        .ENGINE_FIELD(mFlaps)
        .ENGINE_FIELD(mStick1Raw)
        .ENGINE_FIELD(mStick1Adjusted)
        .Method("SetThrottle", &AircraftControllerScreen::SetThrottle)
        .Method("SetGear", &AircraftControllerScreen::SetGear)
        .Method("SetHook", &AircraftControllerScreen::SetHook)
        .Method("SetWheelBrakes", static_cast<void (AircraftControllerScreen::*)(bool)>(
                                      &AircraftControllerScreen::SetWheelBrakes))
        .Method("SetFlaps", &AircraftControllerScreen::SetFlaps)
        .Method("SetFirePrimary", &AircraftControllerScreen::SetFirePrimary)
        .Method("SetRudderLeft", &AircraftControllerScreen::SetRudderLeft)
        .Method("SetRudderRight", &AircraftControllerScreen::SetRudderRight)
        .Method("SetRudder", &AircraftControllerScreen::SetRudder)
        .Method("Reset", &AircraftControllerScreen::Reset);
}

AircraftInputMultiplexer* AircraftControllerScreen::Mux() {
    AircraftInputMultiplexer* mux = inputMultiplexer.Get();
    // Callers must handle the null result. Testing Written first avoids building the message again
    // every frame.
    if (!mux && !mWarnedNoMux.Written())
        mWarnedNoMux.Warning(engine::LogPrefix(this) +
                             "no input multiplexer; the on-screen controls do nothing");
    return mux;
}

void AircraftControllerScreen::SetThrottle(float value) {
    // Kept even when the multiplexer is missing, but Update doesn't send it later.
    mThrottleSetting = value;
    if (AircraftInputMultiplexer* mux = Mux()) mux->SetThrottle(value);
}

void AircraftControllerScreen::SetGear(bool flag) {
    if (AircraftInputMultiplexer* mux = Mux()) mux->Gear(flag);
}

void AircraftControllerScreen::SetHook(bool flag) {
    if (AircraftInputMultiplexer* mux = Mux()) mux->Hook(flag);
}

void AircraftControllerScreen::SetRudder(float r) {
    // Counts for one frame only, so a caller holding the rudder over must call this every frame.
    if (AircraftInputMultiplexer* mux = Mux()) mux->SetRudder(r);
}

void AircraftControllerScreen::Reset() {
    // Clears only the stored controls, so the next Update sends zero brake and flaps; the throttle
    // and the stick statics are left as they are.
    mFirePrimary = false;
    mRudderLeft = false;
    mRudderRight = false;
    mWheelBrake = 0;
    mFlaps = 0;
}

void AircraftControllerScreen::Update() {
    AircraftInputMultiplexer* mux = Mux();
    if (!mux) return;
    if (mFirePrimary) mux->FirePrimary();
    // Both buttons held count the same as neither: no rudder is added.
    if (mRudderLeft != mRudderRight) mux->SetRudder(mRudderLeft ? -1.0f : 1.0f);
    mux->SetWheelBrakes(mWheelBrake);
    mux->SetFlaps(mFlaps);
    mStick1Raw = {gStick1X, gStick1Y};
    // For example, (0.5, 0.5) has a squared length of 0.5 and becomes (0.25, 0.25).
    mStick1Adjusted = mStick1Raw * mStick1Raw.SqrMagnitude();
    mux->SetAileron(mStick1Adjusted.x);
    // Not negated, unlike the game controller's stick, because a negative gStick1Y already means
    // nose down.
    mux->SetElevator(mStick1Adjusted.y);
}
