#pragma once
// AircraftControllerScreen: the on-screen controls of the HUD. The HUD's buttons and throttle
// slider call the setters below; every frame the held buttons and the touch stick's values (the
// statics gStick1X/gStick1Y, written by the touch-stick components) are added into the scene's
// AircraftInputMultiplexer. The stick passes through a cubic response: the stick vector is scaled
// by the square of its length.
//
// Runs after the UI event system in the Update phase, so pointer events of a frame reach the
// multiplexer in the same frame. Without a multiplexer it adds nothing (logged once).
#include "engine/core/Component.hpp"
#include "engine/core/ComponentLog.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector2.hpp"

class AircraftInputMultiplexer;

class AircraftControllerScreen : public engine::Component {
public:
    // After the event system (order 0), which writes the stick statics from pointer events.
    static constexpr int ExecutionOrder = 100;

    // The touch stick's current values, -1..1 each, written by the touch sticks when they are set
    // to send to the aircraft; read by this controller every frame.
    static inline float gStick1X = 0;  // stick x (roll)
    static inline float gStick1Y = 0;  // stick y (pitch; negative lowers the nose)

    engine::Ref<AircraftInputMultiplexer> inputMultiplexer;  // the scene's multiplexer (editor)
    float mThrottleSetting = 0;                              // last throttle slider value, 0..1
    bool mFirePrimary = false;                               // fire button held
    bool mRudderLeft = false;                                // left rudder button held
    bool mRudderRight = false;                               // right rudder button held
    float mWheelBrake = 0;                                   // wheel brake, 0..1, added every frame
    float mFlaps = 0;                                        // flaps, 0..1, added every frame
    engine::Vector2 mStick1Raw;                              // the statics as read this frame
    engine::Vector2 mStick1Adjusted;                         // after the response curve (raw x |raw|^2)

    // Absolute throttle into the multiplexer at once (clamped to 0..1 there).
    void SetThrottle(float value);
    // Gear and hook settings into the multiplexer at once.
    void SetGear(bool flag);
    void SetHook(bool flag);
    void SetWheelBrakes(bool val) { mWheelBrake = val ? 1.0f : 0.0f; }
    void SetWheelBrakes(float val) { mWheelBrake = val; }
    void SetFlaps(bool flag) { mFlaps = flag ? 1.0f : 0.0f; }
    void SetFirePrimary(bool flag) { mFirePrimary = flag; }
    void SetRudderLeft(bool flag) { mRudderLeft = flag; }
    void SetRudderRight(bool flag) { mRudderRight = flag; }
    // Adds r to this frame's rudder sum at once.
    void SetRudder(float r);
    // Releases fire, both rudder buttons, the wheel brake and the flaps.
    void Reset();

    void Update() override;

private:
    AircraftInputMultiplexer* Mux();
    engine::LogOnce mWarnedNoMux;  // the missing multiplexer was logged
};
