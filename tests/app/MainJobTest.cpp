// The main job through the game's start-up, played through the screens as a person plays: the
// boot screens, the campaign's first mission from the main menu (campaign list, briefing, aircraft
// selection, upgrades, the first flight's two questions, loading, the pre-mission card) flown by the
// scripted pilot to its results, then free flight (its briefing, the pilot's loop under the HUD, the
// pause screen's way out), the cleanups back to the menus, and the profile saved at the end, which
// the next run finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "app/MainJob.hpp"
#include "app/ScriptedPilot.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/Resources.hpp"
#include "engine/json/Json.hpp"
#include "tests/engine/support/FileFaults.hpp"
#include "tests/engine/support/TempFolder.hpp"

namespace fs = std::filesystem;

namespace {

// The screens a run named as they came up, in order. An interstitial advert (which comes when the
// advert clock says so) is left out, with the return to the screen below it.
std::vector<std::string> Screens(const engine::LogCapture& log) {
    std::vector<std::string> out;
    const std::string prefix = "MainJob: screen ";
    for (const engine::LogEntry& e : log.Entries()) {
        if (e.text.rfind(prefix, 0) != 0) continue;
        const std::string screen = e.text.substr(prefix.size());
        if (screen == "MenuAds" || (!out.empty() && out.back() == screen)) continue;
        out.push_back(screen);
    }
    return out;
}

// A copy of the shipped content with every start point of the free-flight scene ten metres over the
// ground, the nose down.
fs::path FallingStartContent(const fs::path& root) {
    fs::remove_all(root);
    fs::copy(NIMBO_CONTENT_DIR, root, fs::copy_options::recursive);
    const fs::path scene = root / "scenes" / "FreeFlight.json";
    engine::JsonParseResult doc = engine::Json::Parse(enginetest::ReadFile(scene));
    EXPECT_TRUE(doc.ok) << doc.error;
    engine::Json* objects = doc.value.Find("objects");
    int starts = 0;
    for (size_t i = 0; objects && i < objects->Size(); ++i) {
        auto& object = const_cast<engine::Json&>(objects->At(i));
        // A start point: placed from a start-point template, or carrying the component itself.
        std::string from;
        const engine::Json* tmpl = object.Find("template");
        const bool fromTemplate = tmpl && tmpl->GetString(from) && from.rfind("Missions/Start", 0) == 0;
        engine::Json* components = object.Find("components");
        engine::Json* start = nullptr;
        for (size_t c = 0; components && c < components->Size(); ++c) {
            const engine::Json* type = components->At(c).Find("type");
            if (type && type->Dump() == "\"AircraftStartPoint\"")
                start = &const_cast<engine::Json&>(components->At(c));
        }
        if (!fromTemplate && !start) continue;
        if (!start) {
            if (!components) {
                object.Set("components", engine::Json::Array());
                components = object.Find("components");
            }
            engine::Json component = engine::Json::Object();
            component.Set("type", engine::Json("AircraftStartPoint"));
            components->PushBack(std::move(component));
            start = &const_cast<engine::Json&>(components->At(components->Size() - 1));
        }
        const engine::Json* position = object.Find("position");
        engine::Json at = engine::Json::Array();
        at.PushBack(position ? position->At(0) : engine::Json(0.0));
        at.PushBack(engine::Json(10.0));
        at.PushBack(position ? position->At(2) : engine::Json(0.0));
        object.Set("position", at);
        engine::Json noseDown = engine::Json::Array();
        for (double angle : {80.0, 0.0, 0.0})
            noseDown.PushBack(engine::Json(angle));
        object.Set("rotation", noseDown);
        start->Set("mOnGround", engine::Json(false));
        start->Set("mUseAircraftCruiseSpeed", engine::Json(true));
        ++starts;
    }
    EXPECT_GE(starts, 1);
    std::ofstream(scene, std::ios::trunc) << doc.value.Dump(1);
    return root;
}

// The README's command twice on one data folder. The first run starts the game on a device that
// never ran it: the backend sync over the main menu, the first day's reward on the way to the
// campaign list, the first flight's two questions, mission 0101 flown to its four stars (the rank
// it earns, the rating prompt after it), then free flight; the second run finds that profile (no
// sync that day, no reward, no questions, the stars held: the mission pays its later rates) and
// counts its flights on top. Both runs leave free flight through the pause screen, come back to the
// main menu and quit from it.
TEST(MainJobTest, TheMissionAndFreeFlightThroughTheScreensTwiceOnOneProfile) {
    // A data folder of this test alone: other runs of the suite may share the temp directory.
    const TempFolder dataFolder;
    const fs::path data = dataFolder.Dir();
    nimbo::GameOptions options;
    ASSERT_EQ(options.scene, "Bootup");
    options.dataDir = data.string();
    options.frames = 60 * 60 * 20;  // a bound for the test only
    const std::vector<std::string> firstRun = {"MenuDataDownload",
                                               "MenuAppLoading",
                                               "MenuSyncDatabases",
                                               "MenuMain",
                                               "MenuDailyReward",
                                               "MenuMissions",
                                               "MenuMissionObjectives",
                                               "MenuAircraftSelect",
                                               "MenuUpgrades",
                                               "MenuFlightMode",
                                               "MenuControlStyle",
                                               "MenuLoadMission",
                                               "MenuPreMission",
                                               "MenuGameRunning",
                                               "MenuMissionResults",
                                               "MenuRankUp",
                                               "MenuMissionCleanup",
                                               "MenuMissions",
                                               "MenuRateUs",
                                               "MenuMissions",
                                               "MenuMain",
                                               "MenuScrambleObjectives",
                                               "MenuAircraftSelect",
                                               "MenuUpgrades",
                                               "MenuLoadMission",
                                               "MenuPreMission",
                                               "MenuGameRunning",
                                               "MenuPause",
                                               "MenuMissionCleanup",
                                               "MenuMain"};
    const std::vector<std::string> secondRun = {"MenuDataDownload",
                                                "MenuAppLoading",
                                                "MenuMain",
                                                "MenuMissions",
                                                "MenuMissionObjectives",
                                                "MenuAircraftSelect",
                                                "MenuUpgrades",
                                                "MenuLoadMission",
                                                "MenuPreMission",
                                                "MenuGameRunning",
                                                "MenuMissionResults",
                                                "MenuMissionCleanup",
                                                "MenuMissions",
                                                "MenuMain",
                                                "MenuScrambleObjectives",
                                                "MenuAircraftSelect",
                                                "MenuUpgrades",
                                                "MenuLoadMission",
                                                "MenuPreMission",
                                                "MenuGameRunning",
                                                "MenuPause",
                                                "MenuMissionCleanup",
                                                "MenuMain"};
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        engine::LogCapture log;
        ASSERT_EQ(nimbo::RunGame(options), 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        EXPECT_EQ(Screens(log), run == 1 ? firstRun : secondRun);
        EXPECT_TRUE(log.Contains("MainJob: the hangar shows the Texan (13001000)"));
        // The mission: its messages on the HUD, its four stars, the results counted up, the profile.
        EXPECT_TRUE(log.Contains("MainJob: the mission is 'First Flight' (Mission0101 on World01)"));
        EXPECT_TRUE(log.Contains("MainJob: HUD message: "));
        for (int star = 1; star <= 4; ++star)
            EXPECT_TRUE(log.Contains("MainJob: star " + std::to_string(star) + " at ")) << star;
        EXPECT_TRUE(log.Contains("MainJob: the results count up to "));
        EXPECT_TRUE(log.Contains("MainJob: mission m0101 in the profile: stars 1 ("));
        EXPECT_TRUE(log.Contains(", 4 ("));
        // Free flight: the whole loop under the HUD, then out through the pause screen.
        EXPECT_TRUE(log.Contains("MainJob: the mission is 'Free Flight' (FreeFlight on World01)"));
        const size_t legs = MainJob::FreeFlightTrack({}, 0).size();
        EXPECT_TRUE(log.Contains("MainJob: track         " + std::to_string(legs) + " of " +
                                 std::to_string(legs) + " leg(s), 0 timed out"));
        EXPECT_TRUE(log.Contains("MainJob: ending        paused and left after the track"));
        EXPECT_TRUE(log.Contains("MainJob: the profile is saved (" + std::to_string(2 * run) +
                                 " mission(s) started, " + std::to_string(run) + " completed)"));
        EXPECT_TRUE(log.Contains("MenuMain: quitting")) << "the game quits from its main menu";
        EXPECT_TRUE(fs::exists(data / "PELMO" / "profiles.json"));
    }
    engine::Device::OverrideFilesDirectory("");
}

// A free flight that fails (the aircraft dives into the ground as the flight starts) leaves through the
// fail screen's abort: the cleanup still brings the game back to the main menu, the profile is saved
// and the run ends well.
TEST(MainJobTest, AFailedFlightLeavesThroughTheFailScreen) {
    const TempFolder contentFolder, dataFolder;
    const fs::path content = FallingStartContent(contentFolder.Dir() / "content");
    nimbo::GameOptions options;
    options.contentDir = content.string();
    options.dataDir = dataFolder.Dir().string();
    options.frames = 60 * 60 * 10;  // a bound for the test only
    engine::LogCapture log;
    ASSERT_EQ(nimbo::RunGame(options), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    const std::vector<std::string> screens = Screens(log);
    const std::vector<std::string> tail = {"MenuFail", "MenuMissionCleanup", "MenuMain"};
    ASSERT_GE(screens.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(screens.end() - 3, screens.end()), tail);
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "MenuPause"), 0);
    EXPECT_TRUE(log.Contains("MainJob: ending        failed: "));
    EXPECT_TRUE(log.Contains("MainJob: the profile is saved (2 mission(s) started, 1 completed)"));
    EXPECT_TRUE(log.Contains("MenuMain: quitting"));
    engine::Resources::SetContentRoot(NIMBO_CONTENT_DIR);
    engine::Device::OverrideFilesDirectory("");
}

}  // namespace
