#include "app/MainJob.hpp"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "app/FlightTranscript.hpp"
#include "app/ScriptedPilot.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/menu/MenuManager.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/AircraftInfoList.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "game/profile/Profile.hpp"
#include "ui/frame/MenuBaseGame.hpp"
#include "ui/hud/MenuGameRunning.hpp"
#include "ui/hud/banners/HudBanners.hpp"
#include "ui/hud/banners/HudMissionMessage.hpp"
#include "ui/inflight/MenuFail.hpp"

ENGINE_REGISTER_COMPONENT(MainJob) {
    type.ENGINE_FIELD(mMaxWaitFrames).ENGINE_FIELD(mMaxFlightTime).ENGINE_FIELD(mQuitWhenDone);
}

namespace {

// The buttons a person taps on the way, as the shipped layouts name them.
constexpr const char* kBtnFreeFlight = "MenuMain/Canvas/Buttons/BtnFreeFlight";
constexpr const char* kBtnBriefingAccept = "MenuScrambleObjectives/Canvas/BtnAccept";
constexpr const char* kBtnSelectFly = "MenuAircraftSelect/Canvas/BtnFly";
constexpr const char* kBtnUpgradesFly = "MenuUpgrades/Canvas/BtnFly";
constexpr const char* kBtnCasual = "MenuFlightMode/Canvas/Panel/BtnCasual";
constexpr const char* kBtnStick = "MenuControlStyle/Canvas/Panel/BtnStick";
constexpr const char* kPreMissionCard = "MenuPreMission/Canvas";
constexpr const char* kBtnPause = "MenuGameRunning/Canvas/Hud2D/SafeZone/Gameplay/Controls/BtnPause";
constexpr const char* kBtnPauseAbort = "MenuPause/Canvas/Panel/Buttons/BtnAbort";
constexpr const char* kBtnFailAbort = "MenuFail/Canvas/MessagePanel/BtnAbort";
constexpr const char* kBtnExit = "MenuMain/Canvas/BtnExit";
constexpr const char* kBtnQuit = "MenuMain/Canvas/ExitConfirmation/Panel/BtnQuit";

// Metres above the start the loop is flown at.
constexpr float kLoopHeight = 350;

}  // namespace

std::vector<PilotLeg> MainJob::FreeFlightTrack(const engine::Vector3& start, float heading) {
    const float h = heading * engine::Mathf::Deg2Rad;
    const engine::Vector3 ahead(std::sin(h), 0, std::cos(h));
    const engine::Vector3 right(std::cos(h), 0, -std::sin(h));
    const float base = std::max(start.y, 0.0f);
    auto point = [&](float forward, float side) { return start + ahead * forward + right * side; };
    std::vector<PilotLeg> legs;
    PilotLeg roll;
    roll.mName = "take-off roll";
    roll.mPoint = point(3000, 0);
    roll.mThrottle = 1;
    roll.mRotateSpeed = 36;
    roll.mRotatePitch = -6;
    roll.mEnd = "airborne";
    roll.mTimeout = 60;
    legs.push_back(roll);
    PilotLeg climb;
    climb.mName = "climb out";
    climb.mPoint = point(4000, 0);
    climb.mAltitude = base + kLoopHeight;
    climb.mThrottle = 1;
    climb.mGear = false;
    climb.mEnd = "altitude";
    climb.mValue = base + 150;
    climb.mTimeout = 60;
    legs.push_back(climb);
    const struct {
        const char* name;
        float forward, side;
    } turns[] = {
        {"outbound", 4500, 0},
        {"crosswind", 4500, 2500},
        {"downwind", 0, 2500},
        {"back over the field", 0, 0},
    };
    for (const auto& t : turns) {
        PilotLeg leg;
        leg.mName = t.name;
        leg.mPoint = point(t.forward, t.side);
        leg.mAltitude = base + kLoopHeight;
        leg.mSpeed = 60;
        leg.mGear = false;
        leg.mEnd = "reached";
        leg.mRadius = 300;
        legs.push_back(leg);
    }
    return legs;
}

void MainJob::Start() {
    StartCoroutine(Run());
}

void MainJob::OnDestroy() {
    if (mFinger && engine::Input::Source() == mFinger.get()) engine::Input::SetSource(nullptr);
    mFinger.reset();
}

std::string MainJob::TopScreen() {
    MenuManager* menus = MenuManager::Instance();
    const std::string top = menus ? menus->CurMenuName() : std::string();
    // Each screen is named as it comes up on top of the menu stack, whoever looks first.
    if (!top.empty() && (mScreens.empty() || mScreens.back() != top)) {
        mScreens.push_back(top);
        engine::Log::Info("MainJob: screen " + top);
    }
    return top;
}

void MainJob::ReadHud() {
    MenuManager* menus = MenuManager::Instance();
    MenuGameRunning* hud =
        menus ? ScreenAs<MenuGameRunning>(menus->FindMenu(MenuGameRunning::NAME)) : nullptr;
    if (!hud || !hud->GetGameObject()->ActiveInHierarchy()) return;
    const auto read = [](const engine::TextLabel* label) { return label ? label->GetText() : std::string(); };
    const HudMissionMessage* line = hud->mHudMissionMessage.Get();
    const HudFlashMessage* flash = hud->mHudFlashMessage.Get();
    const HudFlashMessage* warning = hud->mHudFlashWarning.Get();
    const std::string texts[] = {
        line ? read(line->mTmpMessage.Get()) : std::string(),
        flash && !flash->mTmpMessage.empty() ? read(flash->mTmpMessage[0].Get()) : std::string(),
        warning && !warning->mTmpMessage.empty() ? read(warning->mTmpMessage[0].Get()) : std::string(),
    };
    static const char* const kinds[] = {"message", "flash", "warning"};
    for (size_t i = 0; i < std::size(texts); ++i) {
        if (texts[i] == mHudTexts[i]) continue;
        mHudTexts[i] = texts[i];
        if (!texts[i].empty()) engine::Log::Info(std::string("MainJob: HUD ") + kinds[i] + ": " + texts[i]);
    }
}

void MainJob::Update() {
    TopScreen();
    ReadHud();
    if (mAircraft) mFlightTime += ZennTime::deltaGameTime;
}

void MainJob::Fail(const std::string& why) {
    engine::Log::Error("MainJob: " + why);
    mFailed = true;
    mStepOk = false;
    if (engine::Runtime* rt = engine::Runtime::Current()) rt->RequestQuitWithFailure(1);
}

engine::Routine MainJob::WaitForScreen(std::string name) {
    for (int waited = 0; TopScreen() != name; ++waited) {
        if (waited > mMaxWaitFrames) {
            Fail("the screen '" + name + "' did not come (stuck on '" + TopScreen() + "')");
            co_return;
        }
        co_await engine::WaitForNextFrame{};
    }
    mStepOk = true;
}

engine::Routine MainJob::TapWhenReady(std::string path) {
    for (int waited = 0;; ++waited) {
        TopScreen();
        const engine::UiResult can = mDriver.CanTouch(path);
        if (can) break;
        if (waited > mMaxWaitFrames) {
            Fail("cannot tap '" + path + "': " + can.reason);
            co_return;
        }
        co_await engine::WaitForNextFrame{};
    }
    engine::Log::Info("MainJob: tap " + path);
    mDriver.Press(path);
    co_await engine::WaitForNextFrame{};
    mDriver.Release();
    mStepOk = true;
}

engine::Routine MainJob::FingerTap(std::string path) {
    const engine::GameObject* node = engine::UiDriver::Find(path);
    if (!node || !node->ActiveInHierarchy()) {
        Fail("cannot tap '" + path + "': not on the screen");
        co_return;
    }
    engine::Log::Info("MainJob: tap " + path);
    engine::IInputSource* before = engine::Input::Source();
    mFinger = std::make_unique<engine::ScriptedInput>();
    mFinger->TouchDown(0, engine::UiDriver::Centre(node)).Wait().TouchUp(0);
    engine::Input::SetSource(mFinger.get());
    co_await engine::WaitForNextFrame{};
    co_await engine::WaitForNextFrame{};
    co_await engine::WaitForNextFrame{};
    if (engine::Input::Source() == mFinger.get()) engine::Input::SetSource(before);
    mFinger.reset();
    mStepOk = true;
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
    if (!MenuManager::Instance()) {
        Fail("the main scene has no menu manager");
        co_return;
    }

    // The boot screens: the first screen hands over to the loading screen, which loads the hangar
    // with the last flown aircraft and opens the main menu; the main menu runs the backend sync
    // when one is due.
    waited = 0;
    while (logic && !(TopScreen() == "MenuMain" && logic->mCanPushSavesToBackend)) {
        if (++waited > mMaxWaitFrames) {
            Fail("the boot screens did not reach the main menu (stuck on '" + TopScreen() + "')");
            co_return;
        }
        co_await engine::WaitForNextFrame{};
    }
    if (!logic) co_return;
    engine::Log::Info("MainJob: the main menu is up (backend sync code " +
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

    // Free flight from the main menu: its briefing, the aircraft the hangar shows, its upgrades.
    co_await StartCoroutine(TapWhenReady(kBtnFreeFlight));
    if (!mStepOk) co_return;
    if (TopScreen() == "MenuMain") {
        Fail("the main menu offers no free flight (the missions catalogue has none to fly)");
        co_return;
    }
    co_await StartCoroutine(WaitForScreen("MenuScrambleObjectives"));
    if (!mStepOk) co_return;
    co_await StartCoroutine(TapWhenReady(kBtnBriefingAccept));
    if (!mStepOk) co_return;
    co_await StartCoroutine(WaitForScreen("MenuAircraftSelect"));
    if (!mStepOk) co_return;
    co_await StartCoroutine(TapWhenReady(kBtnSelectFly));
    if (!mStepOk) co_return;
    co_await StartCoroutine(WaitForScreen("MenuUpgrades"));
    if (!mStepOk) co_return;
    co_await StartCoroutine(TapWhenReady(kBtnUpgradesFly));
    if (!mStepOk) co_return;
    // A first flight asks how to fly and steer: casual, with the on-screen stick.
    if (TopScreen() == "MenuFlightMode") {
        co_await StartCoroutine(TapWhenReady(kBtnCasual));
        if (!mStepOk) co_return;
        co_await StartCoroutine(WaitForScreen("MenuControlStyle"));
        if (!mStepOk) co_return;
        co_await StartCoroutine(TapWhenReady(kBtnStick));
        if (!mStepOk) co_return;
    }
    // The loading screen loads and prepares the mission and hands over to the card.
    co_await StartCoroutine(WaitForScreen("MenuPreMission"));
    if (!mStepOk || !logic) co_return;
    const MissionInfo* mission = logic->CurMissionInfo();
    engine::Log::Info("MainJob: the mission is '" + (mission ? mission->mName : std::string("?")) + "' (" +
                      (mission ? mission->mScene0 + " on " + mission->mScene1 : std::string()) + ")");
    // The card waits a second for the pre-mission view, then for a tap.
    co_await engine::WaitForSeconds{1.5f};
    if (TopScreen() == "MenuPreMission") {
        co_await StartCoroutine(FingerTap(kPreMissionCard));
        if (!mStepOk) co_return;
    }
    // The HUD comes once the mission has taken the aircraft (or the fail screen, when the flight
    // failed before it began).
    for (int waited = 0; TopScreen() != MenuGameRunning::NAME && TopScreen() != "MenuFail"; ++waited) {
        if (waited > mMaxWaitFrames) {
            Fail("the flight HUD did not come (stuck on '" + TopScreen() + "')");
            co_return;
        }
        co_await engine::WaitForNextFrame{};
    }
    co_await engine::WaitForNextFrame{};
    if (!logic) co_return;

    // The flight: the pilot takes the controls the player was given.
    if (TopScreen() == MenuGameRunning::NAME) {
        auto* aircraft = dynamic_cast<NimboFlightModel*>(logic->PlayerAircraft());
        AircraftInputMultiplexer* mux = logic->GetAircraftInputMultiplexer();
        if (!aircraft || !mux) {
            Fail("the flight has no player aircraft with a flight model, or no input multiplexer");
            co_return;
        }
        mAircraft = aircraft;
        mTranscript = GetGameObject()->AddComponent<FlightTranscript>();
        mTranscript->mPlayer = aircraft->GetGameObject();
        mPilot = GetGameObject()->AddComponent<ScriptedPilot>();
        mPilot->mLegs = FreeFlightTrack(aircraft->GetPosition(), aircraft->GetHeadingInDegrees());
        mTranscript->Note("flight begins: the " + aircraft->GetGameObject()->GetName() + " under the pilot");
        mPilot->Fly(aircraft, mux);
        mFlown = true;
        int legNoted = -1;
        while (mPilot && !mPilot->mDone && mFlightTime < mMaxFlightTime &&
               TopScreen() == MenuGameRunning::NAME) {
            if (mPilot->mLeg != legNoted && mTranscript) {
                legNoted = mPilot->mLeg;
                if (const PilotLeg* leg = mPilot->CurrentLeg())
                    mTranscript->Note("leg " + std::to_string(legNoted + 1) + ": " + leg->mName);
            }
            co_await engine::WaitForNextFrame{};
        }
        if (!logic || !mPilot) co_return;
    }

    // Out of the flight: through the pause screen, or the fail screen when the flight failed.
    if (TopScreen() == MenuGameRunning::NAME) {
        mEnding = mPilot && mPilot->mDone
                      ? "paused and left after the track"
                      : "paused and left after " + std::to_string(static_cast<int>(mMaxFlightTime)) + " s";
        if (mTranscript) mTranscript->Note("the pilot pauses the flight");
        co_await StartCoroutine(TapWhenReady(kBtnPause));
        if (!mStepOk) co_return;
        co_await StartCoroutine(WaitForScreen("MenuPause"));
        if (!mStepOk) co_return;
        co_await StartCoroutine(TapWhenReady(kBtnPauseAbort));
        if (!mStepOk) co_return;
    } else if (TopScreen() == "MenuFail") {
        const MenuFail* fail = ScreenAs<MenuFail>(MenuManager::Instance()->Top());
        const char* reason = fail ? MenuFail::ReasonTerm(fail->mFailState) : nullptr;
        mEnding = std::string("failed: ") + (reason ? reason : "?");
        if (mTranscript) mTranscript->Note("the flight " + mEnding);
        co_await StartCoroutine(TapWhenReady(kBtnFailAbort));
        if (!mStepOk) co_return;
    } else {
        Fail("the flight left the HUD for '" + TopScreen() + "'");
        co_return;
    }
    mAircraft = nullptr;
    if (mTranscript) {
        mTranscript->Flush();
        mTranscript->SetEnabled(false);
    }
    co_await StartCoroutine(WaitForScreen("MenuMain"));
    if (!mStepOk || !logic) co_return;
    mBackAtMainMenu = true;

    // Home again: the profile is saved, the summary printed, and the game quits from its menu.
    logic->SaveProfile(true);
    mDone = true;
    Summarize();
    if (!mQuitWhenDone) co_return;
    co_await StartCoroutine(TapWhenReady(kBtnExit));
    if (!mStepOk) co_return;
    co_await StartCoroutine(TapWhenReady(kBtnQuit));
}

void MainJob::Summarize() {
    char line[160];
    auto add = [&](const std::string& s) {
        mSummary.push_back(s);
        engine::Log::Info("MainJob: " + s);
    };
    add("---- free flight summary ----");
    std::snprintf(line, sizeof(line), "flight time   %.1f s", static_cast<double>(mFlightTime));
    add(line);
    if (const ScriptedPilot* p = mPilot.Get()) {
        std::snprintf(line, sizeof(line), "track         %d of %zu leg(s), %d timed out",
                      p->mDone ? static_cast<int>(p->mLegs.size()) : p->mLeg, p->mLegs.size(), p->mTimedOut);
        add(line);
    }
    if (const FlightTranscript* t = mTranscript.Get()) {
        add("hits          " + std::to_string(t->mHits));
        add("kills         " + std::to_string(t->mKilled.size()));
        std::snprintf(line, sizeof(line), "damage taken  %.0f%%",
                      static_cast<double>((1 - t->mLowestHealth) * 100));
        add(line);
    }
    add("ending        " + mEnding);
    std::string screens;
    for (const std::string& s : mScreens)
        screens += (screens.empty() ? "" : " > ") + s;
    add("screens       " + screens);
    if (GameLogic* logic = GameLogic::Instance()) {
        const Profile& profile = logic->GetProfile();
        add("the profile is saved (" + std::to_string(profile.mMissionsStarted) + " mission(s) started, " +
            std::to_string(profile.mMissionsCompleted) + " completed)");
    }
}
