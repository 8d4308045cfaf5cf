/*
 * Runs a mission from its start to its end screen: it listens to game messages, keeps the mission
 * clock and the score chain, and swaps menus when the mission is won or lost. A message enters
 * through a Route wrapper, which unpacks it, updates the flight statistics where they apply and
 * calls a Handle method that a concrete mission can override. The paths to an end screen first
 * claim the BeginEnding latch, so the first ending wins. The Show methods behind them call
 * Shutdown, which stops the recorded scripts and removes the listeners before the menu changes.
 */
#include "missions/MissionBase.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/math/Random.hpp"
#include "engine/text/Localization.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/aircraft/AircraftStartPoint.hpp"
#include "flight/targets/ScoreBlip.hpp"
#include "framework/camera/CameraManager.hpp"
#include "framework/core/Classify.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/menu/MenuManager.hpp"
#include "framework/menu/MenuRoot.hpp"
#include "framework/messages/Messages.hpp"
#include "game/GameLogic.hpp"
#include "game/stats/PlayerStat.hpp"
#include "game/stats/StatManager.hpp"
#include "ui/frame/MenuBaseGame.hpp"
#include "ui/hud/MenuGameRunning.hpp"
#include "ui/hud/instruments/HudClock.hpp"
#include "ui/inflight/MenuFail.hpp"

ENGINE_REGISTER_COMPONENT(MissionBase) {
    type.ENGINE_FIELD(mStartPoints).ENGINE_FIELD(mMissionTime);
}

namespace {

// Turns a message's object handle into a plain pointer. It is null once the object is gone, so
// handlers have to accept null.
engine::GameObject* Obj(const MsgObjectRef& ref) {
    return ref.Get();
}

}  // namespace

MissionBase::MissionBase() = default;
MissionBase::~MissionBase() = default;

// The one table that both Initialize and Shutdown walk, so each listener is removed with the same
// key and wrapper it was added with. A new message needs a wrapper and a row here, and nothing in
// those two methods.
const std::vector<MissionBase::Route>& MissionBase::Routes() {
    static const std::vector<Route> routes = {
        {"PLYR_HIT_CKPT", &MissionBase::RoutePlayerHitCkeckpoint},
        {"TRGT_HIT_BY_PLAYER", &MissionBase::RouteTargetScoreHit},
        {"TRGT_FIRST_HIT", &MissionBase::RouteTargetFirstHit},
        {"TRGT_HIT", &MissionBase::RouteTargetHit},
        {"TRGT_DEST", &MissionBase::RouteTargetDestroyed},
        {"TIMR_EXPR", &MissionBase::RouteTimerExpired},
        {"PLYR_CRSH", &MissionBase::RoutePlayerCrashed},
        {"PLYR_DAMAGE", &MissionBase::RoutePlayerDamaged},
        {"PLYR_ENTR_ZONE", &MissionBase::RoutePlayerEnterZone},
        {"PLYR_EXIT_ZONE", &MissionBase::RoutePlayerExitZone},
        {"PLYR_STOP_ZONE", &MissionBase::RoutePlayerStopZone},
        {"PLYR_MISC_TASK", &MissionBase::RoutePlayerSpecialTask},
        {"TRIGGER_ENTER", &MissionBase::RouteTriggerEnter},
        {"TRIGGER_EXIT", &MissionBase::RouteTriggerExit},
        {"PLYR_IN_STALL", &MissionBase::RoutePlayerInStall},
        {"PLYR_RCVR_STALL", &MissionBase::RoutePlayerRecoverStall},
        {"PLYR_AT_MACH1", &MissionBase::RoutePlayerAtMach1},
        {"PLYR_AT_MAXALT", &MissionBase::RoutePlayerAtMaxAlt},
        {"PLYR_AT_RECALT", &MissionBase::RoutePlayerAtRecordAlt},
        {"PLYR_RCVR_RECALT", &MissionBase::RoutePlayerRecoverRecordAlt},
        {"PLYR_RESPAWN", &MissionBase::RoutePlayerRespawn},
        {"PLYR_PHOTOGRAPH", &MissionBase::RoutePlayerPhotograph},
        {"SCRAMBLE_POINTS", &MissionBase::RouteScramblePoints},
    };
    return routes;
}

// ---- lifecycle ----

void MissionBase::Awake() {
    mGame = engine::FindInLiveScenes<GameLogic>();
    mInitialized = false;
}

void MissionBase::Start() {
    mState = STATE::UNINITIALIZED;
    mTerMask = engine::LayerMask::GetMask({"Terrain", "Water"});
    // Must come before the script starts: the listeners are then in place for messages the script
    // causes, and StartRestart cannot wipe chain settings the script makes.
    Initialize();
    StartScript(MainScript());
    if (StatManager* stats = StatManager::Instance()) stats->BeginCheckingForAchievements();
}

void MissionBase::Initialize() {
    engine::MessageDispatcher& dispatcher = engine::MessageDispatcher::Instance();
    for (const Route& route : Routes())
        dispatcher.AddListener(route.key, this, route.wrapper);
    // Resets the counters and moves mState from UNINITIALIZED to RUNNING, without which Update
    // would run neither the mission clock nor the chain.
    StartRestart();
    mInitialized = true;
}

// Undoes Initialize. The mInitialized test makes a second call do nothing, which matters because
// an end screen shuts the mission down and OnDestroy calls this again later.
void MissionBase::Shutdown() {
    if (!mInitialized) return;
    StopAllScripts();
    if (StatManager* stats = StatManager::Instance()) stats->EndChecking();
    engine::MessageDispatcher& dispatcher = engine::MessageDispatcher::Instance();
    for (const Route& route : Routes())
        dispatcher.RemoveListener(route.key, this, route.wrapper);
    // The script's own handlers go too, so no handler of a shut-down mission is ever called.
    std::vector<std::function<void()>> own;
    // The list is moved to a local first, so a remover that touches mOwnSubscriptions cannot
    // disturb the loop.
    own.swap(mOwnSubscriptions);
    for (const auto& remove : own)
        remove();
    if (GameLogic* game = mGame.Get()) game->CleanupMissionObjects();
    mInitialized = false;
}

// Covers a mission destroyed before any end screen was shown. The controller's aircraft reference
// is dropped in either case, even when Shutdown has nothing left to do.
void MissionBase::OnDestroy() {
    Shutdown();
    if (GameLogic* game = mGame.Get()) game->NullPlayerAircraft();
}

// Puts the clock and the score chain back to their starting values. A chain interval of 0 means
// scores are not chained; a mission that wants chains has to set the interval after this has run.
void MissionBase::StartRestart() {
    mState = STATE::RUNNING;
    mMissionTimer = mMissionTime;
    mCurChain = 0;
    mChainMultiplier = 1;
    mChainTimeInterval = 0;
    mChainMultiplierInterval = 0;
    mChainTimer = 0;
}

// The default is an empty routine, which StartScript answers with an empty handle, so a mission
// without a script is driven by its messages alone.
engine::Routine MissionBase::MainScript() {
    return {};
}

// Looks up missing references, then does nothing until the controller reports the mission ready.
// Time is taken from ZennTime's game delta, and the clocks other than the warning timer run only
// in the RUNNING state.
void MissionBase::Update() {
    if (!mPlayerStat) mPlayerStat = engine::FindInLiveScenes<PlayerStat>();
    if (!mGame) {
        mGame = engine::FindInLiveScenes<GameLogic>();
        return;
    }
    if (!mGame->MissionReady()) return;
    const float delta = ZennTime::deltaGameTime;
    if (mState == STATE::RUNNING) {
        if (mChainTimer > 0) {
            mChainTimer -= delta;
            // The HUD may be absent, so the chain is counted down without it and only the display
            // calls depend on it.
            MenuGameRunning* hud = mMgr.Get();
            if (mChainTimer <= 0) {
                mChainTimer = 0;
                if (hud) {
                    hud->SetHudChainTimer(0, mChainTimeInterval);
                    hud->ShowScrambleClock(false);
                }
                return;
            }
            if (hud) {
                hud->ShowScrambleClock(true);
                hud->SetHudChainTimer(mChainTimer, mChainTimeInterval);
                hud->SetHudChain(mCurChain);
            }
        }
        // Time flown counts only while the aircraft is off the ground, so taxiing and standing add
        // nothing.
        if (AircraftBase* aircraft = PlayerAircraft(); aircraft && !aircraft->OnGround())
            if (PlayerStat* stat = mPlayerStat.Get()) stat->AddTimeFlown(delta);
        // Testing before subtracting makes the expiry a single event: with 0.01 s left and a 0.02
        // s frame the timer goes to -0.01, the message is sent, and the next frame skips the
        // block. A mission time of 0 therefore means no time limit.
        if (mMissionTimer > 0) {
            mMissionTimer -= delta;
            if (mMissionTimer <= 0) MsgTimerExpired::Send();
        }
    }
    // Runs down outside the state test and on below zero; StallWarning waits for a negative value
    // before it shows another warning.
    mWarnTimer -= delta;
}

bool MissionBase::MissionReady() const {
    const GameLogic* game = mGame.Get();
    return game && game->MissionReady();
}

AircraftBase* MissionBase::PlayerAircraft() const {
    const GameLogic* game = mGame.Get();
    return game ? game->mPlayerAircraft.Get() : nullptr;
}

// ---- routines ----

engine::RoutineHandle MissionBase::StartScript(engine::Routine scriptFunction) {
    // An empty routine is refused here, so callers can pass the result of a script method without
    // testing it.
    if (!scriptFunction.IsValid()) return {};
    // Routines that ended on their own leave the record here, so it never grows without bound.
    std::erase_if(mRoutines, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
    engine::RoutineHandle handle = StartCoroutine(std::move(scriptFunction));
    // A routine that is already over when StartCoroutine returns is not recorded; its handle is
    // still returned.
    if (handle.IsRunning()) mRoutines.push_back(handle);
    return handle;
}

// Works for routines that StartScript did not record too: the erase then finds nothing and the
// coroutine is stopped all the same.
void MissionBase::StopScript(engine::RoutineHandle co) {
    if (co.IsNone()) return;
    std::erase(mRoutines, co);
    StopCoroutine(co);
}

void MissionBase::StopAllScripts() {
    // The record is emptied before the first stop, so a stop that leads back into StartScript or
    // StopScript cannot change the list being walked.
    std::vector<engine::RoutineHandle> routines;
    routines.swap(mRoutines);
    // A routine that is running right now (the caller's own) is only marked; it ends at its
    // next wait.
    for (const engine::RoutineHandle& h : routines)
        if (!h.IsNone()) StopCoroutine(h);
}

// Counts only running handles, because ended ones stay in the record until the next StartScript
// clears them out.
size_t MissionBase::RecordedScripts() const {
    return static_cast<size_t>(std::count_if(mRoutines.begin(), mRoutines.end(),
                                             [](const engine::RoutineHandle& h) { return h.IsRunning(); }));
}

// Waits for a tap or for the time in game seconds, and then one frame more, so a key press that
// ended this wait is no longer new when a following wait looks for one. With time = 1 and frames
// of 0.25 s it waits four frames in the loop and a fifth after it. A time of 0 or less still costs
// one frame.
engine::Routine MissionBase::WaitForTapOrTime(float time) {
    while (time > 0) {
        time -= ZennTime::deltaGameTime;
        if (AnyTap()) {
            co_await engine::WaitForNextFrame{};
            co_return;
        }
        co_await engine::WaitForNextFrame{};
    }
    co_await engine::WaitForNextFrame{};
}

// Unlike WaitForTapOrTime, this ends in the same frame in which the flag is seen. A time of 0 or
// less ends at once, without looking at the flag. The id is a bit position, taken modulo 32 by
// BitFlag.
engine::Routine MissionBase::WaitForTimeOrGlobalFlag(float time, int globalFlagId) {
    while (time > 0) {
        time -= ZennTime::deltaGameTime;
        if (globalFlags.IsSet(globalFlagId)) co_return;
        co_await engine::WaitForNextFrame{};
    }
}

// A touch counts for as long as it is held, while keys and the two mouse buttons count only in the
// frame they go down.
bool MissionBase::AnyTap() {
    if (engine::Input::TouchCount() > 0) return true;
    for (int k = 1; k < engine::kKeyCodeCount; ++k)
        if (engine::Input::GetKeyDown(static_cast<engine::KeyCode>(k))) return true;
    return engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButtonDown(1);
}

// ---- the controller's view ----

AircraftStartPoint* MissionBase::GetRandomStartPoint() {
    if (mStartPoints.empty()) {
        engine::Log::Error("MissionBase: the mission has no start points");
        return nullptr;
    }
    // The size is passed as the upper bound and the result is used directly as an index, so this
    // relies on Range leaving its upper bound out: three points give 0, 1 or 2.
    const int i = engine::Random::Range(0, static_cast<int>(mStartPoints.size()));
    return mStartPoints[static_cast<size_t>(i)].Get();
}

// "CamPlayer" is not activated by name: it hands the view back to the controller's camera
// director. Any other name is cut to at once and the director is switched off, so it stays off
// until "CamPlayer" is asked for again.
void MissionBase::ActivateCamera(const std::string& name) {
    GameLogic* game = mGame.Get();
    if (name == "CamPlayer") {
        if (game) game->CameraDirectorEnable(true);
        return;
    }
    if (Zenn::CameraManager* cameras = Zenn::CameraManager::instance())
        cameras->Activate(name, Zenn::CameraManager::Transition::IMMEDIATE);
    if (game) game->CameraDirectorEnable(false);
}

// ---- ending ----

bool MissionBase::BeginEnding() {
    // A one-way latch: the first caller gets true and owns the ending, later callers get false and
    // must leave screens and state alone.
    if (mEndingStarted) return false;
    mEndingStarted = true;
    return true;
}

void MissionBase::GotStar(int index) {
    // The star is recorded with the HUD clock's time before the message goes out, so listeners
    // find the statistics already updated.
    if (PlayerStat* stat = mPlayerStat.Get()) stat->AwardStar(index, GetMissionElapsedTime());
    MsgGotStar::Send(index);
}

void MissionBase::AwardDrops(int numDrops) {
    if (PlayerStat* stat = mPlayerStat.Get()) stat->AwardDrops(numDrops);
}

// The winning end, shown in steps of 2, 3 and 2 seconds, so the results appear about 7 seconds
// after the call. The latch is claimed before the first wait, so a crash during these seconds
// cannot turn the win into a failure. The last step shuts the mission down; when this routine was
// started by StartScript it is only marked by that, and it has nothing left to do.
engine::Routine MissionBase::StandardEndOfMissionSequence() {
    if (!BeginEnding()) {
        engine::Log::Info("MissionBase: the mission is already ending; the end sequence is skipped");
        co_return;
    }
    MissionMessage("Great job!");
    // Stopped before the wait, so the two seconds of the message do not count in the mission time
    // that is recorded below.
    PauseClock();
    co_await engine::WaitForSeconds{2};

    mPhase = PHASE::POST;
    // Has to be read while the HUD still exists: the elapsed time comes from its clock and is 0
    // without it, and ShowMenuResults pops the top screen.
    if (PlayerStat* stat = mPlayerStat.Get()) stat->mTimeInMission = GetMissionElapsedTime();
    const AircraftBase* aircraft = PlayerAircraft();
    // An aircraft with an airspeed of 10 or more gets the moving-flight view; a slower one, or
    // none at all, gets the static one.
    ActivateCamera(aircraft && aircraft->Airspeed() >= 10 ? "CamPostMission" : "CamPostMissionStatic");
    // Ends any slow or fast time a script has left on, so the rest of the ending plays at normal
    // speed.
    if (GameLogic* game = mGame.Get()) game->SetTimeScale(1);
    co_await engine::WaitForSeconds{3};

    ShowGameplayHud(false);
    co_await engine::WaitForSeconds{2};

    ActivateCamera("CamBeautyShot");
    EnablePlayerInput(false);
    DisableAircraft(true);
    ShowMenuResults();
}

// The losing end, with the same closing steps as the standard sequence but no waits: by the time
// it returns the fail screen has been requested.
void MissionBase::FailSequence(FailState reason) {
    if (!BeginEnding()) {
        engine::Log::Info("MissionBase: the mission is already ending; a later failure is ignored");
        return;
    }
    PauseClock();
    mPhase = PHASE::POST;
    if (GameLogic* game = mGame.Get()) game->SetTimeScale(1);
    ActivateCamera("CamBeautyShot");
    EnablePlayerInput(false);
    DisableAircraft(true);
    ShowMenuFailed(reason);
}

void MissionBase::ActivateMenuResults() {
    if (!BeginEnding()) {
        engine::Log::Info("MissionBase: the mission is already ending; the results are not shown again");
        return;
    }
    ShowMenuResults();
}

void MissionBase::ShowMenuResults() {
    // Shut down before the menus change, so no mission listener reacts to anything the new screen
    // causes. This method does not test the latch; the caller must have claimed it.
    Shutdown();
    if (MenuManager* menus = MenuManager::Instance()) {
        menus->Pop();
        menus->Push("MenuMissionResults");
    }
}

void MissionBase::ActivateMenuFailed(FailState reason) {
    if (!BeginEnding()) {
        engine::Log::Info("MissionBase: the mission is already ending; a later failure is ignored");
        return;
    }
    // Claiming and showing are separate methods because the delayed variants claim first and show
    // later; if they came back through this method, their own claim would turn them away.
    ShowMenuFailed(reason);
}

void MissionBase::ShowMenuFailed(FailState reason) {
    Shutdown();
    // Kept in the mission as well as given to the screen, so the reason is known even when there
    // is no menu manager or the push fails.
    mFailState = reason;
    if (MenuManager* menus = MenuManager::Instance()) {
        menus->Pop();
        // A push that gives no fail screen (logged by the manager) gets no reason.
        if (MenuFail* fail = ScreenAs<MenuFail>(menus->Push("MenuFail"))) fail->SetFailState(reason);
    }
}

namespace {

bool ScrambleResultsOnTop() {
    MenuManager* menus = MenuManager::Instance();
    // The count is tested first so that Top is not asked of an empty stack. The screen is
    // recognised by its object's name, which must therefore stay equal to the name passed to Push.
    Zenn::MenuRoot* top = menus && menus->menuRootStack.Count() ? menus->Top() : nullptr;
    return top && top->GetGameObject()->GetName() == "MenuScrambleResults";
}

}  // namespace

void MissionBase::ActivateScrambleResults() {
    // Tested before the latch, so asking again while the results are up returns quietly, without
    // the log line.
    if (ScrambleResultsOnTop()) return;
    if (!BeginEnding()) {
        engine::Log::Info("MissionBase: the mission is already ending; the scramble results are not shown");
        return;
    }
    ShowScrambleResults();
}

void MissionBase::ShowScrambleResults() {
    // Tested again because the delayed variant arrives here some time after its own test, and the
    // screen may have come up in between.
    if (ScrambleResultsOnTop()) return;
    Shutdown();
    if (MenuManager* menus = MenuManager::Instance()) {
        menus->Pop();
        menus->Push("MenuScrambleResults");
    }
}

// The delayed activations run on the component itself, not through StartScript, so Shutdown does
// not stop them.
engine::RoutineHandle MissionBase::WaitAndShowMenuResults(float delay) {
    // The ending is claimed now, not after the delay, so nothing else can end the mission
    // meanwhile. An empty handle tells the caller that another ending was there first.
    if (!BeginEnding()) return {};
    return StartCoroutine(WaitThenShowMenuResults(delay));
}

engine::RoutineHandle MissionBase::WaitAndShotMenuFailed(float delay, FailState reason) {
    if (!BeginEnding()) return {};
    return StartCoroutine(_WaitAndShowMenuFailed(delay, reason));
}

engine::RoutineHandle MissionBase::WaitAndShowScrambleResults(float delay) {
    if (ScrambleResultsOnTop() || !BeginEnding()) return {};
    return StartCoroutine(WaitThenShowScrambleResults(delay));
}

engine::Routine MissionBase::WaitThenShowMenuResults(float delay) {
    co_await engine::WaitForSeconds{delay};
    ShowMenuResults();
}

engine::Routine MissionBase::_WaitAndShowMenuFailed(float delay, FailState reason) {
    co_await engine::WaitForSeconds{delay};
    ShowMenuFailed(reason);
}

engine::Routine MissionBase::WaitThenShowScrambleResults(float delay) {
    co_await engine::WaitForSeconds{delay};
    ShowScrambleResults();
}

// The HUD clock is the only source of this time, so it is 0 when the HUD or its clock is absent,
// and it stands still after PauseClock.
float MissionBase::GetMissionElapsedTime() const {
    const MenuGameRunning* hud = mMgr.Get();
    const HudClock* clock = hud ? hud->mHudClock.Get() : nullptr;
    return clock ? clock->GetTime() : 0.0f;
}

void MissionBase::PauseClock() {
    if (MenuGameRunning* hud = mMgr.Get())
        if (HudClock* clock = hud->mHudClock.Get()) clock->Pause();
}

void MissionBase::MissionMessage(const std::string& msg) {
    // Text is a localization key. An empty message skips the lookup and reaches the HUD as it is,
    // which clears the line.
    if (MenuGameRunning* hud = mMgr.Get())
        hud->SetHudMessage(msg.empty() ? msg : engine::Localization::Get(msg));
}

// Physics is switched off first, while the object is still active. Passing false does more than
// leave the aircraft visible: it activates an object that was hidden before.
void MissionBase::DisableAircraft(bool hideAircraft) {
    DisableAircraftPhysics();
    if (AircraftBase* aircraft = PlayerAircraft()) aircraft->GetGameObject()->SetActive(!hideAircraft);
}

void MissionBase::ActivatePlayAreaWarning(bool flag) {
    if (MenuGameRunning* hud = mMgr.Get()) hud->ShowPlayAreaWarning(flag);
}

void MissionBase::ActivateMenuGameRunning() {
    MenuManager* menus = MenuManager::Instance();
    if (!menus) return;
    menus->Pop();
    // From here on the HUD helpers have a screen to work on; before that, or when the push gives
    // another kind of screen, mMgr is null and they do nothing.
    mMgr = ScreenAs<MenuGameRunning>(menus->Push(MenuGameRunning::NAME));
    MenuGameRunning* hud = mMgr.Get();
    if (!hud) return;
    hud->ShowScrambleClock(false);
    // The instruments begin hidden and stay so until ShowGameplayHud(true) is called.
    ShowGameplayHud(false);
    hud->DirectionPointerShow(true);
    hud->SetHudMessage("");
}

void MissionBase::ShowGameplayHud(bool flag) {
    if (MenuGameRunning* hud = mMgr.Get()) hud->ShowGameplayHud(flag, true);
}

void MissionBase::StartStopwatch() {
    if (MenuGameRunning* hud = mMgr.Get())
        if (HudClock* clock = hud->mHudClock.Get()) clock->StartStopwatch();
}

void MissionBase::EnablePlayerInput(bool flag) {
    if (GameLogic* game = mGame.Get()) game->EnablePlayerInput(flag);
}

void MissionBase::EnableAircraftPhysics() {
    if (AircraftBase* aircraft = PlayerAircraft()) aircraft->EnablePhysics();
}

void MissionBase::DisableAircraftPhysics() {
    if (AircraftBase* aircraft = PlayerAircraft()) aircraft->DisablePhysics();
}

void MissionBase::FlashScore(const std::string& msg) {
    if (MenuGameRunning* hud = mMgr.Get()) hud->FlashScore(msg);
}

void MissionBase::StallWarning(const std::string& msg) {
    MenuGameRunning* hud = mMgr.Get();
    // Limits the warnings, which stall and altitude share: after one is shown, any other is
    // dropped until WARNTIME has run out in Update.
    if (!hud || mWarnTimer >= 0) return;
    hud->StallWarning(msg);
    mWarnTimer = WARNTIME;
}

// ---- default handlers ----

void MissionBase::HandlePlayerHitCheckpoint(engine::GameObject*, engine::GameObject*, bool, bool) {}
void MissionBase::HandleTargetScoreHit(engine::GameObject*, engine::GameObject*, ProjectileType) {}
void MissionBase::HandleTargetFirstHit(engine::GameObject*, engine::GameObject*, ProjectileType) {}
void MissionBase::HandleTargetHit(engine::GameObject*, float, engine::GameObject*, engine::GameObject*,
                                  ProjectileType) {}
void MissionBase::HandleTargetDestroyed(engine::GameObject*, engine::GameObject*, ProjectileType) {}

// The value is read as what the aircraft has left, not as the size of the hit: 12.5 changes
// nothing, 0 ends the mission.
void MissionBase::HandlePlayerDamaged(float damage) {
    if (damage <= 0 && !PlayerCrashing()) ActivateMenuFailed(FailState::HEALTHZERO);
}

bool MissionBase::PlayerCrashing() const {
    // A crash deals the aircraft its death blow just before it reports the crash; that blow is
    // the crash's, so the crash report (which follows in the same call) names the failure.
    const AircraftBase* aircraft = PlayerAircraft();
    return aircraft && aircraft->GetCrashState() == AircraftBase::CrashState::CRASH;
}

void MissionBase::HandlePlayerCrashed(engine::GameObject*) {
    const AircraftBase* aircraft = PlayerAircraft();
    // Only a belly landing gets its own reason; any other crash state, or no aircraft at all, is
    // reported as CRASHED.
    if (aircraft && aircraft->GetCrashState() == AircraftBase::CrashState::BELLYLAND)
        ActivateMenuFailed(FailState::BELLYLAND);
    else
        ActivateMenuFailed(FailState::CRASHED);
}

void MissionBase::HandlePlayerEnterZone(engine::GameObject*, engine::GameObject* zone) {
    if (zone && zone->GetName() == "PlayArea") ActivatePlayAreaWarning(false);
}

// Two nested limits: leaving "PlayArea" only shows the warning, which entering it again removes,
// while leaving "LegalArea" loses the mission.
void MissionBase::HandlePlayerExitZone(engine::GameObject*, engine::GameObject* zone) {
    if (!mPlayAreaTestsEnabled || !zone) return;
    if (zone->GetName() == "PlayArea") {
        ActivatePlayAreaWarning(true);
    } else if (zone->GetName() == "LegalArea") {
        // The failure is claimed before the aircraft destroys itself, so a crash reported by
        // SelfDestruct cannot replace OUTOFBOUNDS as the reason. The aircraft is looked up
        // afterwards because the shutdown cleans up mission objects.
        ActivateMenuFailed(FailState::OUTOFBOUNDS);
        if (AircraftBase* aircraft = PlayerAircraft()) aircraft->SelfDestruct();
    }
}

void MissionBase::HandlePlayerStopZone(engine::GameObject*, engine::GameObject*) {}
void MissionBase::HandlePlayerSpecialTask() {}
void MissionBase::HandleTriggerEnter(engine::GameObject*, engine::GameObject*) {}
void MissionBase::HandleTriggerExit(engine::GameObject*, engine::GameObject*) {}

void MissionBase::HandlePlayerInStall() {
    // mPhase is separate from mState: the ending sequences set it to POST, which silences this
    // warning while the end is being played.
    if (mPhase == PHASE::RUNNING) StallWarning("STALL!");
}

void MissionBase::HandlePlayerRecoverStall() {}
void MissionBase::HandlePlayerAtMach1() {}

void MissionBase::HandlePlayerAtMaxAlt() {
    if (mPhase == PHASE::RUNNING) StallWarning("MAX ALTITUDE!");
}

void MissionBase::HandlePlayerAtRecordAlt() {}
void MissionBase::HandlePlayerRecoverRecordAlt() {}
void MissionBase::HandlePlayerPhotograph() {}
void MissionBase::HandleScramblePoints(int points) {
    PlayerStat* stat = mPlayerStat.Get();
    // An interval of 0, the value StartRestart sets, turns chaining off and leaves the multiplier
    // unused.
    if (mChainTimeInterval <= 0) {  // no chain window: the points as they come
        if (stat) stat->IncScramblePoints(points);
        FlashScore(std::to_string(points));
        return;
    }
    // A score inside the open window lengthens the chain. With a multiplier step of 0.5, three
    // quick scores of 100 give 100, 150 and 200; the first score after the window has closed
    // counts as x1 again.
    if (mChainTimer > 0) {
        mChainMultiplier += mChainMultiplierInterval;
        mCurChain += 1;
    } else {
        mChainMultiplier = 1;
        mCurChain = 1;
    }
    // Rounded up, so a fraction favours the player: 25 points at x1.5 are 37.5 and count as 38.
    const float awarded = std::ceil(static_cast<float>(points) * mChainMultiplier);
    if (stat) stat->IncScramblePoints(static_cast<int32_t>(awarded));
    ScoreBlip::gMultiplier = mChainMultiplier;
    char multiplier[32] = {};
    // Writes the shortest form, such as "1.5" or "1". The last byte is kept out of its range, so
    // the zero-filled buffer stays terminated. The flash shows the points before multiplying: "100
    // x1.5".
    std::to_chars(multiplier, multiplier + sizeof(multiplier) - 1, mChainMultiplier);
    FlashScore(std::to_string(points) + " x" + multiplier);
    // Each further link shortens the window: with an interval of 10 and a reduction of 1, the
    // first score leaves 10 s, the second 9, and the eleventh 0, which closes the chain.
    mChainTimer = std::max(0.0f, mChainTimeInterval - mChainReduction * static_cast<float>(mCurChain - 1));
    if (mChainTimer <= 0) {  // the window closed at once: the next score starts a new chain
        mChainTimer = 0;
        if (MenuGameRunning* hud = mMgr.Get()) {
            hud->SetHudChainTimer(0, mChainTimeInterval);
            hud->ShowScrambleClock(false);
        }
    }
}
void MissionBase::HandlePlayerRespawn() {}
void MissionBase::HandleTimerExpired() {}

// ---- message wrappers ----

void MissionBase::RoutePlayerHitCkeckpoint(const engine::Message& msg) {
    const auto* m = msg.As<MsgPlayerVsCheckpoint>();
    // Counted before the payload is looked at, so a message without one still counts as a ring;
    // the handler then gets null objects and false flags.
    if (PlayerStat* stat = mPlayerStat.Get()) stat->IncRingsHit();
    if (!m) {
        HandlePlayerHitCheckpoint(nullptr, nullptr, false, false);
        return;
    }
    HandlePlayerHitCheckpoint(m->mPlayer.Get(), m->mCheckpoint.Get(), m->mHitCenter, m->mHitOrient);
}

void MissionBase::RouteTargetScoreHit(const engine::Message& msg) {
    const auto* m = msg.As<MsgTargetScoreHit>();
    // Without a payload the handler is still called, with null objects and NONE, so overrides have
    // to cope with both.
    if (!m) return HandleTargetScoreHit(nullptr, nullptr, ProjectileType::NONE);
    HandleTargetScoreHit(Obj(m->mTarget), Obj(m->mOwner), m->mProjectileType);
}

void MissionBase::RouteTargetFirstHit(const engine::Message& msg) {
    const auto* m = msg.As<MsgTargetFirstHit>();
    if (!m) return HandleTargetFirstHit(nullptr, nullptr, ProjectileType::NONE);
    HandleTargetFirstHit(Obj(m->mTarget), Obj(m->mOwner), m->mProjectileType);
}

void MissionBase::RouteTargetHit(const engine::Message& msg) {
    const auto* m = msg.As<MsgTargetHit>();
    if (!m) return HandleTargetHit(nullptr, 0, nullptr, nullptr, ProjectileType::NONE);
    HandleTargetHit(Obj(m->mTargetHit), m->mDamageDone, Obj(m->mProjectileOwner), Obj(m->mProjectile),
                    m->mProjectileType);
}

void MissionBase::RouteTargetDestroyed(const engine::Message& msg) {
    const auto* m = msg.As<MsgTargetDestroyed>();
    // The target is held by a handle: the handler may destroy it, the counters then see nothing.
    const MsgObjectRef target = m ? m->mTarget : MsgObjectRef();
    if (m)
        HandleTargetDestroyed(Obj(m->mTarget), Obj(m->mOwner), m->mProjectileType);
    else
        HandleTargetDestroyed(nullptr, nullptr, ProjectileType::NONE);
    PlayerStat* stat = mPlayerStat.Get();
    if (!stat) return;
    const engine::GameObject* o = target.Get();
    // The tests do not exclude each other, so one target can raise several counters. A target the
    // handler destroyed is null here.
    if (GameObjectExtensions::Is(o, Classify::AIR)) stat->IncAirTargetDestroyed();
    if (GameObjectExtensions::Is(o, Classify::LAND)) stat->IncLandTargetDestroyed();
    if (GameObjectExtensions::Is(o, Classify::SEA)) stat->IncSeaTargetDestroyed();
    if (GameObjectExtensions::Is(o, Classify::ANIMAL | Classify::AIR)) stat->IncBirdsKilled();
}

void MissionBase::RouteTimerExpired(const engine::Message&) {
    HandleTimerExpired();
}

void MissionBase::RoutePlayerCrashed(const engine::Message& msg) {
    // While crashes are switched off the message is dropped whole: no statistic, no handler and so
    // no failure.
    if (!mCanCrashAircraft) return;
    if (PlayerStat* stat = mPlayerStat.Get()) stat->IncGroundCrashes();
    const auto* m = msg.As<MsgPlayerCrashed>();
    HandlePlayerCrashed(m ? Obj(m->mOther) : nullptr);
}

void MissionBase::RoutePlayerDamaged(const engine::Message& msg) {
    if (!mCanCrashAircraft) return;
    const auto* m = msg.As<MsgPlayerDamaged>();
    const float damage = m ? m->mDamage : 0.0f;
    // Uses the same limit as HandlePlayerDamaged, and counts first because that handler may shut
    // the mission down. A message without a payload is taken as 0.
    if (damage <= 0)
        if (PlayerStat* stat = mPlayerStat.Get()) stat->IncShotDown();
    HandlePlayerDamaged(damage);
}

void MissionBase::RoutePlayerEnterZone(const engine::Message& msg) {
    const auto* m = msg.As<MsgPlyrEnterZone>();
    HandlePlayerEnterZone(m ? Obj(m->mPlayer) : nullptr, m ? Obj(m->mZone) : nullptr);
}

void MissionBase::RoutePlayerExitZone(const engine::Message& msg) {
    // The handler tests this flag too, which covers direct calls; testing here also keeps
    // overriding handlers quiet while the area tests are off.
    if (!mPlayAreaTestsEnabled) return;
    const auto* m = msg.As<MsgPlyrExitZone>();
    HandlePlayerExitZone(m ? Obj(m->mPlayer) : nullptr, m ? Obj(m->mZone) : nullptr);
}

void MissionBase::RoutePlayerStopZone(const engine::Message& msg) {
    const auto* m = msg.As<MsgPlyrStopZone>();
    HandlePlayerStopZone(m ? Obj(m->mZone) : nullptr, m ? Obj(m->mPlayer) : nullptr);
}

void MissionBase::RoutePlayerSpecialTask(const engine::Message&) {
    HandlePlayerSpecialTask();
}

void MissionBase::RouteTriggerEnter(const engine::Message& msg) {
    const auto* m = msg.As<MsgTriggerEnter>();
    HandleTriggerEnter(m ? Obj(m->mTrigger) : nullptr, m ? Obj(m->mObject) : nullptr);
}

void MissionBase::RouteTriggerExit(const engine::Message& msg) {
    const auto* m = msg.As<MsgTriggerExit>();
    HandleTriggerExit(m ? Obj(m->mTrigger) : nullptr, m ? Obj(m->mObject) : nullptr);
}

void MissionBase::RoutePlayerInStall(const engine::Message&) {
    HandlePlayerInStall();
}
void MissionBase::RoutePlayerRecoverStall(const engine::Message&) {
    HandlePlayerRecoverStall();
}
void MissionBase::RoutePlayerAtMach1(const engine::Message&) {
    HandlePlayerAtMach1();
}
void MissionBase::RoutePlayerAtMaxAlt(const engine::Message&) {
    HandlePlayerAtMaxAlt();
}
void MissionBase::RoutePlayerAtRecordAlt(const engine::Message&) {
    HandlePlayerAtRecordAlt();
}
void MissionBase::RoutePlayerRecoverRecordAlt(const engine::Message&) {
    HandlePlayerRecoverRecordAlt();
}
void MissionBase::RoutePlayerRespawn(const engine::Message&) {
    HandlePlayerRespawn();
}

void MissionBase::RoutePlayerPhotograph(const engine::Message&) {
    // The shutter effect belongs to the wrapper, so a mission that overrides the handler keeps it
    // without calling the base.
    if (MenuGameRunning* hud = mMgr.Get()) hud->TriggerShutter();
    HandlePlayerPhotograph();
}

void MissionBase::RouteScramblePoints(const engine::Message& msg) {
    const auto* m = msg.As<MsgAddScramblePoints>();
    // Zero and negative points are dropped here, so they can neither start a chain nor lengthen
    // one.
    if (m && m->mPoints > 0) HandleScramblePoints(m->mPoints);
}
