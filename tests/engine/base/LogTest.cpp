// The log: listeners see every line in the order they were added, the console threshold parses from
// its names, a capture keeps lines off the console while it lives and restores the level after, and
// lines written from several threads at once all arrive whole.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.hpp"

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(Log, ParsesEveryLevelNameAndRefusesOthers) {
    const std::pair<const char*, LogLevel> kNames[] = {{"debug", LogLevel::Debug},
                                                       {"info", LogLevel::Info},
                                                       {"warning", LogLevel::Warning},
                                                       {"error", LogLevel::Error},
                                                       {"none", LogLevel::None}};
    for (auto [name, level] : kNames) {
        LogLevel out = LogLevel::Info;
        EXPECT_TRUE(Log::ParseLevel(name, out)) << name;
        EXPECT_EQ(out, level) << name;
    }
    for (const char* bad : {"", "Warning", "warn", "error "}) {
        LogLevel out = LogLevel::Debug;
        EXPECT_FALSE(Log::ParseLevel(bad, out)) << bad;
        EXPECT_EQ(out, LogLevel::Debug) << "left unchanged on '" << bad << "'";
    }
}

TEST(Log, ListenersSeeEveryLevelInOrderAndMayRemoveThemselves) {
    std::vector<std::string> heard;
    int second = 0;
    const int first = Log::AddListener([&](const engine::LogEntry& e) { heard.push_back("1:" + e.text); });
    second = Log::AddListener([&](const engine::LogEntry& e) {
        heard.push_back("2:" + e.text);
        Log::RemoveListener(second);  // removing itself inside the call is safe
    });
    {
        LogCapture quiet;  // keeps the lines off the console
        Log::Debug("a");
        Log::Error("b");
    }
    Log::RemoveListener(first);
    EXPECT_EQ(heard, (std::vector<std::string>{"1:a", "2:a", "1:b"}));
}

TEST(Log, CaptureCountsByLevelAndRestoresTheConsoleLevel) {
    Log::SetConsoleLevel(LogLevel::Warning);
    {
        LogCapture log;
        EXPECT_EQ(Log::ConsoleLevel(), LogLevel::None);
        Log::Info("loaded 'Range'");
        Log::Warning("missing 'Sun'");
        Log::Error("bad field 'mSpeed'");
        EXPECT_EQ(log.Entries().size(), 3u);
        EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
        EXPECT_TRUE(log.Contains("'Sun'", LogLevel::Warning));
        EXPECT_FALSE(log.Contains("'Range'", LogLevel::Warning)) << "below the asked level";
        log.Clear();
        EXPECT_EQ(log.Count(LogLevel::Debug), 0u);
    }
    EXPECT_EQ(Log::ConsoleLevel(), LogLevel::Warning);
    Log::SetConsoleLevel(LogLevel::Info);
}

}  // namespace

TEST(Log, LinesFromSeveralThreadsAllArriveWhole) {
    engine::LogCapture log;
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < 500; ++i)
                engine::Log::Warning("writer " + std::to_string(t) + " line " + std::to_string(i));
        });
    for (std::thread& w : writers)
        w.join();
    ASSERT_EQ(log.Entries().size(), 2000u);
    for (const engine::LogEntry& e : log.Entries())
        EXPECT_EQ(e.text.rfind("writer ", 0), 0u);
}
