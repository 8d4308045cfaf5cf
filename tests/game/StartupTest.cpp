// The game's start-up from the shipped scenes, frame by frame: "Bootup" mounts the pack of worlds
// and loads "Main", whose controller runs its start order; a second start finds the first one's
// profile and cached catalogues; the hangar world then shows the last flown aircraft, and the
// range's mission world is prepared for the player.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/RangeMission.hpp"
#include "engine/backend/BackendSdk.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/aircraft/AircraftStartPoint.hpp"
#include "flight/targets/TargetBase.hpp"
#include "flight/weapons/AircraftWeaponSystem.hpp"
#include "flight/weapons/WeaponPackage.hpp"
#include "framework/camera/CameraHelper.hpp"
#include "framework/camera/CameraManager.hpp"
#include "framework/messages/Messages.hpp"
#include "framework/world/WorldManager.hpp"
#include "game/Bootup.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/catalogue/RanksInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/BundleManager.hpp"
#include "game/services/GameServices.hpp"
#include "game/stats/PlayerStat.hpp"
#include "server/InProcessTransport.hpp"
#include "tests/engine/support/TempFolder.hpp"
#include "tests/game/support/ControllerTest.hpp"

namespace fs = std::filesystem;

namespace {

// The start order's status lines, in the order of the game's start-up.
const std::vector<std::string> kStartOrder = {
    "Mounting asset bundle...", "Loading game...",        "Init Camera.",         "First Time Startup.",
    "Loading Databases.",       "Loading Profile.",       "Giving Player Items.", "Setting up ad frequency.",
    "Connecting to Cloud.",     "Game Startup Complete.",
};

class StartupTest : public ControllerTest {
protected:
    StartupTest() {
        server::InstallInProcessBackend(":memory:", std::string(NIMBO_CONTENT_DIR) + "/resources/Databases");
        fs::remove_all(Folder());  // a device that never ran the game
    }
    void TearDown() override {
        engine::BackendSdk::Instance().SetTransport(nullptr);
        engine::Device::SetNeverSleep(false);
        RanksInfoList::Reset();
        TargetBase::gAllowRespawnAndPoints = false;
        ControllerTest::TearDown();
    }

    // Loads "Bootup" and runs frames until the controller has started; each status line with the
    // frame it was written in.
    GameLogic* StartGame() {
        mStatuses.clear();
        EXPECT_NE(engine::SceneManager::LoadScene("Bootup"), nullptr);
        EXPECT_TRUE(engine::SceneManager::LastReport().reports.empty());
        for (int frame = 1; frame <= 20; ++frame) {
            const size_t seen = log.Entries().size();
            rt.Frame(1.0f / 60);
            for (size_t i = seen; i < log.Entries().size(); ++i) {
                const std::string& text = log.Entries()[i].text;
                if (text.rfind("Status: ", 0) == 0) mStatuses.emplace_back(frame, text.substr(8));
            }
            GameLogic* logic = GameLogic::Instance();
            if (logic && logic->HasStarted()) return logic;
        }
        ADD_FAILURE() << "the controller did not start";
        return nullptr;
    }
    std::vector<std::string> StatusTexts() const {
        std::vector<std::string> texts;
        for (const auto& [frame, text] : mStatuses)
            texts.push_back(text);
        return texts;
    }
    int FrameOf(const std::string& text) const {
        for (const auto& [frame, t] : mStatuses)
            if (t == text) return frame;
        return -1;
    }
    // Frames until the world manager's load is done (false after a bound).
    bool LoadWorld() {
        for (int i = 0; i < 100; ++i) {
            rt.Frame(1.0f / 60);
            if (Zenn::WorldManager::Instance()->LoadDone()) return true;
        }
        return false;
    }

    std::vector<std::pair<int, std::string>> mStatuses;  // frame, status line
};

// Frame 1 mounts the pack, frame 2 asks for "Main"; the controller's start order follows once the
// scene is live, line by line, and the last line stays on the start-up screen. A first run makes the
// save folder and ends with the built-in catalogues, a default profile owning the trainer, the ad
// settings of the catalogue's setting items, the camera director reset and the backend subscription.
// The spinner turns 30 degrees a frame. Once the start-up scene is gone, status lines go nowhere.
TEST_F(StartupTest, AFirstStartRunsTheStartOrderFrameByFrame) {
    GameLogic* logic = StartGame();
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(StatusTexts(), kStartOrder);
    EXPECT_EQ(FrameOf("Mounting asset bundle..."), 1);
    EXPECT_EQ(FrameOf("Loading game..."), 2);
    EXPECT_GT(FrameOf("Init Camera."), 2) << "the main scene loads over frames";
    EXPECT_EQ(FrameOf("Init Camera."), FrameOf("Game Startup Complete.")) << "the start order is one call";

    Bootup* boot = Bootup::Instance();
    ASSERT_NE(boot, nullptr);
    ASSERT_NE(boot->mMessage.Get(), nullptr);
    EXPECT_EQ(boot->mMessage->GetText(), "Game Startup Complete.");
    ASSERT_TRUE(boot->mPackRequest && boot->mPackRequest->assetBundle);
    EXPECT_EQ(boot->mPackRequest->assetBundle->GetAllScenePaths().front(), "Hangar");

    EXPECT_TRUE(fs::is_directory(Folder()));
    EXPECT_FALSE(fs::exists(Folder() + "profiles.json")) << "the start order saves nothing";
    EXPECT_TRUE(engine::Device::NeverSleep());
    EXPECT_EQ(logic->mRankInfoList, RanksInfoList::Instance());
    ASSERT_NE(logic->mAircraftInfoList, nullptr);
    EXPECT_EQ(logic->mAircraftInfoList->GetNumItems(), 44);
    ASSERT_NE(logic->mMissionInfoList, nullptr);
    ASSERT_NE(logic->mPurchaseableInfoList, nullptr);
    EXPECT_NE(logic->mBundleManager.Get(), nullptr);
    EXPECT_TRUE(logic->GetProfile().HasPurchasable(GameLogic::TEXAN_UUID));
    ASSERT_NE(logic->CurAircraftInfo(), nullptr);
    EXPECT_EQ(logic->CurAircraftInfo()->mUUID, GameLogic::TEXAN_UUID);
    EXPECT_EQ(logic->mAdFrequency, 50.0f);
    EXPECT_EQ(logic->mAdMinTime, 180.0f);
    EXPECT_EQ(logic->mAdRewardTime, 600.0f);
    EXPECT_EQ(logic->mReferFriendReward, 100);
    EXPECT_EQ(logic->mNeedAward, 0);
    EXPECT_EQ(logic->mModeCur, GameLogic::PlayerCamMode::NONE);
    EXPECT_EQ(logic->mModeNew, GameLogic::PlayerCamMode::FOLLOW);
    ASSERT_NE(logic->mGameServices.Get(), nullptr);
    EXPECT_GE(logic->mGameServices->mMessageHandler.Count(), 1u);
    EXPECT_EQ(logic->mStat.Get(), logic->GetGameObject()->GetComponent<PlayerStat>());
    EXPECT_NE(logic->mStat.Get(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // The referral gold is subscribed to: a friend's accepted code pays the catalogue's reward.
    const int32_t gold = logic->GetProfile().mGold;
    MsgReferGold::Send(true);
    EXPECT_EQ(logic->GetProfile().mGold, gold + 100);

    engine::Transform* spinner = boot->mProgressSpinner->GetTransform();
    const float before = spinner->GetLocalEulerAngles().z;
    rt.Frame(1.0f / 60);
    EXPECT_NEAR(std::fmod(before - spinner->GetLocalEulerAngles().z + 360.0f, 360.0f), 30.0f, 1e-3f);

    // The app-loading screen unloads the start-up scene once the menu shows.
    ASSERT_TRUE(engine::SceneManager::UnloadScene("Bootup"));
    rt.Frame(1.0f / 60);
    EXPECT_EQ(Bootup::Instance(), nullptr);
    const size_t lines = log.Entries().size();
    Bootup::WriteStatus("Loading Hangar Aircraft.");
    EXPECT_EQ(log.Entries().size(), lines) << "no start-up screen, no status";
}

// The pack's outcome is not examined: without the pack file the error is logged and the game
// starts all the same, its worlds loading from the content.
TEST_F(StartupTest, AMissingPackIsLoggedAndTheGameStartsAnyway) {
    const TempFolder copy;
    fs::copy(NIMBO_CONTENT_DIR, copy.Dir() / "content", fs::copy_options::recursive);
    fs::remove(copy.Dir() / "content" / "packs" / "worlds.json");
    engine::Resources::SetContentRoot((copy.Dir() / "content").string());
    GameLogic* logic = StartGame();
    ASSERT_NE(logic, nullptr);
    EXPECT_TRUE(log.Contains("AssetBundle: no file at", engine::LogLevel::Error));
    EXPECT_EQ(StatusTexts(), kStartOrder);
    ASSERT_NE(Bootup::Instance(), nullptr);
    EXPECT_EQ(Bootup::Instance()->mPackRequest->assetBundle, nullptr);
    logic->LoadHangarWorldAsync();
    EXPECT_TRUE(LoadWorld());
}

// A second start on the same device finds the save folder and the profile the first one saved; a
// cached catalogue with records replaces the built-in one, a damaged one leaves it in force.
TEST_F(StartupTest, ASecondStartFindsTheFirstRunsProfileAndCachedCatalogues) {
    GameLogic* first = StartGame();
    ASSERT_NE(first, nullptr);
    first->GetProfile().mMissionsStarted = 7;
    first->GetProfile().IncGold(1234);
    first->SaveProfile(false);
    ASSERT_TRUE(fs::exists(Folder() + "profiles.json"));
    const int32_t gold = first->GetProfile().mGold;
    ASSERT_TRUE(GameLogic::SaveDatabaseToFile("{\"not\": \"a catalogue", "Aircraft.json"));
    ASSERT_TRUE(GameLogic::SaveDatabaseToFile(
        R"([{"enabled": true, "uuid": "m0101", "name": "Only", "type": 0, "scene0": "Mission0101"}])",
        "Missions.json"));

    GameLogic* second = StartGame();  // a single-mode load: the first run's scenes go
    ASSERT_NE(second, nullptr);
    std::vector<std::string> expected = kStartOrder;
    std::erase(expected, "First Time Startup.");
    EXPECT_EQ(StatusTexts(), expected);
    EXPECT_EQ(second->GetProfile().mMissionsStarted, 7);
    EXPECT_EQ(second->GetProfile().mGold, gold);
    EXPECT_EQ(second->mAircraftInfoList->GetNumItems(), 44) << "the damaged cache is not used";
    ASSERT_NE(second->mMissionInfoList, nullptr);
    EXPECT_EQ(second->mMissionInfoList->GetNumItems(), 1) << "the cached missions are";
}

// After start-up the hangar world loads (no HD scenery by default on a small device) and shows the
// profile's last flown aircraft at its start point, with the hangar camera.
TEST_F(StartupTest, TheHangarShowsTheLastFlownAircraft) {
    engine::Device::OverrideSystemMemoryMB(512);
    GameLogic* logic = StartGame();
    ASSERT_NE(logic, nullptr);
    ASSERT_FALSE(logic->GetProfile().mHDSceneryEnabled);
    logic->LoadHangarWorldAsync();
    EXPECT_EQ(logic->mCurrentWorldGroup.mSceneName,
              (std::vector<std::string>{"Hangar", "EnvHangarDayClear"}));
    ASSERT_TRUE(LoadWorld());
    bool told = false;
    EXPECT_TRUE(
        logic->LoadHangarAircraftAsync(logic->GetProfile().mLastAircraft, [&](bool ok) { told = ok; }));
    EXPECT_TRUE(told);
    logic->ShowHangarAircraftLoaded();
    logic->SetHangarCameraMode(GameLogic::HangarCamMode::HANGAR);
    AircraftBase* shown = logic->HangarAircraft();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetGameObject()->GetName(), "Trainer(Clone)");
    EXPECT_EQ(shown->GetTransform()->GetParent()->GetGameObject()->GetName(), "HangarStart");
    ASSERT_NE(Zenn::CameraManager::instance()->mCamCurrent.Get(), nullptr);
    EXPECT_EQ(Zenn::CameraManager::instance()->mCamCurrent->GetGameObject()->GetName(), "CamHangar1");
    EXPECT_NE(Zenn::WorldManager::Instance()->FindSubWorld(GameLogic::HANGAR_WORLD, "Hangar"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The range's mission world replaces the hangar and is prepared: the clouds follow the profile's
// switch, the player aircraft is made from
// the profile's aircraft at the mission's start point with the best items owned of each kind, the
// camera director starts over, the missions-started count goes up by one per preparation without a
// save, and only a scramble lets targets respawn.
TEST_F(StartupTest, PrepMissionReadiesTheRangeMissionForThePlayer) {
    GameLogic* logic = StartGame();
    ASSERT_NE(logic, nullptr);
    logic->LoadHangarWorldAsync();
    ASSERT_TRUE(LoadWorld());
    Profile& profile = logic->GetProfile();
    profile.AddPurchasable(14002000, true);  // the trainer's second guns
    profile.AddPurchasable(15001000, true);  // and its bombs
    logic->mCamLockTimer = 2;
    logic->mModeCur = GameLogic::PlayerCamMode::GUNS;
    ASSERT_NE(logic->GetPlayerStat(), nullptr);
    logic->GetPlayerStat()->mSilver = 40;  // left over from an earlier flight
    logic->GetPlayerStat()->mRingsHit = 3;

    logic->SetCurMissionInfo(&RangeMission::RangeMissionInfo());
    logic->SetMissionReady(false);
    logic->LoadMissionWorldAsync();
    EXPECT_EQ(logic->mCurrentWorldGroup.mSceneName, (std::vector<std::string>{"RangeMission", "RangeWorld"}));
    ASSERT_TRUE(LoadWorld());
    EXPECT_EQ(Zenn::WorldManager::Instance()->FindWorld(GameLogic::HANGAR_WORLD), nullptr);
    EXPECT_EQ(engine::GameObject::Find("HangarStart"), nullptr) << "the hangar is gone";

    const int32_t started = profile.mMissionsStarted;
    profile.mCloudsEnabled = false;
    engine::GameObject* clouds = engine::GameObject::Find("CloudLayer");
    ASSERT_NE(clouds, nullptr);
    logic->PrepMission();
    EXPECT_FALSE(clouds->ActiveSelf()) << "the weather clouds follow the profile";
    AircraftBase* player = logic->PlayerAircraft();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetGameObject()->GetTag(), "Player");
    const engine::Vector3 start = engine::GameObject::Find("RunwayStart")->GetTransform()->GetPosition();
    EXPECT_LT((player->GetTransform()->GetPosition() - start).Magnitude(), 0.01f);
    std::vector<std::string> fitted;
    const AircraftWeaponSystem* weapons = player->GetWeaponSystem();
    for (int i = 0; i < weapons->GetNumWeaponPackages(); ++i)
        fitted.push_back(weapons->GetWeaponPackage(i)->GetGameObject()->GetName());
    EXPECT_EQ(fitted, (std::vector<std::string>{"Guns2(Clone)", "Bombs1(Clone)"}));
    EXPECT_EQ(logic->mModeCur, GameLogic::PlayerCamMode::NONE);
    EXPECT_EQ(logic->mModeNew, GameLogic::PlayerCamMode::FOLLOW);
    EXPECT_EQ(logic->mCamLockTimer, 0.0f);
    EXPECT_TRUE(logic->mHasStartedMissionForAd);
    EXPECT_EQ(logic->GetPlayerStat()->mSilver, 0) << "the flight statistics start over";
    EXPECT_EQ(logic->GetPlayerStat()->mRingsHit, 0);
    EXPECT_FALSE(TargetBase::gAllowRespawnAndPoints);
    EXPECT_EQ(profile.mMissionsStarted, started + 1);
    EXPECT_FALSE(fs::exists(Folder() + "profiles.json")) << "not saved";

    MissionInfo scramble = RangeMission::RangeMissionInfo();
    scramble.mType = MissionInfo::SCRAMBLE;
    logic->SetCurMissionInfo(&scramble);
    engine::DestroyImmediate(player->GetGameObject());
    profile.mCloudsEnabled = true;
    logic->PrepMission();
    EXPECT_TRUE(clouds->ActiveSelf());
    EXPECT_TRUE(TargetBase::gAllowRespawnAndPoints);
    EXPECT_EQ(profile.mMissionsStarted, started + 2);
}

}  // namespace
