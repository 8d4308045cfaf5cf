#pragma once
// TestPilot: the closed-loop pilot of the range flight tests. Every frame it feeds the scene's input
// multiplexer as the input controllers do: wheel brakes on request, and, while flying, the elevator
// that holds a pitch (or the pitch that holds an altitude or a sink rate) and the ailerons that
// hold a bank.
#include <algorithm>
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Runtime.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"

class TestPilot : public engine::Component {
public:
    engine::Ref<AircraftInputMultiplexer> mMux;  // the player's multiplexer
    engine::Ref<NimboFlightModel> mAircraft;     // the flown aircraft
    bool mFly = false;                           // stick inputs on (throttle is the test's)
    float mPitch = 0;                            // target pitch, degrees, positive nose down
    bool mHoldAltitude = false;                  // pitch from the altitude error instead of mPitch
    float mAltitude = 0;                         // target height, m
    bool mHoldSink = false;                      // pitch from the vertical speed instead of mPitch
    float mSink = 2;                             // target sink rate, m/s
    float mBank = 0;                             // target bank, degrees, positive right wing down
    float mBrakes = 0;                           // wheel brakes every frame, 0..1

    void Update() override {
        NimboFlightModel* a = mAircraft.Get();
        AircraftInputMultiplexer* m = mMux.Get();
        if (!a || !m) return;
        if (mBrakes > 0) m->SetWheelBrakes(mBrakes);
        if (!mFly) return;
        float pitch = mPitch;
        if (mHoldAltitude) {
            const float climb = a->GetVelocity().y;
            pitch = std::clamp(-(mAltitude - a->GetPosition().y) * 0.3f + climb * 1.5f, -15.0f, 15.0f);
        } else if (mHoldSink) {
            pitch = std::clamp(3.0f * (a->GetVelocity().y + mSink) - 2.0f, -12.0f, 8.0f);
        }
        m->SetElevator(std::clamp(0.1f * (a->GetPitchInDegrees() - pitch), -1.0f, 1.0f));
        m->SetAileron(std::clamp(0.04f * (mBank - a->GetRollInDegrees()), -1.0f, 1.0f));
    }
};

// Runs frames of one 0.02 s physics step each until the condition holds or the time is up; returns
// the seconds flown.
inline float FlyFrames(engine::Runtime& runtime, float seconds,
                       const std::function<bool()>& until = nullptr) {
    float t = 0;
    while (t < seconds) {
        runtime.Frame(0.02f);
        t += 0.02f;
        if (until && until()) break;
    }
    return t;
}
