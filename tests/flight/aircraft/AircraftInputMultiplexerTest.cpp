/*
 * Runs a table of input cases through AircraftInputMultiplexer, which gathers what the sources add
 * during a frame and copies the clamped result into an AircraftState late in that frame. Each case
 * gets a new multiplexer bound to a cleared state; its setup runs first, then one engine frame for
 * each action, and at the end the whole state is compared. Stick, flap, airbrake, brake and fire
 * inputs last for one frame, while throttle, gear and hook carry over to the next.
 */
#include "flight/aircraft/AircraftInputMultiplexer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

using Mux = AircraftInputMultiplexer;
using Action = std::function<void(Mux&, AircraftState&)>;

// The state after the last frame of a case.
struct Expected {
    // The defaults describe a state without input, so a case names just the fields that differ.
    // Designated initialisers must follow this declaration order.
    float aileron = 0, rudder = 0, elevator = 0, throttle = 0, wheelBrakes = 0, flaps = 0, airbrake = 0;
    bool gear = false, hook = false, fire = false, cycle = false, alt = false;
};

struct Case {
    const char* name;
    Action setup;                // before the first frame (state already bound)
    // The number of actions sets the number of frames; an action that does nothing still runs one.
    std::vector<Action> frames;  // what the sources do in each frame's Update phase
    Expected end;
    // May be shorter than frames or empty; frames without an entry are not checked.
    std::vector<float> throttlePerFrame = {};  // the state's throttle after each frame, when given
};

// Compares all twelve controls, so an input that leaks into another control fails the case.
void ExpectState(const AircraftState& s, const Expected& e) {
    EXPECT_FLOAT_EQ(s.aileron, e.aileron);
    EXPECT_FLOAT_EQ(s.rudder, e.rudder);
    EXPECT_FLOAT_EQ(s.elevator, e.elevator);
    EXPECT_FLOAT_EQ(s.throttle, e.throttle);
    EXPECT_FLOAT_EQ(s.wheelBrakes, e.wheelBrakes);
    EXPECT_FLOAT_EQ(s.flaps, e.flaps);
    EXPECT_FLOAT_EQ(s.airbrake, e.airbrake);
    EXPECT_EQ(s.gear, e.gear);
    EXPECT_EQ(s.hook, e.hook);
    EXPECT_EQ(s.primaryFireRequest, e.fire);
    EXPECT_EQ(s.cycleWeaponRequest, e.cycle);
    EXPECT_EQ(s.altRequest, e.alt);
}

// Runs the sources' actions from an Update hook, as the input controllers do, so that the
// multiplexer's late copy of the same frame sees them.
class SourceProbe : public engine::Component {
public:
    std::function<void()> mAct;
    void Update() override {
        // Calling an empty std::function throws, so the probe stays idle until it is given an
        // action.
        if (mAct) mAct();
    }
};

class MultiplexerTable : public FrameworkTest {
protected:
    // Without this frame the state's start would fall into the first case and wipe values its
    // setup had written.
    void SetUp() override { mRuntime.Frame(1.0f / 60); }  // the state has started (and zeroed itself)

    // A new input object per case: a multiplexer bound to the state and a source that acts in Update.
    void FreshInput() {
        // Removed at once, since an old multiplexer left alive would go on copying its own values
        // into the shared state.
        if (mInput) engine::DestroyImmediate(mInput);
        mInput = engine::GameObject::Create("Input");
        mMux = mInput->AddComponent<Mux>();
        mSource = mInput->AddComponent<SourceProbe>();
        // An earlier case may have left the state disabled, and a disabled state receives no
        // input.
        mState->SetEnabled(true);
        mState->Reset();
        mState->flaps = mState->airbrake = 0;
        mState->gear = mState->hook = false;
        mMux->SetState(mState);
    }
    void Frame(const Action& act) {
        // The captured reference to act is good for this use because the frame runs before the
        // function returns.
        mSource->mAct = [&] { act(*mMux, *mState); };
        mRuntime.Frame(1.0f / 60);
    }

    engine::Runtime mRuntime;
    AircraftState* mState = engine::GameObject::Create("Aircraft")->AddComponent<AircraftState>();
    engine::GameObject* mInput = nullptr;
    Mux* mMux = nullptr;
    SourceProbe* mSource = nullptr;
};

TEST_F(MultiplexerTable, SumsClampsAndPersistence) {
    const Action none = [](Mux&, AircraftState&) {};
    // Three results to trace. Ailerons 0.8 + 0.6 = 1.4 clamp to 1 before coordination, so the
    // rudder gets 0.15, not 0.21. Throttle 0.5 rises by 0.2 a frame to 0.7, 0.9 and then 1.1, held
    // at 1, where it stays without input. With the brake cut-off, a throttle of 0.8 becomes 0 and
    // is still 0 in the next frame, after the brakes are released.
    const Case cases[] = {
        {"two sticks sum and clamp to 1",
         none,
         {[](Mux& m, AircraftState&) { m.SetAileron(0.8f), m.SetAileron(0.6f); }},
         {.aileron = 1}},
        {"auto-coordination adds 0.15 rudder per clamped aileron",
         [](Mux& m, AircraftState&) { m.mAutoCoordinate = true; },
         {[](Mux& m, AircraftState&) { m.SetAileron(0.8f), m.SetAileron(0.6f); }},
         {.aileron = 1, .rudder = 0.15f}},
        {"per-frame sums clear after the copy",
         none,
         {[](Mux& m, AircraftState&) {
              m.SetElevator(0.5f), m.SetRudder(-2), m.SetFlaps(0.4f), m.SetAirbrake(3), m.FirePrimary(),
                  m.CycleWeapon();
          },
          none},
         {}},
        {"the sums of one frame, clamped",
         none,
         {[](Mux& m, AircraftState&) {
             // Each sum is clamped to its own range: rudder -2 becomes -1 and airbrake 3 becomes
             // 1, while 0.5, 0.4 and 0.05 pass unchanged.
             m.SetElevator(0.5f), m.SetRudder(-2), m.SetFlaps(0.4f), m.SetAirbrake(3), m.FirePrimary(),
                 m.CycleWeapon(), m.SetWheelBrakes(0.05f);
         }},
         {.rudder = -1,
          .elevator = 0.5f,
          .wheelBrakes = 0.05f,
          .flaps = 0.4f,
          .airbrake = 1,
          .fire = true,
          .cycle = true}},
        {"relative throttle accumulates and stops at 1",
         [](Mux& m, AircraftState&) { m.SetThrottle(0.5f); },
         {[](Mux& m, AircraftState&) { m.IncThrottle(0.2f); },
          [](Mux& m, AircraftState&) { m.IncThrottle(0.2f); },
          [](Mux& m, AircraftState&) { m.IncThrottle(0.2f); }, none},
         {.throttle = 1},
         {0.7f, 0.9f, 1.0f, 1.0f}},
        {"relative throttle down stops at 0",
         [](Mux& m, AircraftState&) { m.SetThrottle(0.1f); },
         {[](Mux& m, AircraftState&) { m.DecThrottle(0.3f); }},
         {.throttle = 0}},
        {"brake cut-off loses the throttle setting",
         [](Mux& m, AircraftState&) { m.SetThrottle(0.8f); },
         {[](Mux& m, AircraftState&) { m.SetWheelBrakes(1), m.IncThrottle(0.1f); }, none},
         {.throttle = 0},
         {0, 0}},
        {"brakes without cut-off keep the throttle",
         [](Mux& m, AircraftState&) { m.mCutThrottleOnBrake = false, m.SetThrottle(0.8f); },
         {[](Mux& m, AircraftState&) { m.SetWheelBrakes(1); }},
         {.throttle = 0.8f, .wheelBrakes = 1}},
        {"alternate request toggles within a frame",
         none,
         {[](Mux& m, AircraftState&) { m.FireAlt(), m.FireAlt(); }},
         {}},
        {"one alternate request", none, {[](Mux& m, AircraftState&) { m.FireAlt(); }}, {.alt = true}},
        {"gear and hook persist until changed",
         none,
         {[](Mux& m, AircraftState&) { m.Gear(true), m.Hook(true); }, none, none},
         {.gear = true, .hook = true}},
        {"NaN inputs become 0",
         [](Mux& m, AircraftState&) { m.SetThrottle(0.5f); },
         {[](Mux& m, AircraftState&) {
             // The NaN increment also wipes the 0.5 set before: the throttle ends at 0, not at its
             // last good value.
             m.SetAileron(kNaN), m.SetElevator(kNaN), m.SetRudder(kNaN), m.SetFlaps(kNaN),
                 m.SetAirbrake(kNaN), m.SetWheelBrakes(kNaN), m.IncThrottle(kNaN);
         }},
         {}},
        {"absolute NaN throttle becomes 0", [](Mux& m, AircraftState&) { m.SetThrottle(kNaN); }, {none}, {}},
        {"disabled state keeps its values while the sources add",
         [](Mux&, AircraftState& s) { s.aileron = 0.3f, s.elevator = -0.7f, s.throttle = 0.4f; },
         {[](Mux& m, AircraftState& s) {
              // Disabling happens in Update, before the late copy of the same frame, so the values
              // written by the setup are not overwritten. What the sources add meanwhile is
              // dropped, as the next case shows after re-enabling.
              s.SetEnabled(false), m.SetAileron(1), m.SetElevator(1), m.IncThrottle(0.5f);
          },
          [](Mux& m, AircraftState&) { m.SetAileron(1), m.FirePrimary(); }},
         {.aileron = 0.3f, .elevator = -0.7f, .throttle = 0.4f}},
        {"after re-enabling only the current frame counts",
         none,
         {[](Mux& m, AircraftState& s) { s.SetEnabled(false), m.SetAileron(1), m.IncThrottle(0.5f); },
          [](Mux& m, AircraftState& s) { s.SetEnabled(true), m.SetElevator(0.25f); }},
         {.elevator = 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshInput();
        c.setup(*mMux, *mState);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            Frame(c.frames[i]);
            if (i < c.throttlePerFrame.size()) {
                EXPECT_FLOAT_EQ(mState->throttle, c.throttlePerFrame[i]) << "frame " << i;
            }
        }
        ExpectState(*mState, c.end);
    }
}

}  // namespace
