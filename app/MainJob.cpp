#include "app/MainJob.hpp"

#include <string>

#include "app/RangeFlight.hpp"
#include "app/RangeMission.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/menu/MenuManager.hpp"
#include "framework/world/WorldManager.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/AircraftInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/stats/PlayerStat.hpp"
#include "ui/hud/MenuGameRunning.hpp"

ENGINE_REGISTER_COMPONENT(MainJob) {
    type.ENGINE_FIELD(mMaxWaitFrames).ENGINE_FIELD(mQuitWhenDone);
}

void MainJob::Start() {
    StartCoroutine(Run());
}

void MainJob::Fail(const std::string& why) {
    engine::Log::Error("MainJob: " + why);
    mFailed = true;
    if (engine::Runtime* rt = engine::Runtime::Current()) rt->RequestQuitWithFailure(1);
}

engine::Routine MainJob::Run() {
    int waited = 0;
    // The controller's start order has run.
    while (!GameLogic::Instance() || !GameLogic::Instance()->HasStarted()) {
        if (++waited > mMaxWaitFrames) {
            Fail("the main scene's game controller did not start");
            co_return;
        }
        co_await engine::WaitForNextFrame{};
    }
    engine::Ref<GameLogic> logic(GameLogic::Instance());
    // The world manager's last load has finished (asked afresh each frame).
    const auto loadDone = [] {
        Zenn::WorldManager* worlds = Zenn::WorldManager::Instance();
        return worlds && worlds->LoadDone();
    };

    // The boot screens: the first screen hands over to the loading screen, which loads the hangar
    // with the last flown aircraft and opens the main menu; the main menu runs the backend sync
    // when one is due. Each screen is named as it comes up.
    MenuManager* menus = MenuManager::Instance();
    if (!menus) {
        Fail("the main scene has no menu manager");
        co_return;
    }
    engine::Ref<MenuManager> menuRef(menus);
    std::string shownScreen;
    waited = 0;
    while (menuRef && logic && !(menuRef->CurMenuName() == "MenuMain" && logic->mCanPushSavesToBackend)) {
        if (menuRef->CurMenuName() != shownScreen) {
            shownScreen = menuRef->CurMenuName();
            engine::Log::Info("MainJob: screen " + shownScreen);
            waited = 0;
        }
        if (++waited > mMaxWaitFrames) {
            Fail("the boot screens did not reach the main menu (stuck on '" + shownScreen + "')");
            co_return;
        }
        co_await engine::WaitForNextFrame{};
    }
    if (!menuRef || !logic) co_return;
    engine::Log::Info("MainJob: screen MenuMain (backend sync code " +
                      std::to_string(logic->GetLastSyncCode()) + ")");
    mMainMenuShown = true;
    const uint32_t last = logic->GetProfile().mLastAircraft;
    const AircraftInfoList* aircraftList = AircraftInfoList::Instance();
    const AircraftInfo* shown =
        aircraftList ? aircraftList->GetItemFromUuid(logic->GetHangarAircraftUuid()) : nullptr;
    mHangarShown = logic->HangarAircraft() != nullptr;
    mHangarAircraft = shown ? shown->mName : std::string();
    if (!mHangarShown) {
        Fail("the hangar shows no aircraft (last flown " + std::to_string(last) + ")");
        co_return;
    }
    engine::Log::Info(
        "MainJob: the hangar shows the " + mHangarAircraft + " (" +
        std::to_string(logic->GetHangarAircraftUuid()) +
        (logic->GetHangarAircraftUuid() == last ? "" : ", in place of " + std::to_string(last)) + ")");
    // From the main menu straight to the range: the menu closes.
    menuRef->Pop();
    // The flight takes the aircraft the hangar shows.
    if (!logic->CurAircraftInfo()) logic->SetCurAircraftInfo(shown);
    co_await engine::WaitForNextFrame{};

    // The range's mission world, prepared as the loading screen prepares a mission.
    if (!logic) co_return;
    logic->SetCurMissionInfo(&RangeMission::RangeMissionInfo());
    logic->SetMissionReady(false);
    logic->DestroyHangarAircraft();
    logic->LoadMissionWorldAsync();
    waited = 0;
    while (!loadDone()) {
        if (++waited > mMaxWaitFrames) {
            Fail("the mission world did not load");
            co_return;
        }
        co_await engine::WaitForNextFrame{};
    }
    if (!logic) co_return;
    logic->DisableInterActions();
    logic->PrepMission();
    logic->SetMissionReady(true);
    mMissionPrepared = true;
    if (!logic->PlayerAircraft()) {
        Fail("the mission has no player aircraft");
        co_return;
    }
    if (RangeMission* mission = engine::FindInLiveScenes<RangeMission>())
        mission->ActivateCamera("CamPlayer");
    logic->EnablePlayerInput(true);
    // The flight HUD goes on top of the menu stack, as a mission's flight start pushes it.
    if (MenuManager* menus = MenuManager::Instance()) menus->Push(MenuGameRunning::NAME);
    co_await engine::WaitForNextFrame{};
    co_await engine::WaitForNextFrame{};
    if (!logic) co_return;
    logic->EnableInterActions();

    // The flight, then the profile.
    mFlight = engine::FindInLiveScenes<RangeFlight>();
    if (!mFlight) {
        Fail("the mission world has no scripted flight");
        co_return;
    }
    const engine::WaitUntil over([this] { return !mFlight || mFlight->mFinished; });
    co_await over;
    if (!mFlight || !logic) co_return;
    // A flight that ended on the ground is committed as the results screen commits a mission (the
    // flight's statistics into the profile, saved); any other end only saves the profile.
    PlayerStat* stat = logic->GetPlayerStat();
    if (mFlight->mEnding == "landed" && stat) {
        logic->UpdateStatsToProfile(stat->mSilver, stat->mGold);
    } else {
        logic->SaveProfile(true);
    }
    mDone = true;
    const Profile& profile = logic->GetProfile();
    engine::Log::Info("MainJob: the profile is saved (" + std::to_string(profile.mMissionsStarted) +
                      " mission(s) started, " + std::to_string(profile.mMissionsCompleted) + " completed)");
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt || !mQuitWhenDone) co_return;
    if (mFlight->mFailed || !mFlight->mTrackWritten) {
        rt->RequestQuitWithFailure(1);
    } else {
        rt->RequestQuit();
    }
}
