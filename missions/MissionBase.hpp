#pragma once
// MissionBase: the base of every mission script, one component per mission scene. It wakes with
// the scene, finds the game controller, and when it starts subscribes the 23 game messages that
// missions react to (each routed to a virtual handler), resets itself (StartRestart) and starts the
// script's main routine. Every frame, once the controller marks the mission ready, it counts the
// scramble chain window, the flight's time flown and the mission countdown ("TIMR_EXPR" once when
// mMissionTime runs out). Shutdown stops the routines started through StartScript and removes every
// subscription, the script's own (Subscribe) included; it runs once, at the mission's end or when
// the component is destroyed.
//
// Routines: StartScript records a routine so that Shutdown stops it; routines started with
// StartCoroutine outlive Shutdown (delayed result and fail screens) but still end with the
// component. A routine that stops itself (directly or through Shutdown) runs on to its next wait
// and ends there. Waits are routines too: `co_await StartCoroutine(WaitForTapOrTime(10));`.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"
#include "flight/zones/Checkpoint.hpp"
#include "framework/messages/ProjectileType.hpp"
#include "game/MissionScript.hpp"
#include "missions/BitFlag.hpp"
#include "missions/FailState.hpp"

class AircraftBase;
class AircraftStartPoint;
class GameLogic;
class MenuGameRunning;
class PlayerStat;
namespace engine {
class GameObject;
}  // namespace engine

class MissionBase : public engine::Component, public MissionScript {
public:
    enum class STATE : int32_t {
        UNINITIALIZED = 0,
        RUNNING = 1,
        PAUSED = 2,    // declared; never entered
        COMPLETE = 3,  // declared; never entered
    };
    enum class PHASE : int32_t {
        PRE = 0,
        RUNNING = 1,
        POST = 2,
    };
    enum class VISIBILITY : int32_t {
        VISIBLE = 0,
        OFF_ANGLE = 1,
        TOO_FAR = 2,
        OBSCURED = 3,
    };

    MissionBase();
    ~MissionBase() override;

    // ---- scene values and shared state ----
    std::vector<engine::Ref<AircraftStartPoint>> mStartPoints;  // the player's start points
    engine::Ref<MenuGameRunning> mMgr;                          // the HUD; none until it is activated
    float mMissionTime = 0;                                     // countdown seconds; 0 = no countdown
    engine::Ref<PlayerStat> mPlayerStat;                        // the flight's statistics

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    virtual void Initialize();
    // Stops the recorded routines and the achievement checks, removes every subscription and
    // returns the HUD's target indicators; does nothing when not initialized.
    virtual void Shutdown();
    virtual void StartRestart();
    // The script's main routine; the base has none.
    virtual engine::Routine MainScript();

    // ---- handlers, called only through the message routing ----
    virtual void HandlePlayerHitCheckpoint(engine::GameObject* player, engine::GameObject* checkpoint,
                                           bool hitCenter, bool hitOrient);
    virtual void HandleTargetScoreHit(engine::GameObject* target, engine::GameObject* player,
                                      ProjectileType type);
    virtual void HandleTargetFirstHit(engine::GameObject* target, engine::GameObject* player,
                                      ProjectileType type);
    virtual void HandleTargetHit(engine::GameObject* targetHit, float damageDone,
                                 engine::GameObject* projectileOwner, engine::GameObject* projectile,
                                 ProjectileType projectileType);
    virtual void HandleTargetDestroyed(engine::GameObject* target, engine::GameObject* owner,
                                       ProjectileType type);
    virtual void HandlePlayerDamaged(float damage);
    virtual void HandlePlayerCrashed(engine::GameObject* other);
    virtual void HandlePlayerEnterZone(engine::GameObject* player, engine::GameObject* zone);
    virtual void HandlePlayerExitZone(engine::GameObject* player, engine::GameObject* zone);
    virtual void HandlePlayerStopZone(engine::GameObject* zone, engine::GameObject* player);
    virtual void HandlePlayerSpecialTask();
    virtual void HandleTriggerEnter(engine::GameObject* trigger, engine::GameObject* obj);
    virtual void HandleTriggerExit(engine::GameObject* trigger, engine::GameObject* obj);
    virtual void HandlePlayerInStall();
    virtual void HandlePlayerRecoverStall();
    virtual void HandlePlayerAtMach1();
    virtual void HandlePlayerAtMaxAlt();
    virtual void HandlePlayerAtRecordAlt();
    virtual void HandlePlayerRecoverRecordAlt();
    virtual void HandlePlayerPhotograph();
    virtual void HandleScramblePoints(int points);
    virtual void HandlePlayerRespawn();
    virtual void HandleTimerExpired();

    // ---- routines ----
    // Starts the routine on this component and records it; none for an empty routine.
    engine::RoutineHandle StartScript(engine::Routine scriptFunction);
    // Forgets and stops one recorded routine; a none handle is ignored.
    void StopScript(engine::RoutineHandle co);
    // Stops every recorded routine and empties the record.
    void StopAllScripts();
    // Ends after a tap (one frame after it) or one frame after `time` seconds of game time.
    engine::Routine WaitForTapOrTime(float time);
    // Ends when bit globalFlagId & 31 of globalFlags is set or `time` seconds of game time passed.
    engine::Routine WaitForTimeOrGlobalFlag(float time, int globalFlagId);
    // A touch is down, a key went down this frame, or mouse button 0 or 1 went down this frame.
    static bool AnyTap();

    // ---- other members ----
    // The controller's mission-ready mark: the mission world is loaded and the aircraft placed.
    bool MissionReady() const;
    void SetMissionPhase(PHASE phase) { mPhase = phase; }
    PHASE GetMissionPhase() const { return mPhase; }
    STATE GetState() const { return mState; }
    bool IsInitialized() const { return mInitialized; }
    float GetMissionTimer() const { return mMissionTimer; }
    int GetTerrainMask() const { return mTerMask; }
    // Routines recorded and still running.
    size_t RecordedScripts() const;

    // ---- the game controller's view of the mission ----
    AircraftStartPoint* GetRandomStartPoint() override;
    // "CamPlayer" turns the camera director on; any other registered camera is shown at once and
    // the director turned off.
    void ActivateCamera(const std::string& name);

    // ---- ending: stars, failures and results ----
    // True once an end or fail sequence has begun; later ones leave the screens and the profile be.
    bool EndingStarted() const { return mEndingStarted; }
    // Marks the ending begun; false when one had already begun (the caller then does nothing).
    bool BeginEnding();

    // Star index 0..4: counted once in the flight's statistics (with the HUD clock's time) when
    // they are held; "GOT_STAR" is sent on every call.
    void GotStar1() { GotStar(0); }
    void GotStar2() { GotStar(1); }
    void GotStar3() { GotStar(2); }
    void GotStar4() { GotStar(3); }
    void GotStar5() { GotStar(4); }
    void AwardDrops(int numDrops);

    // The closing routine of a won mission (start it through StartScript): "Great job!", the
    // post-mission cameras, the HUD faded out and, 7 s of game time later, the results screen.
    // It does nothing when another ending has begun.
    engine::Routine StandardEndOfMissionSequence();
    // Shuts the mission down and replaces the HUD with the results screen (once per mission).
    void ActivateMenuResults();
    // Shuts the mission down and replaces the HUD with the fail screen, handed the reason (once per
    // mission).
    void ActivateMenuFailed(FailState reason);
    // Shuts the mission down and replaces the HUD with the scramble results (once per mission;
    // nothing when they are already on top).
    void ActivateScrambleResults();
    // The delayed activations: `delay` seconds of game time, then the screen. They outlive
    // Shutdown; the ending is taken when they are started, so none when another has begun.
    engine::RoutineHandle WaitAndShowMenuResults(float delay);
    engine::RoutineHandle WaitAndShotMenuFailed(float delay, FailState reason);
    engine::RoutineHandle WaitAndShowScrambleResults(float delay);
    // Immediate fail sequences: clock paused, phase POST, time scale 1, the beauty camera, input
    // off, the aircraft hidden, the fail screen with the reason.
    void ShipsDestroyedFail() { FailSequence(FailState::SHIPSDESTROYED); }
    void AlliesLostFail() { FailSequence(FailState::ALLIESLOST); }
    void EnemyLocationLost() { FailSequence(FailState::LOCATIONLOST); }
    void PlayerSpotted() { FailSequence(FailState::PLAYERSPOTTED); }
    void GeneralMissionFail() { ActivateMenuFailed(FailState::GENERALFAILED); }
    // The reason of the fail screen pushed, when one was (kNoFailState otherwise).
    FailState GetFailState() const { return mFailState; }

    // The HUD clock's seconds; 0 without the HUD.
    float GetMissionElapsedTime() const;
    // Stops the HUD clock without changing its value; nothing without the HUD.
    void PauseClock();
    // The translation of msg (or msg itself) on the HUD's message line; nothing without the HUD.
    void MissionMessage(const std::string& msg);
    // Physics off, and the aircraft's object deactivated (hideAircraft) or activated.
    void DisableAircraft(bool hideAircraft);

    // Shows or hides the HUD's play-area warning; nothing without the HUD.
    void ActivatePlayAreaWarning(bool flag);
    // At most one warning per WARNTIME seconds of game time reaches the HUD.
    void StallWarning(const std::string& msg);
    // The text on the HUD's score flash, unchanged; nothing without the HUD.
    void FlashScore(const std::string& msg);

    // ---- HUD and aircraft ----
    // Replaces the top screen (the pre-mission card) with the HUD and keeps it as mMgr; the HUD
    // starts with the scramble clock hidden, the gameplay group faded out, the direction ring
    // shown and an empty message line.
    void ActivateMenuGameRunning();
    // Fades the HUD's gameplay group in or out.
    void ShowGameplayHud(bool flag);
    // Starts the HUD clock counting up from 0 on the game clock.
    void StartStopwatch();
    void EnablePlayerInput(bool flag);
    void EnableAircraftPhysics();
    void DisableAircraftPhysics();
    // True when the controller has a player aircraft.
    bool PlayerAircraftCreated() const { return PlayerAircraft() != nullptr; }

    // ---- checkpoints, zones, targets and visibility ----
    // Object, checkpoint and indicator operations are silent when their object or component is
    // missing; the named forms find only active scene objects.
    void EnableObject(engine::GameObject* go);
    void DisableObject(engine::GameObject* go);
    void EnableObject(const std::string& name);
    void DisableObject(const std::string& name);
    // The Checkpoint on the object itself (not its children).
    void SetCheckpointCurrent(engine::GameObject* g);
    void SetCheckpointNormal(engine::GameObject* g);
    void SetCheckpointCurrent(const std::string& name) { SetCheckpoint(name, Checkpoint::MODE::CURRENT); }
    void SetCheckpointNormal(const std::string& name) { SetCheckpoint(name, Checkpoint::MODE::NORMAL); }
    void SetCheckpoint(const std::string& name, Checkpoint::MODE mode);
    void SetCheckpointCurrent(Checkpoint* c);
    void SetCheckpointNormal(Checkpoint* c);
    // The mode of the first TargetBase, PlayerZoneTrigger and IndicatorAdder on the object or its
    // children, each when it has a marker.
    void TargetIndicatorOn(engine::GameObject* g);
    void TargetIndicatorOff(engine::GameObject* g);
    void TargetIndicatorAuto(engine::GameObject* g);
    // Zone-exit failures and crash and damage failures go on and off together.
    void EnablePlayAreaTests(bool flag);
    bool PlayAreaTestsEnabled() const { return mPlayAreaTestsEnabled; }
    // The zone flag, a throttle of at most 0.2 and an airspeed of at most 1.5 knots.
    bool LandedInZone(bool zoneFlag) const;
    // The photo test from the player aircraft. A missing, destroyed or dying target, or no
    // aircraft, reads OFF_ANGLE (not visible) and the target is never read.
    VISIBILITY ObjectInView(const engine::Ref<engine::GameObject>& target, float range);
    static std::string VisibilityMessage(VISIBILITY v);
    // The first "CamTarget" collider's object along the aircraft's nose within range, or null.
    engine::GameObject* FirstCamTargetInView(float range);
    const std::vector<engine::Ref<AircraftStartPoint>>& GetStartPoints() const { return mStartPoints; }
    // The start point nearest the player aircraft (the earlier one on a tie); null when there is
    // none or no aircraft.
    AircraftStartPoint* FindNearestStartPoint();
    // Damage of its hit points + armour + 1 to the object's DamageTaker, type SCRIPT, armour ignored.
    void DestroyObject(engine::GameObject* go);
    static constexpr float LANDED_MAX_THROTTLE = 0.2f;
    static constexpr float LANDED_MAX_KNOTS = 1.5f;
    static constexpr float VIEW_MIN_DOT = 0.8f;

    // ---- scramble chain scoring ----
    void SetChainTimeInterval(int seconds) { mChainTimeInterval = static_cast<float>(seconds); }
    void SetChainTimeReduction(int seconds) { mChainReduction = static_cast<float>(seconds); }
    void SetChainMultiplierInterval(float step) { mChainMultiplierInterval = step; }
    // Sets the mission countdown and its time left.
    void SetTime(int seconds) { mMissionTime = mMissionTimer = static_cast<float>(seconds); }
    float GetChainMultiplier() const { return mChainMultiplier; }
    float GetChainTimer() const { return mChainTimer; }
    int GetCurChain() const { return mCurChain; }

    // ---- HUD, camera and aircraft helpers ----
    // Texts: FlashMessage and FlashWarning show the translation of msg, or msg itself when no term
    // has that key; RewardMessage shows its text unchanged. Each does nothing without the HUD.
    void FlashMessage(const std::string& msg);
    void FlashWarning(const std::string& msg);
    void RewardMessage(const std::string& msg);
    // HUD screen: the scramble displays group and the 2x speed toggle.
    void ShowScrambleHud();
    void ShowSpeedToggle(bool flag);
    void ActivateMenuPreMission() {}
    void SetPreviewCamera() {}
    // Direction ring: the object's transform goes to the HUD's ring; a null object is ignored.
    void DirectionPointerShow(bool flag);
    void DirectionPointerSet(engine::GameObject* o);
    void DirectionPointerSet(engine::GameObject* o, engine::Color c);
    void DirectionPointerSet(engine::GameObject* o, engine::Color c, engine::Vector3 v);
    // The active scene object of that name; names that find nothing are ignored.
    void DirectionPointerSet(const std::string& targetName);
    void DirectionPointerAdd(engine::GameObject* o);
    void DirectionPointerAdd(engine::GameObject* o, engine::Color c);
    void DirectionPointerAdd(engine::GameObject* o, engine::Color c, engine::Vector3 v);
    void DirectionPointerRemove(engine::GameObject* o);
    void DirectionPointerClear();
    // Mission clock (the HUD clock); each does nothing (or gives 0) without the HUD.
    void ShowClock();
    void HideClock();
    // Counts down from `time` seconds with warning sounds in the last 3 s; "TIMR_EXPR" at 0.
    void StartCountdownTimer(float time);
    // Stops the clock and gives its seconds with the fraction cut off.
    int StopTimer();
    void ResumeClock();
    // Back to the value last set.
    void ResetTimer();
    void AddTime(float time);
    // Cameras: "CamPostMission" at once, its camera rig aimed at the player aircraft.
    void ActivatePostMissionCam();
    // Player aircraft: each does nothing (or gives 0 / false) without one.
    void EnableAircraft();
    void LevelAircraft();
    void PositionPlayer(AircraftStartPoint* sp);
    float GetAgl() const;       // feet above ground
    float GetAirspeed() const;  // knots
    float GetThrottle() const;  // 0 to 1
    // The input multiplexer's absolute throttle, clamped to 0 to 1.
    void SetThrottle(float percent);
    // The on-screen controller's flaps held or released.
    void SetFlaps(bool state);
    bool GetGearDown() const;
    void SetFlightDeckWind(float speed);
    bool AircraftHasHook() const;
    // The item id of the aircraft flown (0 when none is chosen).
    uint32_t PlayerAircraftType() const;
    // Game clock scale and the aircraft's time scale.
    void SetTimeMultiplier(int v);
    // The first weapon package of that shop category becomes current; unchanged when none matches.
    void SetActivateWeapon(int weaponType);
    // Shop category of the active weapon package (EMPTY when none).
    int GetActivateWeaponType() const;
    // A supply-drop package of `quantity` drops at the aircraft.
    void CreateDrops(int quantity);
    // Enables the music player on the mission's own object, when there is one.
    void StartMissionMusic();
    // Help prompts: Show<Name>Help(flag) forwards to the HUD's prompt of the same name.
    // clang-format off
#define NIMBO_MISSION_HELP_PROMPTS(X)                                                           \
    X(HoldDevice) X(Throttle) X(Pitch) X(LandingGear) X(Roll) X(WeaponSwitch) X(SupplyDrop)     \
    X(2XTime) X(2XDisable) X(SelectSupply) X(FireWeapon) X(DropBomb) X(LowerGear)               \
    X(ReduceThrottle) X(ReduceThrottle50) X(Brakes) X(Hook) X(CutThrottle) X(LeadTarget)        \
    X(SwitchCamera) X(UpgradeWeapon) X(Flap) X(View) X(Rudder) X(WaterLandingGear)              \
    X(SelectTorpedos) X(LaunchTorpedo) X(ViewTorpedo)
#define NIMBO_DECLARE_HELP_PROMPT(Name) void Show##Name##Help(bool flag);
    NIMBO_MISSION_HELP_PROMPTS(NIMBO_DECLARE_HELP_PROMPT)
#undef NIMBO_DECLARE_HELP_PROMPT
    // clang-format on

    // ---- campaign script stretches ----
    // The stretches every campaign script is built from, so that a script states only what
    // differs. The routines are awaited from a main routine through StartScript (so a shutdown
    // stops them too): `co_await StartScript(StandardOpening());`. An awaited routine that ends
    // lets its caller go on in the same frame.
    static constexpr float AIRBORNE_AGL = 45;      // feet above ground that count as airborne
    static constexpr float ENDING_DELAY = 1;       // the wait that closes the standard ending
    static constexpr float FAILURE_DELAY = 5;      // the wait of a delayed failure
    static constexpr float FAIL_SCREEN_DELAY = 2;  // a scripted failure's wait for the fail screen
    // Waits until MissionReady (tested in the first frame already), then in that frame shows
    // "CamPreMission" and makes the mission's pre-flight settings; then a tap or
    // PRE_MISSION_DELAY seconds of game time.
    engine::Routine StandardOpening(std::function<void()> preFlight = {});
    // In one frame: the HUD, its gameplay group, the player camera, afterCamera (a first pointer,
    // indicators), phase RUNNING, player input and physics on, the clock counting up from 0.
    void StandardStartOfFlight(const std::function<void()>& afterCamera = {});
    // At least AIRBORNE_AGL feet above the ground.
    bool Airborne() const {
        return GetAgl() >= AIRBORNE_AGL;
    }
    // The ring points only at o, in colour c; the final checkpoint's form aims 400 units above it.
    void PointerTo(engine::GameObject* o, engine::Color c) {
        DirectionPointerSet(o, c);
    }
    void PointerToFinal(engine::GameObject* o) {
        DirectionPointerSet(o, CLR_FINAL_CHECKPOINT, FINAL_CHECKPOINT_OFFSET);
    }
    // Checkpoint chain: the previous checkpoint back to NORMAL, the next one CURRENT and pointed
    // at, then its briefing line.
    void AdvanceCheckpoint(engine::GameObject* previous, engine::GameObject* next, const std::string& line);
    // The final checkpoint shown, made CURRENT and pointed at with the offset.
    void OpenFinalCheckpoint(engine::GameObject* final);
    // One test of a checkpoint handler: when the checkpoint passed is the (real) link, flashes the
    // key and sets the flag (which stays set). True on a match.
    bool CheckpointPassed(engine::GameObject* checkpoint, engine::GameObject* link, bool& flag,
                          const std::string& flash);
    // Standard ending, in one frame: pointers cleared, play-area tests off, the clock stopped
    // (unless stopClock is false), normal game speed. Returns the course time (the clock's whole
    // seconds; 0 when the clock runs on). The caller then waits ENDING_DELAY.
    int StandardEnding(bool stopClock = true);
    // GotStar1..GotStar5 by number; other numbers are ignored.
    void AwardStar(int star);
    // The stars (numbers; 0 entries are skipped) STAR_AWARD_DELAY apart, no wait after the last.
    engine::Routine AwardStarsApart(std::vector<int> stars);
    // The hand-over: the standard end-of-mission sequence, started through StartScript.
    void HandOver();
    // Standard scripted failure: the warning flash, optionally pointers cleared and normal speed,
    // then shutdown, the HUD out, input off, "CamBeautyShot" and the fail screen with the reason
    // FAIL_SCREEN_DELAY seconds later (that routine outlives the shutdown).
    void StandardScriptedFailure(const std::string& warning, FailState reason,
                                 bool clearPointersAndSpeed = false);
    // Delayed failure: a recorded routine that waits FAILURE_DELAY, then calls fail (one of the
    // failure operations); a shutdown before that stops it.
    engine::RoutineHandle DelayedFailure(std::function<void()> fail);
    engine::Routine DelayedFailureRoutine(std::function<void()> fail);
    // Help routines: the prompt shown, `seconds` of game time (or until the condition holds), then
    // hidden again. The prompt is one of the Show...Help operations: [this](bool f) { ShowRudderHelp(f); }.
    using HelpPrompt = std::function<void(bool)>;
    engine::Routine HelpFor(HelpPrompt prompt, float seconds);
    engine::Routine HelpUntil(HelpPrompt prompt, std::function<bool()> until);
    // Once per flight: when shown is false, sets it and starts the help through StartScript.
    bool StartHelpOnce(bool& shown, engine::Routine help);
    // ---- end of campaign script stretches ----

protected:
    // Subscribes a handler of the script's own to message class M; Shutdown removes it again.
    template <class M, class T>
    void Subscribe(T* self, void (T::*fn)(const engine::Message&)) {
        M::Add(self, fn);
        mOwnSubscriptions.push_back([self, fn] { M::Remove(self, fn); });
    }

    engine::Ref<GameLogic> mGame;  // the game controller
    PHASE mPhase = PHASE::PRE;

    static constexpr float PRE_MISSION_DELAY = 10.0f;
    static constexpr float STAR_AWARD_DELAY = 3.15f;
    static constexpr float MIN_MESSAGE_DELAY = 6.0f;

    bool mPlayAreaTestsEnabled = true;
    bool mCanCrashAircraft = true;
    float mChainMultiplier = 1;
    float mChainTimeInterval = 0;
    float mChainMultiplierInterval = 0;
    float mChainTimer = 0;
    float mChainReduction = 0;
    int mCurChain = 0;
    BitFlag globalFlags;

    const engine::Color CLR_ENEMY{0.95f, 0.06f, 0.06f, 0.5f};
    const engine::Color CLR_PRIMARY{1, 1, 0, 0.5f};
    const engine::Color CLR_FRIEND{0, 1, 0, 0.5f};
    const engine::Color CLR_NEUTRAL{0.95f, 0.64f, 0.06f, 0.5f};
    const engine::Color CLR_CHECKPOINT{0, 1, 0, 0.5f};
    const engine::Color CLR_FINAL_CHECKPOINT{0, 1, 0, 0.5f};
    const engine::Vector3 FINAL_CHECKPOINT_OFFSET{0, 400, 0};

    // The controller's player aircraft, or null.
    AircraftBase* PlayerAircraft() const;

private:
    static constexpr float WARNTIME = 2.0f;

    // One wrapper per routed key: reads the payload and calls the handler.
    void RoutePlayerHitCkeckpoint(const engine::Message& msg);
    void RouteTargetScoreHit(const engine::Message& msg);
    void RouteTargetFirstHit(const engine::Message& msg);
    void RouteTargetHit(const engine::Message& msg);
    void RouteTargetDestroyed(const engine::Message& msg);
    void RouteTimerExpired(const engine::Message& msg);
    void RoutePlayerCrashed(const engine::Message& msg);
    void RoutePlayerDamaged(const engine::Message& msg);
    void RoutePlayerEnterZone(const engine::Message& msg);
    void RoutePlayerExitZone(const engine::Message& msg);
    void RoutePlayerStopZone(const engine::Message& msg);
    void RoutePlayerSpecialTask(const engine::Message& msg);
    void RouteTriggerEnter(const engine::Message& msg);
    void RouteTriggerExit(const engine::Message& msg);
    void RoutePlayerInStall(const engine::Message& msg);
    void RoutePlayerRecoverStall(const engine::Message& msg);
    void RoutePlayerAtMach1(const engine::Message& msg);
    void RoutePlayerAtMaxAlt(const engine::Message& msg);
    void RoutePlayerAtRecordAlt(const engine::Message& msg);
    void RoutePlayerRecoverRecordAlt(const engine::Message& msg);
    void RoutePlayerRespawn(const engine::Message& msg);
    void RoutePlayerPhotograph(const engine::Message& msg);
    void RouteScramblePoints(const engine::Message& msg);

    using Wrapper = void (MissionBase::*)(const engine::Message&);
    struct Route {
        const char* key;
        Wrapper wrapper;
    };
    static const std::vector<Route>& Routes();

    STATE mState = STATE::UNINITIALIZED;
    float mMissionTimer = 0;
    std::vector<engine::RoutineHandle> mRoutines;
    float mWarnTimer = WARNTIME;
    int mTerMask = 0;
    bool mInitialized = false;
    bool mEndingStarted = false;
    FailState mFailState = kNoFailState;

    void GotStar(int index);
    void FailSequence(FailState reason);
    // The activations without the ending check, for the sequences that took the ending.
    void ShowMenuResults();
    void ShowMenuFailed(FailState reason);
    void ShowScrambleResults();
    engine::Routine _WaitAndShowMenuFailed(float delay, FailState reason);
    engine::Routine WaitThenShowMenuResults(float delay);
    engine::Routine WaitThenShowScrambleResults(float delay);
    std::vector<std::function<void()>> mOwnSubscriptions;  // removers of the script's own handlers
};
