/*
 * Plays the game through its own screens: Run waits for the boot to reach the main menu, flies a
 * campaign mission and a free flight, saves the profile, prints a summary and leaves by the exit
 * dialog. The steps are coroutines that report through the shared mStepOk, so a caller awaits one,
 * tests the flag and returns when it is false. Fail clears the flag and asks the runtime to quit
 * with code 1. Meanwhile Update records screens, HUD texts, stars and the flight time, which the
 * flight loops use as their limit. FlyUnderHud opens a flight's records and EndFlight closes them.
 */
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
#include "engine/render/Screen.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/menu/MenuManager.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/AircraftInfoList.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/stats/PlayerStat.hpp"
#include "ui/frame/MenuBaseGame.hpp"
#include "ui/hud/MenuGameRunning.hpp"
#include "ui/hud/banners/HudBanners.hpp"
#include "ui/hud/banners/HudMissionMessage.hpp"
#include "ui/inflight/MenuFail.hpp"
#include "ui/results/MenuMissionResults.hpp"

ENGINE_REGISTER_COMPONENT(MainJob) {
    type.ENGINE_FIELD(mMaxWaitFrames).ENGINE_FIELD(mMaxFlightTime).ENGINE_FIELD(mQuitWhenDone);
}

namespace {

// The buttons a person taps on the way, as the shipped layouts name them.
constexpr const char* kBtnFreeFlight = "MenuMain/Canvas/Buttons/BtnFreeFlight";
// These paths must match the object names in the layouts. A path that no longer resolves shows up
// as a tap that times out, with the path in the error.
constexpr const char* kBtnBriefingAccept = "MenuScrambleObjectives/Canvas/BtnAccept";
constexpr const char* kBtnSelectFly = "MenuAircraftSelect/Canvas/BtnFly";
constexpr const char* kBtnUpgradesFly = "MenuUpgrades/Canvas/BtnFly";
constexpr const char* kBtnCasual = "MenuFlightMode/Canvas/Panel/BtnCasual";
constexpr const char* kBtnStick = "MenuControlStyle/Canvas/Panel/BtnStick";
// This is the card's whole canvas, not a button, and it is tapped through FingerTap instead of
// TapWhenReady.
constexpr const char* kPreMissionCard = "MenuPreMission/Canvas";
constexpr const char* kBtnPause = "MenuGameRunning/Canvas/Hud2D/SafeZone/Gameplay/Controls/BtnPause";
constexpr const char* kBtnPauseAbort = "MenuPause/Canvas/Panel/Buttons/BtnAbort";
constexpr const char* kBtnFailAbort = "MenuFail/Canvas/MessagePanel/BtnAbort";
constexpr const char* kBtnExit = "MenuMain/Canvas/BtnExit";
constexpr const char* kBtnQuit = "MenuMain/Canvas/ExitConfirmation/Panel/BtnQuit";
constexpr const char* kBtnMissions = "MenuMain/Canvas/Buttons/BtnMissions";
constexpr const char* kBtnDailyRewardOk = "MenuDailyReward/Canvas/BtnOk";
constexpr const char* kMissionItems = "MenuMissions/Canvas/View/Content/";  // + the mission's uuid
constexpr const char* kBtnMissionsBack = "MenuMissions/Canvas/TopBar/BtnBack";
constexpr const char* kBtnMissionAccept = "MenuMissionObjectives/Canvas/BtnAccept";
constexpr const char* kBtnResultsContinue = "MenuMissionResults/Canvas/Panel/BtnContinue";
constexpr const char* kBtnRankUpContinue = "MenuRankUp/Canvas/Panel/BtnContinue";
constexpr const char* kBtnScrambleAwardContinue = "MenuScrambleAward/Canvas/Panel/BtnContinue";
constexpr const char* kBtnRateUsLater = "MenuRateUs/Canvas/Panel/BtnLater";

// The campaign mission flown after free flight.
constexpr const char* kCampaignMission = "m0101";

// Metres above the start the loop is flown at.
constexpr float kLoopHeight = 350;

}  // namespace

// Lays the free flight out relative to where the aircraft stands, so the same loop fits any runway
// direction. Heading 0 points along +z with +x to the right; at 90 degrees ahead is +x and right
// is -z.
std::vector<PilotLeg> MainJob::FreeFlightTrack(const engine::Vector3& start, float heading) {
    const float h = heading * engine::Mathf::Deg2Rad;
    const engine::Vector3 ahead(std::sin(h), 0, std::cos(h));
    const engine::Vector3 right(std::cos(h), 0, -std::sin(h));
    // Altitudes are counted from the start height, but from no lower than zero. A start at 20 m
    // gives a loop at 370 m.
    const float base = std::max(start.y, 0.0f);
    auto point = [&](float forward, float side) { return start + ahead * forward + right * side; };
    std::vector<PilotLeg> legs;
    // The roll aims 3000 m straight ahead, so the aircraft holds the runway direction until the
    // leg ends on being airborne.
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
    // The end value lies below the altitude the leg aims for: from a base of 20 m the climb aims
    // at 370 m but carries 170 m as its end, so the loop can begin while the aircraft is still
    // climbing.
    climb.mValue = base + 150;
    climb.mTimeout = 60;
    legs.push_back(climb);
    // Corners of a rectangle 4500 m long and 2500 m wide to the right of the start. From (100, 20,
    // 200) at heading 0 the crosswind corner is (2600, 20, 4700); the last corner is the start
    // itself, overflown at loop height.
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
    // Destruction can come in the middle of FingerTap, while the input system still points at
    // mFinger. The source is taken out before it is freed, and one installed by somebody else is
    // left alone.
    if (mFinger && engine::Input::Source() == mFinger.get()) engine::Input::SetSource(nullptr);
    mFinger.reset();
}

// Besides answering, this records the screen, so the waiting loops and Update both feed the
// history. With no menu manager the answer is empty and nothing is recorded.
std::string MainJob::TopScreen() {
    MenuManager* menus = MenuManager::Instance();
    const std::string top = menus ? menus->CurMenuName() : std::string();
    // Each screen is named as it comes up on top of the menu stack, whoever looks first.
    if (!top.empty() && (mScreens.empty() || mScreens.back() != top)) {
        // Only a change from the last entry is added, so a screen that is revisited appears again:
        // menu, list, menu gives three entries.
        mScreens.push_back(top);
        engine::Log::Info("MainJob: screen " + top);
    }
    return top;
}

void MainJob::ReadHud() {
    MenuManager* menus = MenuManager::Instance();
    MenuGameRunning* hud =
        menus ? ScreenAs<MenuGameRunning>(menus->FindMenu(MenuGameRunning::NAME)) : nullptr;
    // While the HUD is hidden the remembered texts are left as they are, so a line that is
    // unchanged when the HUD returns is not logged twice.
    if (!hud || !hud->GetGameObject()->ActiveInHierarchy()) return;
    const auto read = [](const engine::TextLabel* label) { return label ? label->GetText() : std::string(); };
    const HudMissionMessage* line = hud->mHudMissionMessage.Get();
    const HudFlashMessage* flash = hud->mHudFlashMessage.Get();
    const HudFlashMessage* warning = hud->mHudFlashWarning.Get();
    // The order here must match kinds below and the slots of mHudTexts, since one index serves the
    // three arrays.
    const std::string texts[] = {
        line ? read(line->mTmpMessage.Get()) : std::string(),
        flash && !flash->mTmpMessage.empty() ? read(flash->mTmpMessage[0].Get()) : std::string(),
        warning && !warning->mTmpMessage.empty() ? read(warning->mTmpMessage[0].Get()) : std::string(),
    };
    static const char* const kinds[] = {"message", "flash", "warning"};
    for (size_t i = 0; i < std::size(texts); ++i) {
        // Logs on a change only. A text going blank is stored without a log line, so the same
        // message shown again later counts as new.
        if (texts[i] == mHudTexts[i]) continue;
        mHudTexts[i] = texts[i];
        if (!texts[i].empty()) engine::Log::Info(std::string("MainJob: HUD ") + kinds[i] + ": " + texts[i]);
    }
}

void MainJob::Update() {
    TopScreen();
    ReadHud();
    // The stars of the flight, as the mission awards them.
    GameLogic* logic = mAircraft ? GameLogic::Instance() : nullptr;
    if (PlayerStat* stat = logic ? logic->GetPlayerStat() : nullptr) {
        for (int i = 0; i < 4; ++i) {
            // A star is logged once per flight; FlyUnderHud clears the marks. Index 0 is printed
            // as star 1.
            if (mStarsNoted[static_cast<size_t>(i)] || !stat->HasStar(i)) continue;
            mStarsNoted[static_cast<size_t>(i)] = true;
            char line[80];
            std::snprintf(line, sizeof(line), "MainJob: star %d at %.1f s of the flight", i + 1,
                          static_cast<double>(mFlightTime));
            engine::Log::Info(line);
        }
    }
    // Runs while a flight holds mAircraft. EndFlight drops the aircraft, which freezes the time
    // for the summary.
    if (mAircraft) mFlightTime += ZennTime::deltaGameTime;
}

// Does not stop the coroutine that calls it: the quit is a request, so the caller has to co_return
// after it. The code 1 becomes the exit code of the process.
void MainJob::Fail(const std::string& why) {
    engine::Log::Error("MainJob: " + why);
    mFailed = true;
    mStepOk = false;
    if (engine::Runtime* rt = engine::Runtime::Current()) rt->RequestQuitWithFailure(1);
}

// Tests before it waits, so a screen that is already up passes without losing a frame. The name is
// taken by value because the coroutine outlives the caller's temporary string.
engine::Routine MainJob::WaitForScreen(std::string name) {
    for (int waited = 0; TopScreen() != name; ++waited) {
        // With a limit of 2 the loop lets three frames pass and fails on the fourth look.
        if (waited > mMaxWaitFrames) {
            Fail("the screen '" + name + "' did not come (stuck on '" + TopScreen() + "')");
            co_return;
        }
        co_await engine::WaitForNextFrame{};
    }
    mStepOk = true;
}

// An immediate answer, without waiting or failing, for loops that have other screens to deal with
// meanwhile. The edges of the screen count as on it.
bool MainJob::OnScreen(const std::string& path) const {
    if (!mDriver.CanTouch(path)) return false;
    const engine::Vector2 at = engine::UiDriver::Centre(engine::UiDriver::Find(path));
    return at.x >= 0 && at.y >= 0 && at.x <= static_cast<float>(engine::Screen::Width()) &&
           at.y <= static_cast<float>(engine::Screen::Height());
}

// Retries until the control accepts a touch and its centre lies on the screen. Success means that
// the tap was made, not that it had an effect, so callers then check which screen came up.
engine::Routine MainJob::TapWhenReady(std::string path) {
    for (int waited = 0;; ++waited) {
        TopScreen();
        engine::UiResult can = mDriver.CanTouch(path);
        if (can) {
            // A finger reaches only what lies on the screen.
            const engine::Vector2 at = engine::UiDriver::Centre(engine::UiDriver::Find(path));
            if (at.x >= 0 && at.y >= 0 && at.x <= static_cast<float>(engine::Screen::Width()) &&
                at.y <= static_cast<float>(engine::Screen::Height()))
                break;
            // Replaces the favourable answer with a reason, so a timeout reports the off-screen
            // position instead of an empty explanation.
            can = {false, "its centre (" + std::to_string(static_cast<int>(at.x)) + ", " +
                              std::to_string(static_cast<int>(at.y)) + ") is off the screen"};
        }
        if (waited > mMaxWaitFrames) {
            Fail("cannot tap '" + path + "': " + can.reason);
            co_return;
        }
        co_await engine::WaitForNextFrame{};
    }
    engine::Log::Info("MainJob: tap " + path);
    // Press and release are a frame apart, so the interface gets a frame with the control held
    // down.
    mDriver.Press(path);
    co_await engine::WaitForNextFrame{};
    mDriver.Release();
    mStepOk = true;
}

// Sends the tap through the input source instead of the UI driver, so whatever reads touches from
// Input sees it. Unlike TapWhenReady it does not wait: a node that is missing or inactive fails at
// once.
engine::Routine MainJob::FingerTap(std::string path) {
    const engine::GameObject* node = engine::UiDriver::Find(path);
    if (!node || !node->ActiveInHierarchy()) {
        Fail("cannot tap '" + path + "': not on the screen");
        co_return;
    }
    engine::Log::Info("MainJob: tap " + path);
    // The current source is remembered because the scripted finger replaces it for the length of
    // the tap.
    engine::IInputSource* before = engine::Input::Source();
    mFinger = std::make_unique<engine::ScriptedInput>();
    mFinger->TouchDown(0, engine::UiDriver::Centre(node)).Wait().TouchUp(0);
    engine::Input::SetSource(mFinger.get());
    // Three frames let the scripted touch down, wait and touch up play out before the source is
    // put back.
    co_await engine::WaitForNextFrame{};
    co_await engine::WaitForNextFrame{};
    co_await engine::WaitForNextFrame{};
    // Restores the former source only if the finger is still the one installed, and does so before
    // mFinger is freed, since Input would otherwise keep a dangling pointer.
    if (engine::Input::Source() == mFinger.get()) engine::Input::SetSource(before);
    mFinger.reset();
    mStepOk = true;
}

engine::Routine MainJob::Run() {
    // Counts frames for one phase at a time; it is set back to 0 before the boot screens, so both
    // phases get the full limit.
    int waited = 0;
    // The controller's start order has run.
    while (!GameLogic::Instance() || !GameLogic::Instance()->HasStarted()) {
        if (++waited > mMaxWaitFrames) {
            Fail("the main scene's game controller did not start");
            co_return;
        }
        co_await engine::WaitForNextFrame{};
    }
    // Held as a Ref and not a raw pointer, because the long waits below load scenes; it is tested
    // again after them in case the controller is gone.
    engine::Ref<GameLogic> logic(GameLogic::Instance());
    if (!MenuManager::Instance()) {
        Fail("the main scene has no menu manager");
        co_return;
    }

    // The boot screens: the first screen hands over to the loading screen, which loads the hangar
    // with the last flown aircraft and opens the main menu; the main menu runs the backend sync
    // when one is due.
    waited = 0;
    // The menu being on top is not enough: the wait also needs mCanPushSavesToBackend, so the sync
    // code logged below is read after that point.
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
    // Read before the flights, for comparison with what the hangar shows. If the last aircraft was
    // 12 and the hangar shows 7, the log line ends in ", in place of 12".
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

    // The campaign's first mission, flown by its pilot's plan, then free flight.
    const MissionInfoList* missions = MissionInfoList::CreateFromResource("Databases/Missions");
    const MissionInfo* campaign = missions ? missions->FindMissionInfoByUuid(kCampaignMission) : nullptr;
    // A mission marked COMINGSOON is in the catalogue but cannot be flown, so it is treated like a
    // missing one.
    if (!campaign || campaign->mType == MissionInfo::COMINGSOON) {
        Fail(std::string("the missions catalogue offers no mission ") + kCampaignMission + " to fly");
        co_return;
    }
    co_await StartCoroutine(PlayCampaignMission(campaign));
    // The flag covers a failed step, the reference a controller that went away during the flight;
    // either ends the run before the next flight.
    if (!mStepOk || !logic) co_return;
    co_await StartCoroutine(PlayFreeFlight());
    if (!mStepOk || !logic) co_return;

    // Home again: the profile is saved, the summary printed, and the game quits from its menu.
    logic->SaveProfile(true);
    mDone = true;
    Summarize();
    // With mQuitWhenDone off, the routine ends here with mDone set and the game goes on running at
    // the main menu.
    if (!mQuitWhenDone) co_return;
    // Leaving takes two taps: the exit button brings up the confirmation, and its button quits.
    // The second tap waits until the confirmation can be touched.
    co_await StartCoroutine(TapWhenReady(kBtnExit));
    if (!mStepOk) co_return;
    co_await StartCoroutine(TapWhenReady(kBtnQuit));
}

engine::Routine MainJob::PlayFreeFlight() {
    // From the main menu: the briefing, the aircraft the hangar shows, its upgrades.
    co_await StartCoroutine(TapWhenReady(kBtnFreeFlight));
    if (!mStepOk) co_return;
    // The tap went through but the main menu is still on top, so the button opened nothing.
    // Testing it here gives a clearer error than a timeout on the briefing.
    if (TopScreen() == "MenuMain") {
        Fail("the main menu offers no free flight (the missions catalogue has none to fly)");
        co_return;
    }
    co_await StartCoroutine(WaitForScreen("MenuScrambleObjectives"));
    if (!mStepOk) co_return;
    co_await StartCoroutine(TapWhenReady(kBtnBriefingAccept));
    if (!mStepOk) co_return;
    co_await StartCoroutine(Launch());
    if (!mStepOk) co_return;
    // The pilot flies the loop, then pauses and leaves.
    GameLogic* logic = GameLogic::Instance();
    // Launch also succeeds when the fail screen came instead of the HUD. In that case there is
    // nothing to fly and the branches below deal with the screen.
    if (TopScreen() == MenuGameRunning::NAME && logic) {
        auto* aircraft = dynamic_cast<NimboFlightModel*>(logic->PlayerAircraft());
        if (!aircraft) {
            Fail("the flight has no player aircraft with a flight model");
            co_return;
        }
        co_await StartCoroutine(
            FlyUnderHud(FreeFlightTrack(aircraft->GetPosition(), aircraft->GetHeadingInDegrees())));
        if (!mStepOk) co_return;
    }
    // Looked up again because FlyUnderHud also returns when the HUD has gone. The flight is paused
    // here only if it is still going on.
    if (TopScreen() == MenuGameRunning::NAME) {
        // Reaching this point with the pilot not done means that the time limit ended the flight:
        // a limit of 600 gives "paused and left after 600 s".
        mEnding = mPilot && mPilot->mDone
                      ? "paused and left after the track"
                      : "paused and left after " + std::to_string(static_cast<int>(mMaxFlightTime)) + " s";
        // Noted before the tap, so the line carries the time at which the pilot decided to stop.
        if (mTranscript) mTranscript->Note("the pilot pauses the flight");
        co_await StartCoroutine(TapWhenReady(kBtnPause));
        if (!mStepOk) co_return;
        co_await StartCoroutine(WaitForScreen("MenuPause"));
        if (!mStepOk) co_return;
        co_await StartCoroutine(TapWhenReady(kBtnPauseAbort));
        if (!mStepOk) co_return;
    } else if (TopScreen() == "MenuFail") {
        co_await StartCoroutine(LeaveFailScreen());
        if (!mStepOk) co_return;
    } else {
        Fail("the flight left the HUD for '" + TopScreen() + "'");
        co_return;
    }
    // Closes the records before the wait for the main menu, so the loading on the way home is not
    // counted as flight.
    EndFlight("free flight");
    co_await StartCoroutine(WaitForScreen("MenuMain"));
    if (!mStepOk) co_return;
    mBackAtMainMenu = true;
}

engine::Routine MainJob::PlayCampaignMission(const MissionInfo* mission) {
    GameLogic* logic = GameLogic::Instance();
    if (!logic) co_return;
    // Copied before the first wait, so the catalogue entry is not read again after the coroutine
    // has been suspended.
    const std::string uuid = mission->mUUID;
    const int32_t region = mission->mRegion;
    const int32_t seq = mission->mSeq;
    // The campaign list (through the daily reward when one is due), the mission, its briefing.
    co_await StartCoroutine(TapWhenReady(kBtnMissions));
    if (!mStepOk) co_return;
    // Waits for either of two screens, which WaitForScreen cannot do. The daily reward is answered
    // first, and the list is then awaited by name.
    for (int waited = 0; TopScreen() != "MenuMissions" && TopScreen() != "MenuDailyReward"; ++waited) {
        if (waited > mMaxWaitFrames) {
            Fail("the campaign list did not come (stuck on '" + TopScreen() + "')");
            co_return;
        }
        co_await engine::WaitForNextFrame{};
    }
    if (TopScreen() == "MenuDailyReward") {
        co_await StartCoroutine(TapWhenReady(kBtnDailyRewardOk));
        if (!mStepOk) co_return;
        co_await StartCoroutine(WaitForScreen("MenuMissions"));
        if (!mStepOk) co_return;
    }
    // Fetched anew after the waits, because this is a raw pointer and gives no sign when its
    // object is gone.
    logic = GameLogic::Instance();
    if (!logic) co_return;
    // Read once the daily reward is dismissed, so the "before -> after" line at the end starts
    // from the balance held just before the mission is picked.
    const int32_t silverBefore = logic->GetProfile().mSilver;
    const int32_t goldBefore = logic->GetProfile().mGold;
    co_await StartCoroutine(TapWhenReady(std::string(kMissionItems) + uuid));
    if (!mStepOk) co_return;
    co_await StartCoroutine(WaitForScreen("MenuMissionObjectives"));
    if (!mStepOk) co_return;
    co_await StartCoroutine(TapWhenReady(kBtnMissionAccept));
    if (!mStepOk) co_return;
    co_await StartCoroutine(Launch());
    if (!mStepOk) co_return;
    logic = GameLogic::Instance();
    const MissionInfo* flown = logic ? logic->CurMissionInfo() : nullptr;
    // The scene name doubles as the name of the pilot plan that FlyUnderHud loads.
    const std::string scene = flown ? flown->mScene0 : std::string();
    // The mission's pilot plan, flown until the mission hands over to its results (or fails).
    if (TopScreen() == MenuGameRunning::NAME) {
        co_await StartCoroutine(FlyUnderHud({}, scene));
        if (!mStepOk) co_return;
    }
    // The results count up and commit the flight; continue leads through the results chain.
    for (int waited = 0; TopScreen() == MenuGameRunning::NAME; ++waited) {
        // The pilot may finish before the mission does. Update goes on adding flight time because
        // mAircraft is still set, so the limit is in game seconds over the whole flight, not in
        // frames.
        if (mFlightTime > mMaxFlightTime) {
            Fail("the mission did not end within " + std::to_string(static_cast<int>(mMaxFlightTime)) + " s");
            co_return;
        }
        co_await engine::WaitForNextFrame{};
    }
    if (TopScreen() == "MenuMissionResults") {
        mEnding = "the mission's results";
        const MenuMissionResults* results = ScreenAs<MenuMissionResults>(MenuManager::Instance()->Top());
        // Waits for the count-up to end, so the totals logged below are the final ones.
        for (int waited = 0; results && results->mAnimationRoutine.IsRunning(); ++waited) {
            if (waited > mMaxWaitFrames) {
                Fail("the results did not finish counting up");
                co_return;
            }
            co_await engine::WaitForNextFrame{};
            // Leaves before the loop condition reads results again, since the screen behind that
            // pointer may be gone once it is no longer on top.
            if (TopScreen() != "MenuMissionResults") break;
        }
        if (results && TopScreen() == "MenuMissionResults")
            engine::Log::Info("MainJob: the results count up to " + std::to_string(results->mTotSilver) +
                              " silver and " + std::to_string(results->mTotGold) + " gold");
        co_await engine::WaitForSeconds{1};
        co_await StartCoroutine(TapWhenReady(kBtnResultsContinue));
        if (!mStepOk) co_return;
        // A rank gained or a scramble unlocked shows its screen on the way to the cleanup.
        for (int waited = 0; TopScreen() != "MenuMissionCleanup" && TopScreen() != "MenuMissions"; ++waited) {
            // The award screens are handled as they appear, in whichever order and whether or not
            // they come; the loop ends at the cleanup or the campaign list.
            if (TopScreen() == "MenuRankUp") {
                co_await StartCoroutine(TapWhenReady(kBtnRankUpContinue));
                if (!mStepOk) co_return;
            } else if (TopScreen() == "MenuScrambleAward") {
                co_await StartCoroutine(TapWhenReady(kBtnScrambleAwardContinue));
                if (!mStepOk) co_return;
            }
            if (waited > mMaxWaitFrames) {
                Fail("the results chain did not reach the cleanup (stuck on '" + TopScreen() + "')");
                co_return;
            }
            co_await engine::WaitForNextFrame{};
        }
    } else if (TopScreen() == "MenuFail") {
        co_await StartCoroutine(LeaveFailScreen());
        if (!mStepOk) co_return;
    } else {
        Fail("the mission left the HUD for '" + TopScreen() + "'");
        co_return;
    }
    // Placed after the results chain, so the summary is read once the mission has awarded its
    // stars.
    EndFlight("mission " + uuid);
    // Back in the campaign list (a rating prompt over it is answered "later", an advert runs its
    // course), then to the main menu.
    for (int waited = 0;; ++waited) {
        // One name is taken per pass so that both branches judge the same screen. Anything else on
        // top, such as an advert, simply uses up frames towards the limit.
        const std::string top = TopScreen();
        if (top == "MenuRateUs") {
            co_await StartCoroutine(TapWhenReady(kBtnRateUsLater));
            if (!mStepOk) co_return;
        } else if (top == "MenuMissions" && OnScreen(kBtnMissionsBack)) {
            co_await engine::WaitForSeconds{1};  // a prompt that comes up over the list comes now
            // Checked a second time after the pause: if a prompt has come up meanwhile, the loop
            // goes round again and answers it before the back button is tapped.
            if (TopScreen() == "MenuMissions" && OnScreen(kBtnMissionsBack)) break;
        }
        if (waited > mMaxWaitFrames) {
            Fail("the campaign list did not come back (stuck on '" + TopScreen() + "')");
            co_return;
        }
        co_await engine::WaitForNextFrame{};
    }
    co_await StartCoroutine(TapWhenReady(kBtnMissionsBack));
    if (!mStepOk) co_return;
    co_await StartCoroutine(WaitForScreen("MenuMain"));
    if (!mStepOk) co_return;
    logic = GameLogic::Instance();
    if (!logic) co_return;
    // What the profile now holds for the mission.
    const Profile& profile = logic->GetProfile();
    // The profile keeps five slots per region in one flat list: region 2 with seq 3 is slot 13. An
    // index past the end gives no slot, and star times then print as 0.0.
    const size_t index = static_cast<size_t>(region * 5 + seq);
    const ProfileMission* slot = index < profile.mMission.size() ? &profile.mMission[index] : nullptr;
    std::string stars;
    // Builds a list such as "1 (42.0 s), 3 (80.5 s)", skipping the stars not held; an empty list
    // is reported as "none".
    for (int i = 0; i < 4; ++i) {
        if (!profile.HasStar(region, seq, i)) continue;
        char held[48];
        std::snprintf(held, sizeof(held), "%s%d (%.1f s)", stars.empty() ? "" : ", ", i + 1,
                      slot ? static_cast<double>(slot->mStarTimes[static_cast<size_t>(i)]) : 0.0);
        stars += held;
    }
    AddSummary("mission " + uuid + " in the profile: stars " + (stars.empty() ? std::string("none") : stars) +
               "; silver " + std::to_string(silverBefore) + " -> " + std::to_string(profile.mSilver) +
               ", gold " + std::to_string(goldBefore) + " -> " + std::to_string(profile.mGold));
}

engine::Routine MainJob::Launch() {
    // The aircraft selection (the aircraft the hangar shows), its upgrades; a first flight asks
    // how to fly and steer: casual, with the on-screen stick.
    co_await StartCoroutine(WaitForScreen("MenuAircraftSelect"));
    if (!mStepOk) co_return;
    co_await StartCoroutine(TapWhenReady(kBtnSelectFly));
    if (!mStepOk) co_return;
    co_await StartCoroutine(WaitForScreen("MenuUpgrades"));
    if (!mStepOk) co_return;
    co_await StartCoroutine(TapWhenReady(kBtnUpgradesFly));
    if (!mStepOk) co_return;
    // Tested without a wait, right after the upgrades tap. When the screen is not there, the wait
    // for the pre-mission card follows directly.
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
    if (!mStepOk) co_return;
    if (GameLogic* logic = GameLogic::Instance()) {
        const MissionInfo* mission = logic->CurMissionInfo();
        engine::Log::Info("MainJob: the mission is '" + (mission ? mission->mName : std::string("?")) +
                          "' (" + (mission ? mission->mScene0 + " on " + mission->mScene1 : std::string()) +
                          ")");
    }
    // The card shows the pre-mission view a while, then a finger taps it.
    co_await engine::WaitForSeconds{1.5f};
    // The card may have moved on by itself during the pause, and FingerTap would fail on a node
    // that is no longer active.
    if (TopScreen() == "MenuPreMission") {
        co_await StartCoroutine(FingerTap(kPreMissionCard));
        if (!mStepOk) co_return;
    }
    // The HUD comes once the mission has taken the aircraft (or the fail screen, when the flight
    // failed before it began).
    for (int waited = 0; TopScreen() != MenuGameRunning::NAME && TopScreen() != "MenuFail"; ++waited) {
        // The fail screen ends this wait as well, so callers have to look at the top screen before
        // they fly.
        if (waited > mMaxWaitFrames) {
            Fail("the flight HUD did not come (stuck on '" + TopScreen() + "')");
            co_return;
        }
        co_await engine::WaitForNextFrame{};
    }
    co_await engine::WaitForNextFrame{};
    // The wait loops above do not set the flag themselves, so success is stated here.
    mStepOk = true;
}

// Flies either the given legs or a plan by name; a plan that is not empty takes precedence and
// legs is then ignored. Returns when the pilot is done, the time is up or the HUD is no longer on
// top.
engine::Routine MainJob::FlyUnderHud(std::vector<PilotLeg> legs, std::string plan) {
    GameLogic* logic = GameLogic::Instance();
    auto* aircraft = logic ? dynamic_cast<NimboFlightModel*>(logic->PlayerAircraft()) : nullptr;
    AircraftInputMultiplexer* mux = logic ? logic->GetAircraftInputMultiplexer() : nullptr;
    if (!aircraft || !mux) {
        Fail("the flight has no player aircraft with a flight model, or no input multiplexer");
        co_return;
    }
    // The pilot takes the controls the player was given; the transcript keeps the flight's messages.
    mAircraft = aircraft;
    // The records of the previous flight are cleared here and not in EndFlight, so they stay
    // readable between flights.
    mFlightTime = 0;
    mEnding.clear();
    mStarsNoted = {};
    // One transcript serves the flights: its lines carry on from one to the next, while the hits,
    // kills and lowest health that the summary prints start over.
    if (!mTranscript) mTranscript = GetGameObject()->AddComponent<FlightTranscript>();
    mTranscript->SetEnabled(true);
    mTranscript->mPlayer = aircraft->GetGameObject();
    mTranscript->mHits = 0;
    mTranscript->mKilled.clear();
    mTranscript->mLowestHealth = 1;
    mTranscript->mCrashed = false;
    // A pilot of its own for each flight, with the legs given or the scene's plan, on an object made
    // now, so it takes the controls after everything that was there before it (as a hand on the
    // stick comes last).
    if (ScriptedPilot* previous = mPilot.Get()) engine::Destroy(previous->GetGameObject());
    engine::GameObject* pilotObject = engine::GameObject::Create("MainJobPilot");
    // EndFlight reads the pilot's leg counts after the screens have moved on, so its object has to
    // survive the scene changes.
    if (engine::Runtime* rt = engine::Runtime::Current()) rt->DontDestroyOnLoad(pilotObject);
    mPilot = pilotObject->AddComponent<ScriptedPilot>();
    if (plan.empty()) {
        mPilot->mLegs = std::move(legs);
    } else if (!mPilot->LoadPlan(plan)) {
        Fail("no pilot plan for the mission scene '" + plan + "'");
        co_return;
    }
    mTranscript->Note("flight begins: the " + aircraft->GetGameObject()->GetName() + " under the pilot");
    // The legs must be in place by now, since this hands the controls to the pilot.
    mPilot->Fly(aircraft, mux);
    mFlown = true;
    // Starts at -1 so that the first leg, index 0, differs from it and is noted too, as "leg 1".
    int legNoted = -1;
    while (mPilot && !mPilot->mDone && mFlightTime < mMaxFlightTime && TopScreen() == MenuGameRunning::NAME) {
        if (mPilot->mLeg != legNoted && mTranscript) {
            legNoted = mPilot->mLeg;
            if (const PilotLeg* leg = mPilot->CurrentLeg())
                mTranscript->Note("leg " + std::to_string(legNoted + 1) + ": " + leg->mName);
        }
        co_await engine::WaitForNextFrame{};
    }
    // Running out of time or losing the HUD still counts as a finished step; the caller tells them
    // apart by the top screen and the pilot's mDone.
    mStepOk = mPilot != nullptr;
}

engine::Routine MainJob::LeaveFailScreen() {
    // The reason is read before the tap, while the fail screen is still up. mEnding then goes into
    // the transcript and, through EndFlight, into the summary.
    const MenuFail* fail = ScreenAs<MenuFail>(MenuManager::Instance()->Top());
    const char* reason = fail ? MenuFail::ReasonTerm(fail->mFailState) : nullptr;
    mEnding = std::string("failed: ") + (reason ? reason : "?");
    if (mTranscript) mTranscript->Note("the flight " + mEnding);
    co_await StartCoroutine(TapWhenReady(kBtnFailAbort));
}

void MainJob::EndFlight(const std::string& title) {
    // Stops the flight clock and the star watch in Update, so the figures below no longer move.
    mAircraft = nullptr;
    if (mTranscript) {
        // The waiting repeat counts are printed first, then the transcript is disabled and ignores
        // messages until FlyUnderHud enables it again.
        mTranscript->Flush();
        mTranscript->SetEnabled(false);
    }
    char line[160];
    AddSummary("---- " + title + " ----");
    std::snprintf(line, sizeof(line), "flight time   %.1f s", static_cast<double>(mFlightTime));
    AddSummary(line);
    if (const ScriptedPilot* p = mPilot.Get()) {
        // mLeg is the index of the current leg, which equals the number completed: stopping on
        // index 3 of 6 prints "3 of 6", and a finished pilot prints "6 of 6".
        std::snprintf(line, sizeof(line), "track         %d of %zu leg(s), %d timed out",
                      p->mDone ? static_cast<int>(p->mLegs.size()) : p->mLeg, p->mLegs.size(), p->mTimedOut);
        AddSummary(line);
    }
    if (const FlightTranscript* t = mTranscript.Get()) {
        AddSummary("hits          " + std::to_string(t->mHits));
        AddSummary("kills         " + std::to_string(t->mKilled.size()));
        // Worked out from the lowest health reported: 0.35 left means 65% taken, and a flight
        // without damage reports stays at 0%.
        std::snprintf(line, sizeof(line), "damage taken  %.0f%%",
                      static_cast<double>((1 - t->mLowestHealth) * 100));
        AddSummary(line);
    }
    if (GameLogic* logic = GameLogic::Instance()) {
        if (PlayerStat* stat = logic->GetPlayerStat()) {
            std::string stars;
            for (int i = 0; i < 4; ++i)
                if (stat->HasStar(i)) stars += (stars.empty() ? "" : ", ") + std::to_string(i + 1);
            if (!stars.empty()) AddSummary("stars         " + stars);
        }
    }
    AddSummary("ending        " + mEnding);
}

// Keeps the line in mSummary and logs it at once, so what was gathered before a later failure is
// already in the log.
void MainJob::AddSummary(const std::string& line) {
    mSummary.push_back(line);
    engine::Log::Info("MainJob: " + line);
}

void MainJob::Summarize() {
    AddSummary("---- summary ----");
    std::string screens;
    // Joins the recorded screens in the order they were seen, repeats included, which shows the
    // whole path through the menus.
    for (const std::string& s : mScreens)
        screens += (screens.empty() ? "" : " > ") + s;
    AddSummary("screens       " + screens);
    // Run saves the profile before calling this, which is what the line below relies on when it
    // says so.
    if (GameLogic* logic = GameLogic::Instance()) {
        const Profile& profile = logic->GetProfile();
        AddSummary("the profile is saved (" + std::to_string(profile.mMissionsStarted) +
                   " mission(s) started, " + std::to_string(profile.mMissionsCompleted) + " completed)");
    }
}
