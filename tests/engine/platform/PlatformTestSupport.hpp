#pragma once
// PlatformTest: a runtime, a fresh files directory and saved-game folder per test, and the
// platform stand-ins reset before and after. Frames run at 1/60 s of real time (the frame clock),
// so scripted delays are counted in frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Device.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/PlatformSettings.hpp"
#include "tests/engine/support/EngineTest.hpp"

class PlatformTest : public EngineTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;  // real seconds per frame

    PlatformTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("nimbo-platform-") + info->test_suite_name() + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        // A folder of this run's own (named after the test, made unique): test runs of other
        // checkouts may run the same test at the same time.
        std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a folder for " << name;
        mDir = pattern;
        engine::Platform::ResetForTests();
        engine::Device::OverrideFilesDirectory((mDir / "files").string());
        engine::PlatformSettings::Current().savedGamesFolder = (mDir / "saves").string();
    }
    void TearDown() override {
        engine::Platform::ResetForTests();
        engine::Device::ResetOverrides();
        std::error_code ec;
        std::filesystem::remove_all(mDir, ec);
        EngineTest::TearDown();
    }

    // Runs frames until done() holds or maxFrames have run; whether it holds.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i)
            mRuntime.Frame(kFrame);
        return done();
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            mRuntime.Frame(kFrame);
    }

    std::filesystem::path mDir;  // this test's own folder
    engine::Runtime mRuntime;
};
