// The headless runner: a start-up scene runs until it asks to quit, and bad options fail. (The
// default scene, the range flight, has its own test.)
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Game.hpp"
#include "engine/base/Log.hpp"

TEST(GameRunTest, CoreDemoSceneRunsAndQuits) {
    engine::LogCapture log;
    nimbo::GameOptions options;
    EXPECT_EQ(options.scene, "RangeFlight") << "the main job flies the range";
    options.scene = "Bootup";
    options.dataDir = (std::filesystem::temp_directory_path() / "nimbo-gamerun-test").string();
    options.frames = 0;  // until the scene asks to quit
    ASSERT_EQ(nimbo::RunGame(options), 0);
    EXPECT_TRUE(log.Contains("CoreDemo: heard CORE_DEMO_PING"));
    EXPECT_TRUE(log.Contains("from pool 'DemoPool'"));
    EXPECT_TRUE(log.Contains("returned it to the pool (1 free)"));
    EXPECT_TRUE(log.Contains("heard 1 message(s)"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST(GameRunTest, BadOptionsAndMissingSceneFail) {
    engine::LogCapture log;
    nimbo::GameOptions missing;
    missing.scene = "NoSuchScene";
    EXPECT_EQ(nimbo::RunGame(missing), 1);
    nimbo::GameOptions badLevel;
    badLevel.logLevel = "loud";
    EXPECT_EQ(nimbo::RunGame(badLevel), 2);
    nimbo::GameOptions badFps;
    badFps.fps = 0;
    EXPECT_EQ(nimbo::RunGame(badFps), 2);
}
