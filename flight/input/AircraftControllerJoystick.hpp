#pragma once
// AircraftControllerJoystick: flying with a game controller. Every frame it reads the named axes
// and buttons of the input configuration ("Horizontal", "Vertical", "DPX2", "DPY2", "RT3", "LT3";
// "RT2", "LT2", "Y2", "A", "B", "LB", "RB", "RSClick2") and adds into the scene's multiplexer:
// stick (cubic response) into aileron and elevator (forward lowers the nose), triggers into the
// relative throttle (a full trigger moves it by 1 per second of the engine's frame delta), "Y2"
// wheel brakes, "A" fire, "B" weapon cycle, D-pad left flaps, D-pad down and up toggle the gear and
// the hook once per press, the bumpers rudder; the right stick click holds the look-back camera
// ("PLYR_CAM_PRESS" / "PLYR_CAM_RELEASE").
//
// Nothing is added while the multiplexer is missing or has no bound state.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector2.hpp"

class AircraftInputMultiplexer;

class AircraftControllerJoystick : public engine::Component {
public:
    engine::Ref<AircraftInputMultiplexer> inputMultiplexer;  // the scene's multiplexer (editor)
    float mCurDeltaThrottle = 0;                             // last throttle step, throttle units
    bool mCtlAltIsActive = false;                            // not used
    engine::Vector2 mStick1Raw;                              // ("Horizontal", "Vertical") raw axes
    engine::Vector2 mStick1Adjusted;                         // raw x |raw|^2
    bool mGear = false;                                      // D-pad down held in the previous frame
    bool mFlaps = false;                                     // not used
    bool mHook = false;                                      // D-pad up held in the previous frame
    bool mLookBackCam = false;                               // look-back camera held

    engine::Vector2 GetRawStick() const { return mStick1Raw; }
    engine::Vector2 GetStick() const { return mStick1Adjusted; }

    void Update() override;
};
