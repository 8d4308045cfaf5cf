/*
 * Polls the game controller once per frame, shapes the stick and feeds the multiplexer. Held
 * controls such as rudder and brakes are sent again every frame, while gear and hook act on the
 * change from the previous frame, remembered in mGear and mHook.
 */
#include "flight/input/AircraftControllerJoystick.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "framework/messages/Messages.hpp"

ENGINE_REGISTER_COMPONENT(AircraftControllerJoystick) {
    type.ENGINE_FIELD(inputMultiplexer)
        .ENGINE_FIELD(mCurDeltaThrottle)
        .ENGINE_FIELD(mCtlAltIsActive)
        .ENGINE_FIELD(mStick1Raw)
        .ENGINE_FIELD(mStick1Adjusted)
        .ENGINE_FIELD(mGear)
        .ENGINE_FIELD(mFlaps)
        .ENGINE_FIELD(mHook)
        .ENGINE_FIELD(mLookBackCam);
}

using engine::Input;

void AircraftControllerJoystick::Update() {
    // Everything is read first, whether or not it is used this frame.
    mStick1Raw = {Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")};
    // Scaling by the squared length softens the centre and keeps the direction: (0.5, 0) becomes
    // (0.125, 0), while (0.6, 0.8) has length 1 and stays as it is.
    mStick1Adjusted = mStick1Raw * mStick1Raw.SqrMagnitude();
    const float dpx = Input::GetAxis("DPX2");
    const float dpy = Input::GetAxis("DPY2");
    const float rt = Input::GetAxis("RT3");
    const float lt = Input::GetAxis("LT3");
    const bool rtHeld = Input::GetButton("RT2");
    const bool ltHeld = Input::GetButton("LT2");
    const bool brake = Input::GetButton("Y2");
    const bool fire = Input::GetButton("A");
    const bool cycle = Input::GetButtonDown("B");
    const bool rudderLeft = Input::GetButton("LB");
    const bool rudderRight = Input::GetButton("RB");
    const bool lookDown = Input::GetButtonDown("RSClick2");
    const bool lookUp = Input::GetButtonUp("RSClick2");

    AircraftInputMultiplexer* mux = inputMultiplexer.Get();
    // The stick fields are already refreshed here, but mGear, mHook and the camera flag keep their
    // earlier values.
    if (!mux || !mux->GetState()) return;

    mux->SetAileron(mStick1Adjusted.x);
    mux->SetElevator(-mStick1Adjusted.y);

    // Opposite triggers pulled equally cancel. The frame delta makes the rate independent of frame
    // rate: the right button alone adds 0.02 in a 0.02 s frame.
    mCurDeltaThrottle =
        ((rtHeld ? 1.0f : 0.0f) + rt - (ltHeld ? 1.0f : 0.0f) - lt) * engine::Time::DeltaTime();
    mux->IncThrottle(mCurDeltaThrottle);

    if (brake) mux->SetWheelBrakes(1);
    if (fire) mux->FirePrimary();
    if (cycle) mux->CycleWeapon();

    if (dpx < -0.5f) mux->SetFlaps(1);
    // Gear and hook use opposite ends of one axis, so they can't both be pressed in the same
    // frame.
    const bool gearPressed = dpy < -0.5f;
    const bool hookPressed = dpy > 0.5f;
    // Without the mGear test, holding the D-pad would flip the gear every frame.
    if (gearPressed && !mGear) mux->Gear(!mux->Gear());
    if (hookPressed && !mHook) mux->Hook(!mux->Hook());
    mGear = gearPressed;
    mHook = hookPressed;

    // With both bumpers held both calls are made, and -1 and 1 cancel in the rudder sum.
    if (rudderLeft) mux->SetRudder(-1);
    if (rudderRight) mux->SetRudder(1);

    if (lookDown) {
        mLookBackCam = true;
        MsgCameraPress::Send();
    }
    if (lookUp) {
        mLookBackCam = false;
        MsgCameraRelease::Send();
    }
}
