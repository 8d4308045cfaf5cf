// The input controllers fed the way the game feeds them: scripted touches through the UI event
// system, scripted tilt and controller axes through engine::Input, and the casual levelling aid;
// each checked at the aircraft's control state after the multiplexer's late copy.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "flight/aircraft/AircraftAutoLevel.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/aircraft/FlightModel2.hpp"
#include "flight/input/AircraftControllerAccelerometer.hpp"
#include "flight/input/AircraftControllerJoystick.hpp"
#include "flight/input/AircraftControllerScreen.hpp"
#include "flight/input/InputSettings.hpp"
#include "flight/input/VirtualJoystick.hpp"
#include "flight/input/VirtualJoystick2.hpp"
#include "flight/input/VirtualJoystickManager.hpp"
#include "framework/messages/Messages.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Tests turn frame counts into time with this step: 30 calls of Frame() are half a second, 60 are
// a whole one.
constexpr float kDt = 1.0f / 60;

// An aircraft state bound to the scene's multiplexer, scripted input, and a frame stepper.
class InputControllerTest : public FrameworkTest {
protected:
    // The input source, the settings provider and the two static stick values are shared by the
    // whole process, so each test starts by resetting them. A stick value left over from an
    // earlier test would otherwise steer this test's aircraft.
    void SetUp() override {
        engine::Input::SetSource(&mScript);
        InputSettings::SetProvider(nullptr);
        AircraftControllerScreen::gStick1X = 0;
        AircraftControllerScreen::gStick1Y = 0;
        mState = GameObject::Create("Aircraft")->AddComponent<AircraftState>();
        mInput = GameObject::Create("Input");
        mMux = mInput->AddComponent<AircraftInputMultiplexer>();
        // Binds the multiplexer to the state it writes to. Without this link nothing the
        // controllers feed in would reach mState.
        mMux->SetState(mState);
    }
    void TearDown() override {
        // mScript is a member of this fixture and dies with it, so the global source pointer must
        // be dropped first. The same goes for a provider: a test may install a lambda that refers
        // to its own local variables.
        engine::Input::SetSource(nullptr);
        InputSettings::SetProvider(nullptr);
        FrameworkTest::TearDown();
    }
    // One frame; the state as the multiplexer left it.
    const AircraftState& Frame() {
        // The returned reference is the live state, not a snapshot. Names such as s0 and rim in
        // the tests below all refer to the same object, so each one has to be checked before the
        // next call of Frame().
        mRuntime.Frame(kDt);
        return *mState;
    }
    AircraftControllerScreen* AddScreenController() {
        auto* screen = mInput->AddComponent<AircraftControllerScreen>();
        // The controller gets its multiplexer here and not by lookup. The test for a missing
        // multiplexer therefore adds the component itself and skips this helper.
        screen->inputMultiplexer = mMux;
        return screen;
    }

    engine::Runtime mRuntime;
    engine::ScriptedInput mScript;
    // These three pointers only refer to objects created through GameObject::Create and
    // AddComponent; the fixture never deletes them.
    AircraftState* mState = nullptr;
    GameObject* mInput = nullptr;
    AircraftInputMultiplexer* mMux = nullptr;
};

// ---- touch sticks ----

// The HUD's touch area on an overlay canvas: a full-screen image taking the pointer events, a stick
// base (256 x 256) under it and the knob under the base.
class TouchStickTest : public InputControllerTest {
protected:
    void SetUp() override {
        InputControllerTest::SetUp();
        mEvents = GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        // Anchors at opposite corners with a zero size delta stretch the area over its whole
        // parent, so a touch at any screen position used below lands on it.
        mArea = Rect(canvas, "TouchArea", {0, 0}, {0, 0}, {1, 1});
        mArea->AddComponent<engine::Image>();
        // The nesting matters: the base moves with the touch and carries the knob along, so the
        // knob's local position is its offset from the base.
        mBase = Rect(mArea, "StickBase", {256, 256});
        mKnob = Rect(mBase, "StickHead", {64, 64});
    }
    // With the default anchors, both at the parent's centre, size is the real width and height.
    // With stretched anchors it is only the difference from the parent's size.
    GameObject* Rect(GameObject* parent, const std::string& name, Vector2 size,
                     Vector2 anchorMin = {0.5f, 0.5f}, Vector2 anchorMax = {0.5f, 0.5f}) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->sizeDelta = size;
        return go;
    }
    // The floating stick on the touch area, wired before the area wakes (as a loaded scene is).
    VirtualJoystick2* AddStick() {
        mArea->SetActive(false);
        auto* stick = mArea->AddComponent<VirtualJoystick2>();
        stick->mStickHead = mKnob;
        stick->mStickArea = mBase;
        stick->mSendToAircraft = true;
        mArea->SetActive(true);
        return stick;
    }
    // Measured from the stick base, the knob's parent, so (0, 128) means the top of the rim
    // wherever the finger first came down.
    Vector3 KnobLocal() const { return mKnob->GetTransform()->GetLocalPosition(); }

    engine::EventSystem* mEvents = nullptr;
    GameObject* mArea = nullptr;
    GameObject* mBase = nullptr;
    GameObject* mKnob = nullptr;
};

// One gesture is checked at several points on its way: the knob's position, the stick's value, the
// shared static values and finally the aircraft state.
TEST_F(TouchStickTest, ScriptedFingerDrivesTheFloatingStickAndTheScreenController) {
    VirtualJoystick2* stick = AddStick();
    AddScreenController();
    EXPECT_FALSE(mBase->ActiveSelf()) << "the base stays hidden until touched";

    const Vector2 down{400, 300};
    const float diag = 64 / std::sqrt(2.0f);  // half the radius at 45 degrees
    // The five waits split the gesture into six steps, and each Frame() below plays exactly one of
    // them. A step added here needs its own Frame() at the same place further down, or every later
    // check looks at the wrong moment.
    mScript.TouchDown(0, down)
        .Wait()
        .TouchMove(0, {400, 320})  // past the drag threshold
        .Wait()
        .TouchMove(0, {400, 300 + 128})  // the rim, straight up
        .Wait()
        .TouchMove(0, {400, 300 + 400})  // far beyond the rim
        .Wait()
        .TouchMove(0, {400 + diag, 300 + diag})
        .Wait()
        .TouchUp(0);

    const AircraftState& s0 = Frame();
    EXPECT_TRUE(mBase->ActiveSelf());
    // The base jumps to the point of first contact, so the finger starts at the stick's centre and
    // the value is zero, however far from the screen's centre the touch is.
    const Vector3 basePos = mBase->GetTransform()->GetPosition();
    EXPECT_FLOAT_EQ(basePos.x, down.x);
    EXPECT_FLOAT_EQ(basePos.y, down.y);
    EXPECT_FLOAT_EQ(stick->Value().SqrMagnitude(), 0);
    EXPECT_FLOAT_EQ(s0.elevator, 0);

    Frame();  // 20 px up: a small value
    // The offset is taken as a share of the 128 px radius and squared with its sign kept: 20 / 128
    // is about 0.156, which squares to about 0.024.
    EXPECT_NEAR(stick->Value().y, -(20.0f / 128) * (20.0f / 128), 1e-6f);

    const AircraftState& rim = Frame();
    EXPECT_FLOAT_EQ(stick->Value().x, 0);
    EXPECT_FLOAT_EQ(stick->Value().y, -1) << "pushing up reads nose down by default";
    // At full deflection the vector has length 1, so scaling it by its squared length changes
    // nothing and the state gets the full -1.
    EXPECT_FLOAT_EQ(rim.elevator, -1);
    EXPECT_FLOAT_EQ(rim.aileron, 0);

    const AircraftState& beyond = Frame();
    // The finger is 400 px above the base's centre, but the offset is cut to the radius of 128
    // before the knob is placed and the value is worked out.
    EXPECT_FLOAT_EQ(KnobLocal().x, 0);
    EXPECT_FLOAT_EQ(KnobLocal().y, 128) << "the knob stays on the rim";
    EXPECT_FLOAT_EQ(stick->Value().y, -1);
    EXPECT_FLOAT_EQ(beyond.elevator, -1);

    // 0.3536 per axis before squaring, about 0.125 after; the knob sits on whole pixels (45, 45),
    // and the screen controller scales the vector by its squared length (about 0.031).
    const AircraftState& half = Frame();
    EXPECT_FLOAT_EQ(KnobLocal().x, 45);
    EXPECT_FLOAT_EQ(KnobLocal().y, 45);
    // The tolerance covers both the exact offset and the whole-pixel one: 45.25 / 128 squares to
    // 0.125, while 45 / 128 squares to about 0.1236.
    EXPECT_NEAR(stick->Value().x, 0.125f, 0.002f);
    EXPECT_NEAR(stick->Value().y, -0.125f, 0.002f);
    EXPECT_NEAR(half.aileron, 0.0039f, 0.0002f);
    EXPECT_NEAR(half.elevator, -0.0039f, 0.0002f);

    const AircraftState& up = Frame();
    EXPECT_FALSE(mBase->ActiveSelf());
    EXPECT_FLOAT_EQ(stick->Value().SqrMagnitude(), 0);
    // The static values outlive the touch, so lifting the finger has to write zeros into them.
    // Otherwise the screen controller would go on steering with the last deflection.
    EXPECT_FLOAT_EQ(AircraftControllerScreen::gStick1X, 0);
    EXPECT_FLOAT_EQ(AircraftControllerScreen::gStick1Y, 0);
    EXPECT_FLOAT_EQ(up.aileron, 0);
    EXPECT_FLOAT_EQ(up.elevator, 0);
}

// This test calls the event system directly instead of scripting touches, so the stick's value can
// be read right after each pointer call, with no frame in between.
TEST_F(TouchStickTest, SettingsSizeAndInvertTheStickAndARadiusOfZeroIsRefused) {
    VirtualJoystick2* stick = AddStick();
    Frame();
    InputSettings settings;
    settings.stickRadius = 64;
    settings.invertPitch = true;
    stick->ApplySettings(settings);
    EXPECT_FLOAT_EQ(stick->Radius(), 64);
    // The base is resized to the stick's diameter, twice the radius: 64 gives 128 by 128.
    const Vector2 size = mBase->GetComponent<engine::RectTransform>()->sizeDelta;
    EXPECT_FLOAT_EQ(size.x, 128);
    EXPECT_FLOAT_EQ(size.y, 128);

    mEvents->PointerDown(0, {600, 300});
    mEvents->PointerMove(0, {600, 300 + 64});
    EXPECT_FLOAT_EQ(stick->Value().y, 1) << "inverted pitch: pushing up raises the nose";

    {
        // The capture lives only in this block, so the warning it finds must come from the refused
        // call.
        engine::LogCapture log;
        settings.stickRadius = 0;
        stick->ApplySettings(settings);
        EXPECT_TRUE(log.Contains("refused", engine::LogLevel::Warning));
    }
    EXPECT_FLOAT_EQ(stick->Radius(), 64);
    // Proves the old radius is still used in the calculation and not just reported: 32 / 64 is
    // 0.5, squared 0.25, and positive because pitch is still inverted.
    mEvents->PointerMove(0, {600, 300 + 32});
    EXPECT_FLOAT_EQ(stick->Value().y, 0.25f);

    // A radius of 0 written straight into the field (editor data) reads as a centred stick.
    stick->mRadius = 0;
    // Dividing the offset by a zero radius would give infinity or NaN, and that could travel on
    // into the control state. The stick has to catch the case itself, since writing the field
    // bypasses the check in ApplySettings.
    mEvents->PointerMove(0, {600, 300 + 50});
    EXPECT_TRUE(std::isfinite(stick->Value().x) && std::isfinite(stick->Value().y));
    EXPECT_FLOAT_EQ(stick->Value().SqrMagnitude(), 0);
    mEvents->PointerUp(0, {600, 350});
}

// Here the manager on the touch area takes the pointer events and shows, places and hides the
// stick's group. The base and knob made by SetUp play no part; the test builds its own pair.
TEST_F(TouchStickTest, OlderStickFollowsItsManagerWithoutSquaring) {
    AddScreenController();
    GameObject* group = Rect(mArea, "StickGroup", {256, 256});
    GameObject* knob = Rect(group, "Stick", {64, 64});
    auto* stick = knob->AddComponent<VirtualJoystick>();
    stick->mSendToAircraft = true;
    auto* manager = mArea->AddComponent<VirtualJoystickManager>();
    manager->mVirtualJoystick = stick;
    manager->mVirtualJoystickGroup = group;
    manager->Clear();
    Frame();
    EXPECT_FALSE(group->ActiveSelf());

    mEvents->PointerDown(0, {300, 200});
    EXPECT_TRUE(group->ActiveSelf());
    EXPECT_FLOAT_EQ(group->GetTransform()->GetPosition().x, 300);
    // The group is 256 wide, so the radius is 128 and 64 px to the side reads 0.5. The screen
    // controller then scales by the squared length: 0.5 * 0.25 = 0.125.
    mEvents->PointerMove(0, {300 + 64, 200});
    EXPECT_FLOAT_EQ(stick->Value().x, 0.5f) << "half the radius reads 0.5: no squaring";
    const AircraftState& s = Frame();
    EXPECT_FLOAT_EQ(s.aileron, 0.125f) << "the screen controller's cube";

    // Moves from the side to straight above and past the rim. The sideways part must vanish
    // completely, and the upward part is cut to length 1 with the same nose-down sign as the
    // floating stick.
    mEvents->PointerMove(0, {300, 200 + 300});
    EXPECT_FLOAT_EQ(stick->Value().x, 0);
    EXPECT_FLOAT_EQ(stick->Value().y, -1);

    mEvents->PointerUp(0, {300, 500});
    EXPECT_FALSE(group->ActiveSelf());
    EXPECT_FLOAT_EQ(stick->Value().SqrMagnitude(), 0);
    // The knob must be back at the centre although its group is hidden by now, so that the next
    // touch doesn't start with a deflected stick.
    EXPECT_FLOAT_EQ(knob->GetTransform()->GetLocalPosition().y, 0);
    EXPECT_FLOAT_EQ(AircraftControllerScreen::gStick1Y, 0);
}

// ---- on-screen buttons ----

TEST_F(InputControllerTest, ScreenButtonsAddTheirHeldStateEveryFrame) {
    AircraftControllerScreen* screen = AddScreenController();
    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<void(const AircraftState&)> check;
    };
    const Case cases[] = {
        {"left rudder alone", [&] { screen->SetRudderLeft(true); },
         [](const AircraftState& s) { EXPECT_FLOAT_EQ(s.rudder, -1); }},
        {"both rudder buttons cancel", [&] { screen->SetRudderRight(true); },
         [](const AircraftState& s) { EXPECT_FLOAT_EQ(s.rudder, 0); }},
        {"right rudder alone", [&] { screen->SetRudderLeft(false); },
         [](const AircraftState& s) { EXPECT_FLOAT_EQ(s.rudder, 1); }},
        {"a rudder step adds once on top", [&] { screen->SetRudder(-0.25f); },
         [](const AircraftState& s) { EXPECT_FLOAT_EQ(s.rudder, 0.75f); }},
        {"fire, flaps and half brakes held",
         [&] {
             screen->SetFirePrimary(true);
             screen->SetFlaps(true);
             screen->SetWheelBrakes(0.05f);
         },
         [](const AircraftState& s) {
             EXPECT_TRUE(s.primaryFireRequest);
             EXPECT_FLOAT_EQ(s.flaps, 1);
             EXPECT_FLOAT_EQ(s.wheelBrakes, 0.05f);
         }},
        {"held across frames", [] {},
         [](const AircraftState& s) {
             EXPECT_TRUE(s.primaryFireRequest);
             // Back to 1 after the 0.75 of the rudder step: the step was used up in a single
             // frame, while the held right button counts again in each one.
             EXPECT_FLOAT_EQ(s.rudder, 1);
         }},
        {"Reset releases everything", [&] { screen->Reset(); },
         [](const AircraftState& s) {
             EXPECT_FALSE(s.primaryFireRequest);
             EXPECT_FLOAT_EQ(s.rudder, 0);
             EXPECT_FLOAT_EQ(s.flaps, 0);
             EXPECT_FLOAT_EQ(s.wheelBrakes, 0);
         }},
        {"throttle slider, gear and hook are absolute",
         [&] {
             screen->SetThrottle(1.5f);
             screen->SetGear(true);
             screen->SetHook(true);
         },
         [&](const AircraftState& s) {
             // The setting keeps the raw 1.5; the limit of 1 shows only in the aircraft state.
             EXPECT_FLOAT_EQ(screen->mThrottleSetting, 1.5f);
             EXPECT_FLOAT_EQ(s.throttle, 1);
             EXPECT_TRUE(s.gear);
             EXPECT_TRUE(s.hook);
         }},
        {"full brakes close the throttle", [&] { screen->SetWheelBrakes(true); },
         [](const AircraftState& s) {
             EXPECT_FLOAT_EQ(s.wheelBrakes, 1);
             // The slider was pushed to 1.5 in the row before, and the full brake still wins over
             // it.
             EXPECT_FLOAT_EQ(s.throttle, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        c.check(Frame());
    }
}

TEST_F(InputControllerTest, ScreenControllerWithoutMultiplexerIsQuiet) {
    auto* screen = mInput->AddComponent<AircraftControllerScreen>();
    // The capture covers two setter calls and two frames, each a chance to complain about the
    // missing multiplexer, yet only one warning may appear in total.
    engine::LogCapture log;
    screen->SetThrottle(1);
    screen->SetRudderLeft(true);
    Frame();
    Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << "logged once";
    EXPECT_FLOAT_EQ(mState->throttle, 0);
    EXPECT_FLOAT_EQ(mState->rudder, 0);
}

// ---- tilt ----

// Acceleration of a device tilted to `pitch` quarter turns (0 flat face up) with roll reading x.
Vector3 Tilt(float x, float pitch) {
    // Turns the quarter turns into radians. Pitch 0 gives (x, 0, -1) and pitch 1 gives (x, 1, 0).
    // The roll reading x is passed through without normalising, so a row can ask for more than 1.
    const float a = pitch * AircraftControllerAccelerometer::DEG90;
    return {x, std::sin(a), -std::cos(a)};
}

class TiltControllerTest : public InputControllerTest {
protected:
    AircraftControllerAccelerometer* AddTilt(
        const std::function<void(AircraftControllerAccelerometer&)>& setup = {}) {
        auto* tilt = mInput->AddComponent<AircraftControllerAccelerometer>();
        tilt->inputMultiplexer = mMux;
        // Runs before the first frame, so the changed fields are in place when the controller
        // takes its neutral pitch and its first sample.
        if (setup) setup(*tilt);
        return tilt;
    }
};

TEST_F(TiltControllerTest, DeadZoneGainAndClampFollowTheRawTilt) {
    AddTilt();  // dead zones 0.1, gains 1, no squaring, no smoothing
    struct Case {
        const char* name;
        Vector3 accel;
        float aileron, elevator;
    };
    // What lies beyond the dead zone is stretched back to the full range: (0.55 - 0.1) / 0.9 =
    // 0.5. A reading of 1.2 gives about 1.22 and is cut to 1, and exactly 0.1 still counts as
    // inside.
    const Case cases[] = {
        {"inside the dead zone", Tilt(0.1f, 0), 0, 0},
        {"0.55 reads 0.5", Tilt(0.55f, 0), 0.5f, 0},
        {"left keeps its sign", Tilt(-0.55f, 0), -0.5f, 0},
        {"1.2 clamps to 1", Tilt(1.2f, 0), 1, 0},
        {"tilting back 0.55 lowers the elevator by 0.5", Tilt(0, 0.55f), 0, -0.5f},
        {"tilting forward past the zone raises it", Tilt(0, -0.55f), 0, 0.5f},
    };
    // The tilt held in the first frame becomes the neutral pitch, so a flat frame has to come
    // before the table. Otherwise the first row's tilt would set the zero point.
    mScript.Tilt({0, 0, -1});
    Frame();  // starts flat: neutral pitch 0
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mScript.Tilt(c.accel);
        const AircraftState& s = Frame();
        EXPECT_NEAR(s.aileron, c.aileron, 1e-5f);
        EXPECT_NEAR(s.elevator, c.elevator, 1e-5f);
    }
}

TEST_F(TiltControllerTest, StartAndRecalibrateMakeTheHeldTiltNeutral) {
    // With the pitch dead zone off, the difference from neutral can be read directly: 0.6 - 0.4
    // gives -0.2. The default zone of 0.1 would turn it into about -0.11.
    AircraftControllerAccelerometer* tilt = AddTilt([](auto& t) { t.mYDeadZone = 0; });
    mScript.Tilt(Tilt(0, 0.4f));
    EXPECT_NEAR(Frame().elevator, 0, 1e-5f) << "held at 0.4 when it starts: neutral";
    mScript.Tilt(Tilt(0, 0.6f));
    EXPECT_NEAR(Frame().elevator, -0.2f, 1e-5f);
    // The device is still held at 0.6, so the same tilt that read -0.2 a frame ago must now read
    // 0.
    tilt->Recalibrate();
    EXPECT_NEAR(Frame().elevator, 0, 1e-5f);
    EXPECT_NEAR(tilt->GetRawStick().y, 0, 1e-5f);
}

// The average divides by the full sample count from the start, and samples not yet written count
// as zero. With five samples and full tilt, frame one reads 1 / 5 = 0.2 and frame five reads 1. A
// count of 50 is cut to 10, so each frame adds 0.1.
TEST_F(TiltControllerTest, SmoothingAveragesWithUnwrittenSamplesAndIsClampedToTheBuffer) {
    struct Case {
        const char* name;
        int smoothFrames;
        std::vector<float> ailerons;  // per frame, full tilt held from the start
    };
    const Case cases[] = {
        {"five samples ramp in over five frames", 5, {0.2f, 0.4f, 0.6f, 0.8f, 1, 1}},
        {"no smoothing", 0, {1, 1}},
        {"fifty counts as the ten stored samples",
         50,
         {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh controller, so its samples start out unwritten. The roll dead zone
        // is off to keep the ramp free of any other scaling.
        AircraftControllerAccelerometer* tilt = AddTilt([&](auto& t) {
            t.mSmoothFrames = c.smoothFrames;
            t.mXDeadZone = 0;
        });
        mScript.Tilt({1, 0, -1});
        for (size_t i = 0; i < c.ailerons.size(); ++i)
            EXPECT_NEAR(Frame().aileron, c.ailerons[i], 1e-5f) << "frame " << i;
        // Removed at once, because a controller left alive would keep feeding the same multiplexer
        // during the next row.
        engine::DestroyImmediate(tilt);
    }
}

TEST_F(TiltControllerTest, SensitivitySetsTheGainsFromTheirRanges) {
    AircraftControllerAccelerometer* tilt = AddTilt([](auto& t) {
        t.mXSensRange = {0.5f, 2.5f};
        t.mSquareX = true;
    });
    InputSettings settings;
    // The sensitivity picks a point in the gain range: 0.5 + 0.25 * (2.5 - 0.5) = 1.
    settings.tiltSensitivityX = 0.25f;  // gain 1
    settings.tiltDeadZoneX = 0.2f;
    tilt->ApplySettings(settings);
    EXPECT_FLOAT_EQ(tilt->mXScale, 1);
    EXPECT_FLOAT_EQ(tilt->mXDeadZone, 0.2f);
    mScript.Tilt(Tilt(-0.6f, 0));
    EXPECT_NEAR(Frame().aileron, -0.25f, 1e-5f) << "(0.6 - 0.2) / 0.8 = 0.5, squared with its sign";
    tilt->SetSensitivity(1, 0);
    // The order of steps shows in the result: 0.5 * 2.5 = 1.25 is cut to 1 and then squared to 1.
    // Squaring first would give 0.25 * 2.5 = 0.625.
    EXPECT_NEAR(Frame().aileron, -1, 1e-5f) << "gain 2.5 saturates before the square";
    // A zone of 1 leaves no range to stretch, and the usual division by 1 minus the zone would
    // divide by zero.
    EXPECT_FLOAT_EQ(AircraftControllerAccelerometer::ApplyDeadZone(0.9f, 1), 0) << "a full zone reads 0";
}

// ---- game controller ----

class PadControllerTest : public InputControllerTest {
protected:
    void SetUp() override {
        InputControllerTest::SetUp();
        // The controller's names in the axis table (values come straight from the script).
        for (const char* name :
             {"DPX2", "DPY2", "RT3", "LT3", "RT2", "LT2", "Y2", "A", "B", "LB", "RB", "RSClick2"}) {
            engine::InputAxis axis;
            axis.name = name;
            engine::Input::AddAxis(axis);
        }
        mPad = mInput->AddComponent<AircraftControllerJoystick>();
        mPad->inputMultiplexer = mMux;
    }
    AircraftControllerJoystick* mPad = nullptr;
};

TEST_F(PadControllerTest, TriggersMoveTheThrottleOnePerSecondAndStopAtTheEnds) {
    // Holding the closing trigger at idle must not build up a debt. If it did, these ten frames
    // would take about 0.17 off the half throttle expected after the next 30.
    mScript.Axis("LT3", 1);
    for (int i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ(Frame().throttle, 0) << "idle stays idle";
    mScript.Axis("LT3", 0).Axis("RT3", 1);
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_NEAR(mState->throttle, 0.5f, 1e-5f) << "half a second of full trigger";
    // The last frame's step alone: a full trigger moves the throttle by one unit per second, so by
    // kDt per frame.
    EXPECT_NEAR(mPad->mCurDeltaThrottle, kDt, 1e-7f);
    mScript.Axis("RT3", 0).ButtonDown("RT2").ButtonDown("LT2");
    EXPECT_NEAR(Frame().throttle, 0.5f, 1e-5f) << "both trigger buttons cancel";
    mScript.ButtonUp("LT2");
    // A full second on the remaining button would take 0.5 to 1.5, so the throttle must stop at 1.
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_FLOAT_EQ(mState->throttle, 1);
}

// Script input stays as set until changed, so each row starts with the buttons and axes of the
// rows before it. That is how the fourth row tests held buttons by pressing only one new one.
TEST_F(PadControllerTest, StickButtonsAndBumpers) {
    struct Case {
        const char* name;
        std::function<void(engine::ScriptedInput&)> script;
        std::function<void(const AircraftState&)> check;
    };
    const Case cases[] = {
        {"stick: cubic response, forward lowers the nose",
         [](auto& in) { in.Axis("Horizontal", 0.5f).Axis("Vertical", 0); },
         [](const AircraftState& s) {
             // The response is the cube of the deflection: 0.5 * 0.5 * 0.5 = 0.125.
             EXPECT_FLOAT_EQ(s.aileron, 0.125f);
             EXPECT_FLOAT_EQ(s.elevator, 0);
         }},
        {"stick forward", [](auto& in) { in.Axis("Horizontal", 0).Axis("Vertical", 1); },
         [](const AircraftState& s) { EXPECT_FLOAT_EQ(s.elevator, -1); }},
        {"brake, fire, first frame of cycle, left bumper",
         [](auto& in) {
             in.Axis("Vertical", 0).ButtonDown("Y2").ButtonDown("A").ButtonDown("B").ButtonDown("LB");
         },
         [](const AircraftState& s) {
             EXPECT_FLOAT_EQ(s.wheelBrakes, 1);
             EXPECT_TRUE(s.primaryFireRequest);
             EXPECT_TRUE(s.cycleWeaponRequest);
             EXPECT_FLOAT_EQ(s.rudder, -1);
         }},
        {"held cycle button does not repeat; both bumpers cancel", [](auto& in) { in.ButtonDown("RB"); },
         [](const AircraftState& s) {
             // The cycle request fires only in the frame the button goes down, while the fire
             // request checked next lasts as long as its button is held.
             EXPECT_FALSE(s.cycleWeaponRequest);
             EXPECT_TRUE(s.primaryFireRequest);
             EXPECT_FLOAT_EQ(s.rudder, 0);
         }},
        {"D-pad left holds the flaps down",
         [](auto& in) {
             // Lets go of all the buttons from the rows above first, so that neither they nor the
             // bumpers' rudder can affect the flap check.
             in.ButtonUp("Y2").ButtonUp("A").ButtonUp("B").ButtonUp("LB").ButtonUp("RB").Axis("DPX2", -1);
         },
         [](const AircraftState& s) {
             EXPECT_FLOAT_EQ(s.flaps, 1);
             EXPECT_FLOAT_EQ(s.rudder, 0);
         }},
        {"D-pad right adds nothing", [](auto& in) { in.Axis("DPX2", 1); },
         [](const AircraftState& s) { EXPECT_FLOAT_EQ(s.flaps, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.script(mScript);
        c.check(Frame());
    }
}

TEST_F(PadControllerTest, DpadTogglesGearAndHookOncePerPress) {
    // Each call sets the axis and plays one frame, so every expectation below is also a step in
    // the sequence. Adding, dropping or reordering one changes the toggles after it.
    const auto gearAfter = [&](float dpy) {
        mScript.Axis("DPY2", dpy);
        return Frame().gear;
    };
    EXPECT_TRUE(gearAfter(-1));
    EXPECT_TRUE(gearAfter(-1)) << "held: no second toggle";
    // Counts as letting go although the axis isn't centred: the gear stays as it is, but the next
    // full press may toggle it again.
    EXPECT_TRUE(gearAfter(-0.4f)) << "inside 0.5: released";
    EXPECT_FALSE(gearAfter(-1));
    EXPECT_FALSE(gearAfter(0));
    EXPECT_FALSE(mState->hook);
    mScript.Axis("DPY2", 1);
    EXPECT_TRUE(Frame().hook);
    EXPECT_TRUE(Frame().hook);
    mScript.Axis("DPY2", 0);
    Frame();
    mScript.Axis("DPY2", 1);
    EXPECT_FALSE(Frame().hook);
    // Gear and hook share one axis with opposite signs; the two hook presses must have left the
    // gear alone, just as the gear presses left the hook.
    EXPECT_FALSE(mState->gear);
}

int gCamPress = 0;
int gCamRelease = 0;
void OnCamPress(const engine::Message&) {
    ++gCamPress;
}
void OnCamRelease(const engine::Message&) {
    ++gCamRelease;
}

TEST_F(PadControllerTest, RightStickClickHoldsTheLookBackCamera) {
    // The handlers are plain functions and can only count into globals, so both counters are
    // cleared before any message can arrive.
    gCamPress = gCamRelease = 0;
    MsgCameraPress::Add(&OnCamPress);
    MsgCameraRelease::Add(&OnCamRelease);
    // The button goes down in the first frame and up in the fourth. The two frames between must
    // send no further message: one press and one release for the whole hold.
    mScript.ButtonDown("RSClick2").Wait(3).ButtonUp("RSClick2");
    Frame();
    EXPECT_TRUE(mPad->mLookBackCam);
    EXPECT_EQ(gCamPress, 1);
    Frame();
    Frame();
    EXPECT_EQ(gCamPress, 1);
    EXPECT_EQ(gCamRelease, 0);
    Frame();
    EXPECT_FALSE(mPad->mLookBackCam);
    EXPECT_EQ(gCamRelease, 1);
}

TEST_F(PadControllerTest, UnboundMultiplexerGetsNothing) {
    // No state is set on this multiplexer, so there is no aircraft to look at and the checks read
    // its own fields instead.
    auto* loose = GameObject::Create("Loose")->AddComponent<AircraftInputMultiplexer>();
    mPad->inputMultiplexer = loose;
    mScript.Axis("Horizontal", 1).Axis("RT3", 1).ButtonDown("A").Axis("DPY2", -1);
    Frame();
    EXPECT_FLOAT_EQ(loose->mAileron, 0);
    EXPECT_FLOAT_EQ(loose->mThrottleRel, 0);
    EXPECT_FALSE(loose->mPrimaryFireRequest);
    EXPECT_FALSE(loose->mGear);
    EXPECT_FLOAT_EQ(mPad->GetRawStick().x, 1) << "the axes are still read";
}

// ---- casual levelling ----

TEST_F(InputControllerTest, AutoLevelOnlyInCasualAndProportionalUpTo45Degrees) {
    auto* aircraft = GameObject::Create("Plane")->AddComponent<FlightModel2>();
    auto* level = mInput->AddComponent<AircraftAutoLevel>();
    // The levelling aid feeds the same multiplexer as the player's controls, which is why the two
    // can be added together at the end of the test.
    level->input = mMux;
    level->rollFactor = 0.5f;
    level->pitchFactor = 0.5f;
    bool casual = true;
    // The lambda refers to casual and doesn't copy it, so changing the variable in the loop
    // changes what the provider hands out from then on.
    InputSettings::SetProvider([&] {
        InputSettings s;
        s.casualMode = casual;
        return s;
    });
    constexpr float kDeg = engine::Mathf::Deg2Rad;
    struct Case {
        const char* name;
        bool casual, hasAircraft;
        float rollDeg, pitchDeg;
        float aileron, elevator;
    };
    // The correction is the angle over 45 degrees, cut to 1, times the factor, and it works
    // against the bank: 30 / 45 * 0.5 = 1/3, so a right bank gives -1/3. At 60 degrees the share
    // is cut to 1, leaving 0.5.
    const Case cases[] = {
        {"30 degrees right bank", true, true, 30, 0, -1.0f / 3, 0},
        {"60 degrees saturates", true, true, 60, 0, -0.5f, 0},
        {"within a degree", true, true, 0.9f, -0.9f, 0, 0},
        {"nose 30 degrees down", true, true, 0, 30, 0, 1.0f / 3},
        {"left bank and nose up", true, true, -45, -90, 0.5f, -0.5f},
        {"not casual", false, true, 30, 30, 0, 0},
        {"no aircraft yet", true, false, 30, 30, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        casual = c.casual;
        level->SetAircraft(c.hasAircraft ? aircraft : nullptr);
        // The rows are in degrees, but the flight model's angles are in radians.
        aircraft->bRoll = c.rollDeg * kDeg;
        aircraft->bPitch = c.pitchDeg * kDeg;
        const AircraftState& s = Frame();
        EXPECT_NEAR(s.aileron, c.aileron, 1e-5f);
        EXPECT_NEAR(s.elevator, c.elevator, 1e-5f);
    }
    // The player's own input adds to the correction.
    casual = true;
    // The last row of the table unbound the aircraft, so it has to be set again.
    level->SetAircraft(aircraft);
    aircraft->bRoll = 30 * kDeg;
    aircraft->bPitch = 0;
    mMux->SetAileron(1);
    EXPECT_NEAR(Frame().aileron, 1 - 1.0f / 3, 1e-5f);
}

}  // namespace
