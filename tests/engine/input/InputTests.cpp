// Input as the game reads it, fed by a scripted source through the runtime's input hook: edges
// that last one frame, touch phases across frames, tap counts, axis smoothing on the real clock,
// analog dead zones, the axis table file, and the hook's life with its runtime.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "tests/engine/support/EngineTest.hpp"
#include "tests/engine/support/TempFolder.hpp"

using namespace engine;

namespace {

constexpr float kDt = 0.1f;  // frame length of every test, seconds

class InputTest : public EngineTest {
protected:
    void SetUp() override {
        Input::SetAxes(DefaultInputAxes());
        Input::SetSource(&in);
    }

    Runtime rt;
    ScriptedInput in;
};

std::string Flags(bool held, bool down, bool up) {
    return std::string(held ? "H" : "-") + (down ? "D" : "-") + (up ? "U" : "-");
}

}  // namespace

TEST_F(InputTest, DownAndUpLastExactlyOneFrame) {
    // Space held for frames 1-3; Return tapped at frame 5 (down 5, up 6); mouse 0 held 1-2;
    // the directly held button "Boost" held 2-3.
    in.At(1).KeyDown(KeyCode::Space).MouseDown(0);
    in.At(2).ButtonDown("Boost");
    in.At(3).MouseUp(0);
    in.At(4).KeyUp(KeyCode::Space).ButtonUp("Boost");
    in.At(5).Tap(KeyCode::Return);
    struct Row {
        std::string key, fire1, mouse, boost, submit;
    };
    const std::vector<Row> expected = {
        {"---", "---", "---", "---", "---"},  // frame 0
        {"HD-", "HD-", "HD-", "---", "---"},  // 1: Space and the mouse go down; Fire1 is both
        {"H--", "H--", "H--", "HD-", "---"},  // 2
        {"H--", "H--", "--U", "H--", "---"},  // 3: the mouse lifts, Space keeps Fire1 held
        {"--U", "--U", "---", "--U", "---"},  // 4
        {"---", "---", "---", "---", "HD-"},  // 5: Return down
        {"---", "---", "---", "---", "--U"},  // 6: and up
        {"---", "---", "---", "---", "---"},  // 7
    };
    for (size_t f = 0; f < expected.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        rt.Frame(kDt);
        EXPECT_EQ(Flags(Input::GetKey(KeyCode::Space), Input::GetKeyDown(KeyCode::Space),
                        Input::GetKeyUp(KeyCode::Space)),
                  expected[f].key);
        EXPECT_EQ(
            Flags(Input::GetButton("Fire1"), Input::GetButtonDown("Fire1"), Input::GetButtonUp("Fire1")),
            expected[f].fire1);
        EXPECT_EQ(Flags(Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0)),
                  expected[f].mouse);
        EXPECT_EQ(
            Flags(Input::GetButton("Boost"), Input::GetButtonDown("Boost"), Input::GetButtonUp("Boost")),
            expected[f].boost);
        EXPECT_EQ(
            Flags(Input::GetButton("Submit"), Input::GetButtonDown("Submit"), Input::GetButtonUp("Submit")),
            expected[f].submit);
        // Mouse0 as a key code is the same button.
        EXPECT_EQ(Input::GetKey(KeyCode::Mouse0), Input::GetMouseButton(0));
    }
}

TEST_F(InputTest, TouchPhasesFollowTheFingersAcrossFrames) {
    in.At(0).TouchDown(0, {100, 100});
    in.At(1).TouchDown(1, {300, 50});
    in.At(2).TouchMove(0, {110, 95});
    in.At(3).TouchUp(0).TouchCancel(1);
    in.At(5).TouchDown(2, {10, 10}).TouchUp(2);  // down and up between two polls

    struct Seen {
        int finger;
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    };
    const std::vector<std::vector<Seen>> expected = {
        {{0, TouchPhase::Began, {100, 100}, {0, 0}}},
        {{0, TouchPhase::Stationary, {100, 100}, {0, 0}}, {1, TouchPhase::Began, {300, 50}, {0, 0}}},
        {{0, TouchPhase::Moved, {110, 95}, {10, -5}}, {1, TouchPhase::Stationary, {300, 50}, {0, 0}}},
        {{0, TouchPhase::Ended, {110, 95}, {0, 0}}, {1, TouchPhase::Canceled, {300, 50}, {0, 0}}},
        {},
        {{2, TouchPhase::Began, {10, 10}, {0, 0}}},  // a touch shorter than a frame still begins ...
        {{2, TouchPhase::Ended, {10, 10}, {0, 0}}},  // ... and ends in the next frame
        {},
    };
    for (size_t f = 0; f < expected.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        rt.Frame(kDt);
        ASSERT_EQ(Input::TouchCount(), static_cast<int>(expected[f].size()));
        for (size_t i = 0; i < expected[f].size(); ++i) {
            const Touch t = Input::GetTouch(static_cast<int>(i));
            EXPECT_EQ(t.fingerId, expected[f][i].finger);
            EXPECT_EQ(t.phase, expected[f][i].phase);
            EXPECT_EQ(t.position, expected[f][i].position);
            EXPECT_EQ(t.deltaPosition, expected[f][i].delta);
        }
    }
    LogCapture log;
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // out of range: a default touch, logged
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(InputTest, TapCountGrowsForQuickNearbyTaps) {
    struct Case {
        const char* name;
        int gapFrames;   // frames between the first touch's end and the second's begin (0.1 s each)
        Vector2 second;  // where the second touch lands (the first is at 100, 100)
        int tapCount;    // expected for the second touch
    };
    const Case cases[] = {
        {"quick and near", 2, {110, 100}, 2},
        {"at the time limit", 3, {100, 100}, 2},
        {"too late", 4, {100, 100}, 1},
        {"too far", 1, {200, 100}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime local;
        ScriptedInput s;
        Input::Reset();
        Input::SetSource(&s);
        s.At(0).TouchDown(0, {100, 100}).At(1).TouchUp(0);  // ends in frame 1
        s.At(1 + c.gapFrames).TouchDown(0, c.second);
        local.RunFrames(2 + c.gapFrames, kDt);
        ASSERT_EQ(Input::TouchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
        EXPECT_EQ(Input::GetTouch(0).tapCount, c.tapCount);
    }
}

TEST_F(InputTest, SingleTouchModeIgnoresOtherFingersUntilTheyLift) {
    Input::SetMultiTouchEnabled(false);
    in.At(0).TouchDown(0, {1, 1}).TouchDown(1, {2, 2});
    in.At(1).TouchUp(0);
    in.At(3).TouchUp(1);
    in.At(4).TouchDown(1, {5, 5});
    const std::vector<std::vector<int>> fingers = {{0}, {0}, {}, {}, {1}};
    for (size_t f = 0; f < fingers.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        rt.Frame(kDt);
        ASSERT_EQ(Input::TouchCount(), static_cast<int>(fingers[f].size()));
        for (size_t i = 0; i < fingers[f].size(); ++i)
            EXPECT_EQ(Input::GetTouch(static_cast<int>(i)).fingerId, fingers[f][i]);
    }
}

TEST_F(InputTest, KeyAxisRisesWithSensitivityFallsWithGravityAndSnaps) {
    InputAxis a;
    a.name = "Steer";
    a.negativeButton = KeyCode::LeftArrow;
    a.positiveButton = KeyCode::RightArrow;
    a.sensitivity = 3;  // 0.3 per 0.1 s frame
    a.gravity = 2;      // 0.2 per frame
    a.snap = true;
    Input::SetAxes({a});
    Time::SetTimeScale(0);  // the world is paused: axes run on the real clock anyway
    in.At(0).KeyDown(KeyCode::RightArrow);
    in.At(5).KeyUp(KeyCode::RightArrow);
    in.At(7).KeyDown(KeyCode::LeftArrow);
    const float value[] = {0.3f, 0.6f, 0.9f, 1.0f, 1.0f, 0.8f, 0.6f, -0.3f, -0.6f};
    const float raw[] = {1, 1, 1, 1, 1, 0, 0, -1, -1};
    for (size_t f = 0; f < std::size(value); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        rt.Frame(kDt);
        EXPECT_NEAR(Input::GetAxis("Steer"), value[f], 1e-5f);
        EXPECT_EQ(Input::GetAxisRaw("Steer"), raw[f]);
    }
}

TEST_F(InputTest, AnalogAxesUseDeadZoneAndTheStrongestEntryWins) {
    // Horizontal: keys (sensitivity 3) and controller axis 0 (dead zone 0.19, sensitivity 1).
    struct Case {
        const char* name;
        float stick;    // controller axis 0
        bool right;     // RightArrow held (one frame: key value 0.3)
        float axis;     // expected GetAxis
        float axisRaw;  // expected GetAxisRaw
    };
    const Case cases[] = {
        {"inside the dead zone", 0.1f, false, 0, 0},
        {"rescaled past the dead zone", 0.595f, false, 0.5f, 0.5f},
        {"full deflection", -1.0f, false, -1, -1},
        {"key smaller than the stick", 0.595f, true, 0.5f, 1},
        {"key larger than a small stick", 0.1f, true, 0.3f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime local;
        ScriptedInput s;
        Input::Reset();
        Input::SetAxes(DefaultInputAxes());
        Input::SetSource(&s);
        s.JoystickAxis(0, c.stick);
        if (c.right) s.KeyDown(KeyCode::RightArrow);
        local.Frame(kDt);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.axis, 1e-5f);
        EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), c.axisRaw, 1e-5f);
    }
    // A virtual stick sets the named axis directly: read as given, smoothing bypassed. (Each row's
    // runtime took its source with it; the fixture's runtime gets its own back.)
    Input::SetSource(&in);
    in.Axis("Vertical", -0.25f).Tilt({0.5f, 0, -0.8f}).MouseMove({640, 360});
    rt.Frame(kDt);
    EXPECT_EQ(Input::GetAxis("Vertical"), -0.25f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), -0.25f);
    EXPECT_EQ(Input::Acceleration(), Vector3(0.5f, 0, -0.8f));
    EXPECT_EQ(Input::MousePosition(), Vector3(640, 360, 0));
    LogCapture log;
    EXPECT_EQ(Input::GetAxis("NoSuchAxis"), 0.0f);
    EXPECT_FALSE(Input::GetButton("NoSuchAxis"));
    EXPECT_EQ(Input::GetAxis("NoSuchAxis"), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);  // once per name and kind
}

TEST_F(InputTest, AxisTableLoadsFromContentAndReportsBadEntries) {
    {
        LogCapture log;
        ASSERT_TRUE(Input::LoadAxes(std::string(NIMBO_CONTENT_DIR) + "/input/axes.json"));
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
        std::vector<std::string> names;
        for (const InputAxis& a : Input::Axes())
            names.push_back(a.name);
        for (const char* want : {"Horizontal", "Vertical", "Submit", "Cancel", "Fire1"})
            EXPECT_NE(std::find(names.begin(), names.end(), want), names.end()) << want;
    }
    // The device back key is Escape, and "Cancel" answers it.
    in.At(0).KeyDown(KeyCode::Escape);
    rt.Frame(kDt);
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));

    const TempFolder folder;
    const std::filesystem::path file = folder.Dir() / "nimbo_input_axes_test.json";
    {
        std::ofstream out(file);
        out << R"({"axes": [{"name": "Thrust", "positiveButton": "Shiftt", "gravity": "fast", "wobble": 1},
                            {"positiveButton": "Q"}]})";
    }
    LogCapture log;
    ASSERT_TRUE(Input::LoadAxes(file.string()));
    EXPECT_TRUE(log.Contains("axes[0].positiveButton: unknown key \"Shiftt\""));
    EXPECT_TRUE(log.Contains("axes[0].gravity: expected a number"));
    EXPECT_TRUE(log.Contains("axes[0].wobble: unknown key"));
    EXPECT_TRUE(log.Contains("axes[1].name: missing"));
    ASSERT_EQ(Input::Axes().size(), 1u);
    EXPECT_EQ(Input::Axes()[0].gravity, InputAxis{}.gravity);  // the bad value kept its default
    EXPECT_FALSE(Input::LoadAxes(file.string() + ".missing"));
    EXPECT_EQ(Input::Axes().size(), 1u);  // unchanged
    std::filesystem::remove(file);
}

TEST(InputHookTest, HookLivesWithItsRuntimeAndDropsTheSource) {
    Input::Reset();
    ScriptedInput s;
    s.KeyDown(KeyCode::A);
    {
        Runtime rt;
        Input::SetSource(&s);  // installs the hook on the current runtime
        rt.Frame(kDt);
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
        EXPECT_EQ(s.PollCount(), 1);
    }
    // The runtime is gone: its source is dropped and the frame state cleared.
    EXPECT_EQ(Input::Source(), nullptr);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    Runtime next;
    EXPECT_FALSE(Input::GetKey(KeyCode::A));  // first use installs on this runtime
    Input::SetSource(&s);
    next.Frame(kDt);
    next.Frame(kDt);
    EXPECT_EQ(s.PollCount(), 3);  // polled once per frame, never twice
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    Input::Reset();
}
