#include "framework/core/ZennTime.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "framework/core/TweenClock.hpp"

namespace {

// Reads the clocks in its own Update and counts physics steps, as a flight model would.
class ClockReader : public engine::Component {
public:
    void Update() override {
        gameDelta = ZennTime::deltaGameTime;
        engineDelta = engine::Time::DeltaTime();
    }
    void FixedUpdate() override { ++fixedSteps; }

    float gameDelta = -1;    // ZennTime::deltaGameTime seen in the last Update, seconds
    float engineDelta = -1;  // engine frame delta seen in the last Update, seconds
    int fixedSteps = 0;      // physics steps seen so far
};

class ZennTimeTest : public ::testing::Test {
protected:
    void SetUp() override { engine::MessageDispatcher::Instance().Clear(); }

    ZennTime* MakeClock(const std::string& name = "Clock") {
        return engine::GameObject::Create(name)->AddComponent<ZennTime>();
    }

    engine::Runtime rt;
};

TEST_F(ZennTimeTest, CreationResetsEveryClockValue) {
    ZennTime::deltaGameTime = 5;
    ZennTime::deltaUiTime = 5;
    ZennTime::timeScaleGame = 0;
    ZennTime::timeScaleUi = 3;
    ZennTime::elapsedGameTime = 100;
    ZennTime::elapsedUiTime = 100;
    ZennTime* clock = MakeClock();
    EXPECT_TRUE(clock->RunsClocks());
    EXPECT_EQ(ZennTime::deltaGameTime, 0.0f);
    EXPECT_EQ(ZennTime::deltaUiTime, 0.0f);
    EXPECT_EQ(ZennTime::timeScaleGame, 1.0f);
    EXPECT_EQ(ZennTime::timeScaleUi, 1.0f);
    EXPECT_EQ(ZennTime::elapsedGameTime, 0.0f);
    EXPECT_EQ(ZennTime::elapsedUiTime, 0.0f);
}

struct StepCase {
    const char* name;
    float maxDelta;    // engine maximum frame delta, seconds
    float scaleGame;   // timeScaleGame written before the frames
    float scaleUi;     // timeScaleUi written before the frames
    float frameDelta;  // unscaled frame delta handed to the runtime, seconds
    float game;        // expected deltaGameTime, seconds
    float ui;          // expected deltaUiTime, seconds
};

TEST_F(ZennTimeTest, ScalesAndCapsEachClock) {
    const float kMax = 1.0f / 3.0f;
    const StepCase cases[] = {
        {"long frame gives the cap on both clocks", kMax, 1, 1, 1.0f, kMax, kMax},
        {"cap follows the engine setting", 0.05f, 1, 1, 0.2f, 0.05f, 0.05f},
        {"negative frame delta gives zero", kMax, 1, 1, -0.5f, 0, 0},
        {"half game scale", kMax, 0.5f, 1, 0.02f, 0.01f, 0.02f},
        {"paused world, UI runs on", kMax, 0, 1, 0.02f, 0, 0.02f},
        {"scaled-up UI is capped on its own", kMax, 1, 4, 0.25f, 0.25f, kMax},
        {"negative scale has no lower cap", kMax, -1, 1, 0.1f, -0.1f, 0.1f},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime local;  // fresh engine time and a fresh clock per row
        engine::Time::SetMaximumDeltaTime(c.maxDelta);
        engine::GameObject::Create("Clock")->AddComponent<ZennTime>();
        ZennTime::timeScaleGame = c.scaleGame;
        ZennTime::timeScaleUi = c.scaleUi;
        local.Frame(c.frameDelta);
        local.Frame(c.frameDelta);
        EXPECT_NEAR(ZennTime::deltaGameTime, c.game, 1e-6f);
        EXPECT_NEAR(ZennTime::deltaUiTime, c.ui, 1e-6f);
        EXPECT_NEAR(ZennTime::elapsedGameTime, 2 * c.game, 1e-6f);
        EXPECT_NEAR(ZennTime::elapsedUiTime, 2 * c.ui, 1e-6f);
        EXPECT_EQ(TweenClock::GetTimeScale(), c.scaleUi);
        EXPECT_EQ(engine::Time::TimeScale(), c.scaleGame < 0 ? 0.0f : c.scaleGame);  // the engine clamps at 0
    }
}

TEST_F(ZennTimeTest, PauseStopsEngineDeltaAndPhysicsFromTheNextFrame) {
    // The reader is created first, so it would run first without the clock's execution order.
    auto* reader = engine::GameObject::Create("Reader")->AddComponent<ClockReader>();
    MakeClock();
    const float dt = 0.02f;  // one physics step per frame at scale 1

    rt.Frame(dt);
    EXPECT_FLOAT_EQ(reader->gameDelta, dt);  // the clock stepped before its reader
    EXPECT_FLOAT_EQ(reader->engineDelta, dt);
    EXPECT_EQ(reader->fixedSteps, 1);

    ZennTime::PauseGameTime();
    rt.Frame(dt);  // the clock pauses now; the engine still runs this frame at the old scale
    EXPECT_EQ(reader->gameDelta, 0.0f);
    EXPECT_FLOAT_EQ(ZennTime::deltaUiTime, dt);
    EXPECT_FLOAT_EQ(reader->engineDelta, dt);
    EXPECT_EQ(reader->fixedSteps, 2);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

    rt.Frame(dt);  // now the engine's delta and the physics steps stop too
    EXPECT_EQ(reader->engineDelta, 0.0f);
    EXPECT_EQ(reader->fixedSteps, 2);
    EXPECT_FLOAT_EQ(ZennTime::elapsedGameTime, dt);
    EXPECT_FLOAT_EQ(ZennTime::elapsedUiTime, 3 * dt);
    EXPECT_EQ(TweenClock::GetTimeScale(), 1.0f);  // tweens keep running

    ZennTime::ResumeGameTime();
    rt.Frame(dt);
    EXPECT_FLOAT_EQ(reader->gameDelta, dt);
    EXPECT_EQ(reader->engineDelta, 0.0f);
    rt.Frame(dt);
    EXPECT_FLOAT_EQ(reader->engineDelta, dt);
    EXPECT_EQ(reader->fixedSteps, 3);
}

TEST_F(ZennTimeTest, OverridesReplaceScalesWrittenByTheGame) {
    ZennTime* clock = MakeClock();
    clock->mUseOverrides = true;
    clock->mDbgTimeScaleGame = 0.25f;
    clock->mDbgTimeScaleUi = 2.0f;
    ZennTime::timeScaleGame = 1;  // as the game controller would
    rt.Frame(0.1f);
    EXPECT_EQ(ZennTime::timeScaleGame, 0.25f);
    EXPECT_EQ(ZennTime::timeScaleUi, 2.0f);
    EXPECT_FLOAT_EQ(ZennTime::deltaGameTime, 0.025f);
    EXPECT_FLOAT_EQ(ZennTime::deltaUiTime, 0.2f);

    clock->mUseOverrides = false;
    ZennTime::timeScaleGame = 1;
    rt.Frame(0.1f);
    EXPECT_FLOAT_EQ(ZennTime::deltaGameTime, 0.1f);
}

TEST_F(ZennTimeTest, DeltaTimeGivesTheUiClockOnlyForUi) {
    MakeClock();
    ZennTime::timeScaleGame = 0.5f;
    rt.Frame(0.1f);
    EXPECT_FLOAT_EQ(ZennTime::DeltaTime(ZennTime::TimeMode::UI), 0.1f);
    EXPECT_FLOAT_EQ(ZennTime::DeltaTime(ZennTime::TimeMode::GAME_WORLD), 0.05f);
    EXPECT_FLOAT_EQ(ZennTime::DeltaTime(static_cast<ZennTime::TimeMode>(7)), 0.05f);
}

TEST_F(ZennTimeTest, SecondClockNeitherStepsTwiceNorResetsAPause) {
    ZennTime* first = MakeClock("First");
    rt.Frame(0.1f);
    ZennTime::PauseGameTime();
    rt.Frame(0.1f);
    ASSERT_FLOAT_EQ(ZennTime::elapsedGameTime, 0.1f);
    ASSERT_FLOAT_EQ(ZennTime::elapsedUiTime, 0.2f);

    ZennTime* second = nullptr;
    {
        engine::LogCapture log;
        second = MakeClock("Second");
        EXPECT_TRUE(log.Contains("stays idle", engine::LogLevel::Warning));
    }
    EXPECT_TRUE(first->RunsClocks());
    EXPECT_FALSE(second->RunsClocks());
    EXPECT_EQ(ZennTime::timeScaleGame, 0.0f);  // the pause holds
    EXPECT_FLOAT_EQ(ZennTime::elapsedUiTime, 0.2f);

    rt.Frame(0.1f);
    EXPECT_FLOAT_EQ(ZennTime::deltaUiTime, 0.1f);
    EXPECT_FLOAT_EQ(ZennTime::elapsedUiTime, 0.3f);  // stepped once, not twice

    // When the running clock goes, the idle one carries on without a reset.
    engine::DestroyImmediate(first->GetGameObject());
    rt.Frame(0.1f);
    EXPECT_TRUE(second->RunsClocks());
    EXPECT_FLOAT_EQ(ZennTime::elapsedUiTime, 0.4f);
    EXPECT_FLOAT_EQ(ZennTime::elapsedGameTime, 0.1f);
    EXPECT_EQ(ZennTime::timeScaleGame, 0.0f);
}

TEST_F(ZennTimeTest, AnotherClockTakesOverFromOneThatStopsRunning) {
    struct Case {
        const char* name;
        void (*stop)(ZennTime*);  // how the running clock stops
    };
    const Case cases[] = {
        {"deactivated", [](ZennTime* c) { c->GetGameObject()->SetActive(false); }},
        {"disabled", [](ZennTime* c) { c->SetEnabled(false); }},
        {"destroyed", [](ZennTime* c) { engine::DestroyImmediate(c->GetGameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime local;
        engine::LogCapture quiet;  // the second clock's "stays idle"
        ZennTime* first = MakeClock("First");
        ZennTime* second = MakeClock("Second");
        auto* reader = engine::GameObject::Create("Reader")->AddComponent<ClockReader>();
        local.Frame(0.1f);
        engine::Ref<ZennTime> alive = first;  // reads none once the clock is destroyed
        c.stop(first);
        local.Frame(0.1f);
        EXPECT_TRUE(second->RunsClocks());
        EXPECT_FLOAT_EQ(ZennTime::elapsedGameTime, 0.2f) << "no frame is lost and none counted twice";
        // Pausing still reaches the game delta at once and the engine from the next frame on.
        ZennTime::PauseGameTime();
        local.Frame(0.1f);
        EXPECT_EQ(reader->gameDelta, 0.0f);
        local.Frame(0.1f);
        EXPECT_EQ(reader->engineDelta, 0.0f);
        EXPECT_FLOAT_EQ(ZennTime::elapsedUiTime, 0.4f);
        if (alive) {
            // Back on, the first stays idle while the second runs: the clocks step once a frame.
            first->GetGameObject()->SetActive(true);
            first->SetEnabled(true);
            local.Frame(0.1f);
            EXPECT_FALSE(first->RunsClocks());
            EXPECT_FLOAT_EQ(ZennTime::elapsedUiTime, 0.5f);
        }
    }
}

TEST_F(ZennTimeTest, ScalesThatAreNotFiniteAreRefused) {
    ZennTime* clock = MakeClock();
    ZennTime::timeScaleGame = 0.5f;
    rt.Frame(0.1f);
    engine::LogCapture log;
    ZennTime::timeScaleGame = std::numeric_limits<float>::quiet_NaN();
    ZennTime::timeScaleUi = std::numeric_limits<float>::infinity();
    rt.Frame(0.1f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_EQ(ZennTime::timeScaleGame, 0.5f);
    EXPECT_EQ(ZennTime::timeScaleUi, 1.0f);
    EXPECT_FLOAT_EQ(ZennTime::elapsedGameTime, 0.1f);
    EXPECT_FLOAT_EQ(ZennTime::elapsedUiTime, 0.2f);
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    EXPECT_EQ(TweenClock::GetTimeScale(), 1.0f);

    // An override read from content is refused the same way.
    clock->mUseOverrides = true;
    clock->mDbgTimeScaleGame = std::numeric_limits<float>::quiet_NaN();
    clock->mDbgTimeScaleUi = 2;
    rt.Frame(0.1f);
    EXPECT_EQ(ZennTime::timeScaleGame, 0.5f);
    EXPECT_EQ(ZennTime::timeScaleUi, 2.0f);
    EXPECT_FLOAT_EQ(ZennTime::elapsedGameTime, 0.15f);
}

TEST_F(ZennTimeTest, TheWorldIsPausedByTheRunningClocksGameScaleElseByTheEngines) {
    engine::Time::SetTimeScale(0);
    EXPECT_TRUE(ZennTime::WorldPaused()) << "no clock: the engine's scale";
    engine::Time::SetTimeScale(1);
    EXPECT_FALSE(ZennTime::WorldPaused());

    MakeClock();
    ZennTime::PauseGameTime();
    EXPECT_TRUE(ZennTime::WorldPaused()) << "at once, before the engine follows";
    rt.Frame(0.1f);
    ZennTime::ResumeGameTime();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(ZennTime::WorldPaused()) << "resuming: the engine follows in the next frame";
}

}  // namespace
