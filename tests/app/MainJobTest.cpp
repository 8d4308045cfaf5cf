// The main job through the game's start-up: "Bootup", "Main", the hangar with the last flown
// aircraft, the range mission prepared by the controller and flown by the scripted pilot, and the
// profile saved at the end, which the next run finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/FlightRecorder.hpp"
#include "app/FlightTranscript.hpp"
#include "app/Game.hpp"
#include "app/MainJob.hpp"
#include "app/RangeFlight.hpp"
#include "app/ScriptedPilot.hpp"
#include "engine/backend/BackendSdk.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/json/Json.hpp"
#include "engine/math/Random.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "framework/menu/MenuManager.hpp"
#include "server/InProcessTransport.hpp"
#include "tests/engine/support/FileFaults.hpp"
#include "tests/engine/support/TempFolder.hpp"

namespace fs = std::filesystem;

namespace {

// The status lines a run wrote, in order.
std::vector<std::string> Statuses(const engine::LogCapture& log) {
    std::vector<std::string> out;
    for (const engine::LogEntry& e : log.Entries())
        if (e.text.rfind("Status: ", 0) == 0) out.push_back(e.text.substr(8));
    return out;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A copy of the shipped content whose range mission is called off after a few game seconds.
fs::path ShortMissionContent(const fs::path& root) {
    fs::remove_all(root);
    fs::copy(NIMBO_CONTENT_DIR, root, fs::copy_options::recursive);
    const fs::path scene = root / "scenes" / "RangeMission.json";
    engine::JsonParseResult doc = engine::Json::Parse(enginetest::ReadFile(scene));
    EXPECT_TRUE(doc.ok) << doc.error;
    engine::Json* objects = doc.value.Find("objects");
    for (size_t i = 0; objects && i < objects->Size(); ++i) {
        const engine::Json* components = objects->At(i).Find("components");
        for (size_t c = 0; components && c < components->Size(); ++c) {
            const engine::Json* type = components->At(c).Find("type");
            if (type && type->Dump() == "\"RangeFlight\"")
                const_cast<engine::Json&>(components->At(c)).Set("mMaxFlightTime", engine::Json(3.0));
        }
    }
    std::ofstream(scene) << doc.value.Dump(1);
    return root;
}

// The README's command twice on one data folder: the first run starts the game on a device that
// never ran it (the save folder is made), boots through the screens to the main menu (with the
// backend sync of a first run), shows the trainer in the hangar, flies and saves the profile; the
// second run finds that profile, and that day's sync, and counts a second mission.
TEST(MainJobTest, ASecondRunFindsTheProfileOfTheFirst) {
    // Folders of this test alone: other runs of the suite may share the temp directory.
    const TempFolder contentFolder, dataFolder;
    const fs::path content = ShortMissionContent(contentFolder.Dir() / "content");
    const fs::path data = dataFolder.Dir();
    nimbo::GameOptions options;
    ASSERT_EQ(options.scene, "Bootup");
    options.contentDir = content.string();
    options.dataDir = data.string();
    options.frames = 60 * 60;  // a bound for the test only
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        engine::LogCapture log;
        ASSERT_EQ(nimbo::RunGame(options), 0);
        const std::vector<std::string> statuses = Statuses(log);
        ASSERT_GE(statuses.size(), 2u);
        EXPECT_EQ(statuses[0], "Mounting asset bundle...");
        EXPECT_EQ(statuses[1], "Loading game...");
        EXPECT_EQ(Has(statuses, "First Time Startup."), run == 1);
        EXPECT_TRUE(Has(statuses, "Game Startup Complete."));
        // The boot screens, each named as it comes up; the sync runs on the first day only.
        EXPECT_TRUE(log.Contains("MenuDataDownload: open"));
        EXPECT_TRUE(log.Contains("MainJob: screen MenuAppLoading"));
        EXPECT_EQ(log.Contains("MainJob: screen MenuSyncDatabases"), run == 1);
        EXPECT_TRUE(log.Contains("MainJob: screen MenuMain (backend sync code"));
        EXPECT_TRUE(log.Contains("MainJob: the hangar shows the Texan (13001000)"));
        // The short flight is called off in the air: saved, not committed.
        EXPECT_TRUE(log.Contains("MainJob: the profile is saved (" + std::to_string(run) +
                                 " mission(s) started, 0 completed)"));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        EXPECT_TRUE(fs::exists(data / "PELMO" / "profiles.json"));
        EXPECT_TRUE(fs::exists(data / "RangeFlightTrack.csv"));
    }
    engine::Resources::SetContentRoot(NIMBO_CONTENT_DIR);
    engine::Device::OverrideFilesDirectory("");
}

// The whole main job (seed 1, 60 frames a second): the trainer the profile starts with takes off
// from the mission's runway start, flies every leg of the control track on its own condition and
// lands; the range's movers go about their business.
TEST(MainJobTest, TheTrainerFliesTheWholeTrackAndLands) {
    const TempFolder folder;
    const fs::path data = folder.Dir();
    engine::Device::OverrideFilesDirectory(data.string());
    engine::Random::InitState(1);
    engine::MessageDispatcher::Instance().Clear();
    engine::ObjectPools::Clear();
    server::InstallInProcessBackend(":memory:", std::string(NIMBO_CONTENT_DIR) + "/resources/Databases");
    engine::LogCapture log;
    {
        engine::Runtime rt;
        ASSERT_NE(engine::SceneManager::LoadScene("Bootup"), nullptr);
        // As the runner places it: the job outlives the start-up scene, which the boot screens unload.
        engine::GameObject* jobObject = engine::GameObject::Create("MainJob");
        rt.DontDestroyOnLoad(jobObject);
        MainJob* job = jobObject->AddComponent<MainJob>();
        for (int frame = 0; frame < 60 * 1000 && !rt.QuitRequested(); ++frame)
            rt.Frame(1.0f / 60);
        ASSERT_TRUE(rt.QuitRequested()) << "the run ends by itself";
        EXPECT_EQ(rt.ExitCode(), 0);
        EXPECT_FALSE(job->mFailed);
        EXPECT_TRUE(job->mMainMenuShown);
        EXPECT_TRUE(job->mHangarShown);
        EXPECT_EQ(job->mHangarAircraft, "Texan");
        EXPECT_TRUE(job->mMissionPrepared);
        EXPECT_TRUE(job->mDone);

        RangeFlight* flight = job->mFlight.Get();
        ASSERT_NE(flight, nullptr);
        EXPECT_EQ(flight->mEnding, "landed");
        const NimboFlightModel* aircraft = flight->mAircraft.Get();
        ASSERT_NE(aircraft, nullptr);
        EXPECT_EQ(aircraft->GetGameObject()->GetName(), "Trainer(Clone)");
        EXPECT_EQ(aircraft->GetCrashState(), AircraftBase::CrashState::NONE);
        const engine::Vector3 stop = aircraft->GetPosition();
        EXPECT_LT(std::abs(stop.x), 22.5f) << "stopped on the runway";
        EXPECT_LT(std::abs(stop.z), 1000.0f) << "stopped on the runway";
        const ScriptedPilot* pilot = flight->GetComponent<ScriptedPilot>();
        ASSERT_NE(pilot, nullptr);
        EXPECT_TRUE(pilot->mDone);
        EXPECT_EQ(pilot->mLegs.size(), 19u);
        EXPECT_EQ(pilot->mTimedOut, 0) << "every leg ended on its own condition";
        const FlightTranscript* transcript = flight->GetComponent<FlightTranscript>();
        ASSERT_NE(transcript, nullptr);
        EXPECT_FALSE(transcript->mCrashed);
        EXPECT_TRUE(flight->mTrackWritten);
        // The flight ran under the HUD, whose messages and flashes the transcript keeps.
        EXPECT_EQ(MenuManager::Instance()->CurMenuName(), "MenuGameRunning");
        const auto noted = [&](const std::string& text) {
            return std::any_of(transcript->mLines.begin(), transcript->mLines.end(),
                               [&](const std::string& l) { return l.find(text) != std::string::npos; });
        };
        EXPECT_TRUE(noted("HUD message: take-off roll"));
        EXPECT_TRUE(noted("HUD flash: Flight ends: landed"));
        const auto summary = [&](const std::string& text) {
            return std::any_of(flight->mSummary.begin(), flight->mSummary.end(),
                               [&](const std::string& l) { return l.find(text) != std::string::npos; });
        };
        EXPECT_TRUE(summary("track         19 of 19 leg(s), 0 timed out"));
        EXPECT_TRUE(summary("CruisingShip   circling"));
        EXPECT_TRUE(summary("DroneA         on waypoint"));
    }
    EXPECT_TRUE(log.Contains("MainJob: the profile is saved (1 mission(s) started, 1 completed)"))
        << "the landing is committed";
    EXPECT_TRUE(fs::exists(data / "PELMO" / "profiles.json"));
    engine::BackendSdk::Instance().SetTransport(nullptr);
    engine::ObjectPools::Clear();
    engine::MessageDispatcher::Instance().Clear();
    engine::Device::OverrideFilesDirectory("");
}

}  // namespace
