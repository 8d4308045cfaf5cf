// The engine clocks' inputs: settings and frame deltas that are not finite (or, for lengths of
// time, not above 0) are refused and leave the clocks working; real time comes from the installed
// wall clock, restarted by each new runtime.
#include "engine/core/Time.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

#include "engine/base/Log.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/WallClock.hpp"
#include "tests/engine/support/CoreTestSupport.hpp"

namespace engine::coretest {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kFrame = 0.25f;  // frame length, seconds; sums exactly in binary

class TimeTest : public CoreTest {};

struct InputCase {
    const char* name;
    std::function<void()> apply;  // the input given to the clocks
    bool refused;                 // a warning is logged and nothing changes
    float scale;                  // expected time scale afterwards
    float cap;                    // expected maximum delta afterwards, seconds
    float fixed;                  // expected physics step afterwards, seconds
};

TEST_F(TimeTest, SettingsThatAreNotFiniteOrNotAboveZeroAreRefused) {
    const float kCap = 1.0f / 3.0f;
    const InputCase cases[] = {
        {"scale NaN", [] { Time::SetTimeScale(kNaN); }, true, 1, kCap, 0.02f},
        {"scale infinite", [] { Time::SetTimeScale(kInf); }, true, 1, kCap, 0.02f},
        {"scale negative reads 0", [] { Time::SetTimeScale(-2); }, false, 0, kCap, 0.02f},
        {"scale half", [] { Time::SetTimeScale(0.5f); }, false, 0.5f, kCap, 0.02f},
        {"cap NaN", [] { Time::SetMaximumDeltaTime(kNaN); }, true, 1, kCap, 0.02f},
        {"cap infinite", [] { Time::SetMaximumDeltaTime(kInf); }, true, 1, kCap, 0.02f},
        {"cap zero", [] { Time::SetMaximumDeltaTime(0); }, true, 1, kCap, 0.02f},
        {"cap negative", [] { Time::SetMaximumDeltaTime(-0.1f); }, true, 1, kCap, 0.02f},
        {"cap tenth", [] { Time::SetMaximumDeltaTime(0.1f); }, false, 1, 0.1f, 0.02f},
        {"step NaN", [] { Time::SetFixedDeltaTime(kNaN); }, true, 1, kCap, 0.02f},
        {"step minus infinity", [] { Time::SetFixedDeltaTime(-kInf); }, true, 1, kCap, 0.02f},
        {"step zero", [] { Time::SetFixedDeltaTime(0); }, true, 1, kCap, 0.02f},
        {"step hundredth", [] { Time::SetFixedDeltaTime(0.01f); }, false, 1, kCap, 0.01f},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime local;  // fresh clocks per row
        LogCapture log;
        c.apply();
        EXPECT_EQ(log.Count(LogLevel::Warning), c.refused ? 1u : 0u);
        EXPECT_EQ(Time::TimeScale(), c.scale);
        EXPECT_EQ(Time::MaximumDeltaTime(), c.cap);
        EXPECT_EQ(Time::FixedDeltaTime(), c.fixed);
        // The clocks stay finite and never run backwards.
        local.RunFrames(2, 0.5f);
        EXPECT_EQ(Time::DeltaTime(), std::min(0.5f, c.cap) * c.scale);
        EXPECT_GE(Time::TimeSinceStart(), 0.0);
        EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 1.0);
    }
}

TEST_F(TimeTest, AFrameDeltaThatIsNotFiniteCountsAsZero) {
    runtime.Frame(kFrame);
    for (float bad : {kNaN, kInf, -kInf}) {
        LogCapture log;
        runtime.Frame(bad);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_EQ(Time::UnscaledDeltaTime(), 0.0f);
        EXPECT_EQ(Time::DeltaTime(), 0.0f);
    }
    EXPECT_EQ(Time::FrameCount(), 4);
    EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), kFrame);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), kFrame);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), kFrame);
}

// Waits one second of scaled time, then notes that it resumed.
class TimedWaiter : public Component {
public:
    void Start() override { StartCoroutine(Wait()); }
    Routine Wait() {
        co_await WaitForSeconds{1.0f};
        resumed = true;
    }
    bool resumed = false;  // the wait is over
};

TEST_F(TimeTest, ARefusedScaleLeavesTimedWaitsAndDelayedDestroysOnTime) {
    GameObject* doomed = GameObject::Create("Doomed");
    Ref<GameObject> doomedRef(doomed);
    auto* waiter = GameObject::Create("Waiter")->AddComponent<TimedWaiter>();
    runtime.Frame(kFrame);  // the wait begins at 0.25 s of scaled time
    Destroy(doomed, 1.0f);  // due at 1.25 s
    {
        LogCapture quiet;
        Time::SetTimeScale(kNaN);
    }
    runtime.RunFrames(3, kFrame);  // 1 s
    EXPECT_TRUE(doomedRef);
    EXPECT_FALSE(waiter->resumed);
    runtime.Frame(kFrame);  // 1.25 s
    EXPECT_FALSE(doomedRef);
    EXPECT_TRUE(waiter->resumed);
}

// A wall clock that reads what the test sets.
class ScriptedClock : public WallClock {
public:
    void Restart() override {
        ++restarts;
        now = 0;
    }
    double Tick(double) override { return now; }
    double now = 0;    // seconds the next reading gives
    int restarts = 0;  // Restart calls so far
};

// Waits half a second of real time, then notes that it resumed.
class RealtimeWaiter : public Component {
public:
    void Start() override { StartCoroutine(Wait()); }
    Routine Wait() {
        co_await WaitForSecondsRealtime{0.5f};
        resumed = true;
    }
    bool resumed = false;  // the wait is over
};

TEST_F(TimeTest, RealTimeComesFromTheInstalledWallClock) {
    auto clock = std::make_shared<ScriptedClock>();
    Time::SetWallClock(clock);
    {
        Runtime run;  // a new runtime restarts the clock
        EXPECT_EQ(clock->restarts, 1);
        auto* waiter = GameObject::Create("Waiter")->AddComponent<RealtimeWaiter>();
        clock->now = 0.25;
        run.Frame(0);  // frames of no length: real time still moves with the clock
        EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 0.25);
        EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 0.0);
        EXPECT_FALSE(waiter->resumed);
        clock->now = 0.75;
        run.Frame(0);
        EXPECT_TRUE(waiter->resumed);
        clock->now = 0.5;  // a clock that steps back does not take real time back
        run.Frame(0);
        EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 0.75);
    }
    Time::SetWallClock(nullptr);  // back to the frame clock
    Runtime run;
    run.RunFrames(3, kFrame);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 3 * kFrame);
}

}  // namespace
}  // namespace engine::coretest
