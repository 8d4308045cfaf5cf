// The headless runner: a start-up scene runs until it asks to quit, and bad options fail. (The
// default scene, the range flight, has its own test.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/FlightRecorder.hpp"
#include "app/Game.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/Resources.hpp"
#include "engine/json/Json.hpp"
#include "tests/engine/support/FileFaults.hpp"
#include "tests/engine/support/TempFolder.hpp"

TEST(GameRunTest, CoreDemoSceneRunsAndQuits) {
    engine::LogCapture log;
    nimbo::GameOptions options;
    EXPECT_EQ(options.scene, "Bootup") << "the main job starts the game";
    options.scene = "CoreDemo";
    const TempFolder folder;
    options.dataDir = folder.Path();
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

TEST(GameRunTest, PlatformSettingsComeFromTheCommandLine) {
    std::vector<std::string> args = {"nimbo",         "CoreDemo", "--saved-games-dir", "/tmp/nimbo-saves",
                                     "--ads-game-id", "4410",     "--ping-address",    "127.0.0.1:9",
                                     "--open-urls"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    nimbo::GameOptions options;
    EXPECT_FALSE(options.platform.openUrlsOnDesktop) << "off unless asked for";
    int exitCode = 0;
    ASSERT_TRUE(nimbo::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, exitCode));
    EXPECT_EQ(options.platform.savedGamesFolder, "/tmp/nimbo-saves");
    EXPECT_EQ(options.platform.adsGameId, "4410");
    EXPECT_EQ(options.platform.pingAddress, "127.0.0.1:9");
    EXPECT_TRUE(options.platform.openUrlsOnDesktop);

    options.platform.openUrlsOnDesktop = false;
    const TempFolder folder;
    options.dataDir = folder.Path();
    engine::LogCapture log;
    ASSERT_EQ(nimbo::RunGame(options), 0);
    EXPECT_EQ(engine::PlatformSettings::Current().savedGamesFolder, "/tmp/nimbo-saves");
    EXPECT_EQ(engine::PlatformSettings::Current().pingAddress, "127.0.0.1:9");
    engine::PlatformSettings::Current() = engine::PlatformSettings{};
}

namespace {

namespace fs = std::filesystem;

// What is wrong with the copy of the content a run gets.
enum class Damage {
    None,                     // the shipped content
    RangeSceneMissing,        // no content/scenes/FlightRange.json
    RangeSceneTruncated,      // FlightRange.json cut in half
    RangeSceneBadEntry,       // FlightRange.json parses but has an entry the loader refuses
    AircraftTemplateMissing,  // the player aircraft's template file is gone
};

// What goes wrong with the data folder while the game runs.
enum class Fault {
    None,            // writable
    ReadOnlyFolder,  // the folder cannot take new files
    DiskFull,        // files cannot grow past a few bytes
};

struct RunCase {
    const char* name;     // row name
    double fps;           // --fps
    Damage damage;        // content damage
    Fault fault;          // data folder fault
    int exitCode;         // expected exit code
    const char* message;  // a piece of an expected error line ("" = no error expected)
    bool trackReplaced;   // the earlier track file is replaced by the new one
};

// A copy of the shipped content whose range flight is called off after `flightTime` game seconds,
// so a run writes its track within a few hundred frames.
fs::path ShortFlightContent(const fs::path& root, float flightTime) {
    fs::remove_all(root);
    fs::copy(NIMBO_CONTENT_DIR, root, fs::copy_options::recursive);
    const fs::path scene = root / "scenes" / "RangeFlight.json";
    engine::JsonParseResult doc = engine::Json::Parse(enginetest::ReadFile(scene));
    EXPECT_TRUE(doc.ok) << doc.error;
    engine::Json* objects = doc.value.Find("objects");
    for (size_t i = 0; objects && i < objects->Size(); ++i) {
        const engine::Json* components = objects->At(i).Find("components");
        for (size_t c = 0; components && c < components->Size(); ++c) {
            const engine::Json* type = components->At(c).Find("type");
            if (type && type->Dump() == "\"RangeFlight\"")
                const_cast<engine::Json&>(components->At(c)).Set("mMaxFlightTime", engine::Json(flightTime));
        }
    }
    std::ofstream(scene) << doc.value.Dump(1);
    return root;
}

void DamageContent(const fs::path& root, Damage damage) {
    const fs::path range = root / "scenes" / "FlightRange.json";
    switch (damage) {
        case Damage::None:
            break;
        case Damage::RangeSceneMissing:
            fs::remove(range);
            break;
        case Damage::RangeSceneTruncated: {
            const std::string text = enginetest::ReadFile(range);
            std::ofstream(range, std::ios::trunc) << text.substr(0, text.size() / 2);
            break;
        }
        case Damage::RangeSceneBadEntry: {
            std::string text = enginetest::ReadFile(range);
            text.insert(text.find('{', text.find("\"objects\"")) + 1, "\"colour\": \"red\", ");
            std::ofstream(range, std::ios::trunc) << text;
            break;
        }
        case Damage::AircraftTemplateMissing:
            fs::remove(root / "resources" / "Aircraft" / "PlayerAircraft.json");
            break;
    }
}

// The runner over the direct range flight: bad options are refused before anything runs, a range that cannot
// be flown ends the run with an error instead of running on, and a track that cannot be written
// fails the run. Whenever the run fails, the earlier track file stays and no temporary file is left.
TEST(GameRunTest, MainJobFailuresEndTheRunAndKeepTheEarlierTrack) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const RunCase cases[] = {
        {"fps not a number", nan, Damage::None, Fault::None, 2, "--fps must be", false},
        {"fps infinite", inf, Damage::None, Fault::None, 2, "--fps must be", false},
        {"fps too high for a frame length", 1e300, Damage::None, Fault::None, 2, "--fps must be", false},
        {"fps negative", -60, Damage::None, Fault::None, 2, "--fps must be", false},
        {"range scene missing", 60, Damage::RangeSceneMissing, Fault::None, 1,
         "the range scene 'FlightRange' did not load", false},
        {"range scene truncated", 60, Damage::RangeSceneTruncated, Fault::None, 1, "parse error", false},
        {"range scene with a bad entry", 60, Damage::RangeSceneBadEntry, Fault::None, 1,
         "the range scene 'FlightRange' is damaged", false},
        {"aircraft template missing", 60, Damage::AircraftTemplateMissing, Fault::None, 1,
         "the scene 'RangeFlight' is damaged", false},
        {"data folder read-only", 60, Damage::None, Fault::ReadOnlyFolder, 1, "Permission denied", false},
        {"disk full", 60, Damage::None, Fault::DiskFull, 1, "writing", false},
        {"short flight", 60, Damage::None, Fault::None, 0, "", true},
    };
    // Folders of this run's own: test runs of other checkouts may run at the same time.
    const TempFolder contentFolder;
    const TempFolder dataFolder;
    const fs::path content = contentFolder.Dir() / "content";
    const fs::path data = dataFolder.Dir() / "data";
    const fs::path track = data / "RangeFlightTrack.csv";
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        DamageContent(ShortFlightContent(content, 3), c.damage);
        fs::remove_all(data);
        fs::create_directories(data);
        std::ofstream(track) << "an earlier track\n";

        nimbo::GameOptions options;
        options.scene = "RangeFlight";  // the direct range flight
        options.contentDir = content.string();
        options.dataDir = data.string();
        options.fps = c.fps;
        options.frames = 60 * 60;  // a bound for the test only: every row ends well before it
        int code = -1;
        engine::LogCapture log;
        {
            std::optional<enginetest::ReadOnlyFolder> readOnly;
            std::optional<enginetest::FullDisk> full;
            if (c.fault == Fault::ReadOnlyFolder) readOnly.emplace(data);
            if (c.fault == Fault::DiskFull) full.emplace(200);
            code = nimbo::RunGame(options);
        }
        EXPECT_EQ(code, c.exitCode);
        if (*c.message) {
            EXPECT_TRUE(log.Contains(c.message, engine::LogLevel::Error));
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        }
        EXPECT_FALSE(log.Contains("ran 3600 frame(s)")) << "the run ends by itself";
        const std::string written = enginetest::ReadFile(track);
        if (c.trackReplaced) {
            EXPECT_EQ(written.rfind(FlightRecorder::HEADER, 0), 0u) << written;
        } else {
            EXPECT_EQ(written, "an earlier track\n");
        }
        EXPECT_EQ(enginetest::FolderEntries(data), std::vector<std::string>{"RangeFlightTrack.csv"});
    }
    engine::Resources::SetContentRoot(NIMBO_CONTENT_DIR);
    fs::remove_all(content);
    fs::remove_all(data);
}

// The default files directory (below the temp folder) is made when it does not exist yet.
TEST(GameRunTest, TheDefaultFilesDirectoryIsCreated) {
    const TempFolder folder;
    const fs::path temp = folder.Dir();
    const char* saved = std::getenv("TMPDIR");
    const std::string savedText = saved ? saved : "";
    setenv("TMPDIR", temp.c_str(), 1);
    engine::Device::ResetOverrides();
    const fs::path files = engine::Device::FilesDirectory();
    EXPECT_EQ(files.parent_path(), temp);
    nimbo::GameOptions options;
    options.scene = "CoreDemo";
    {
        engine::LogCapture log;
        EXPECT_EQ(nimbo::RunGame(options), 0);
    }
    EXPECT_TRUE(fs::is_directory(files));
    if (saved) {
        setenv("TMPDIR", savedText.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    fs::remove_all(temp);
}

}  // namespace
