// The mission base on the shipped flight range: a small script derived from it, driven through the
// real game controller and the real message dispatcher (start, ready mark, routes, countdown,
// shutdown, routines and waits).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/targets/ScoreBlip.hpp"
#include "framework/core/Classify.hpp"
#include "framework/messages/Messages.hpp"
#include "game/stats/PlayerStat.hpp"
#include "missions/MissionBase.hpp"
#include "tests/game/support/ControllerHarness.hpp"

namespace {

using engine::GameObject;

// A script as a mission would write one: it waits for the ready mark, starts its flight, records
// every handler call, and subscribes one key of its own.
class TrialMission : public MissionBase {
public:
    std::vector<std::string> calls;  // "Handler(args)" in call order
    int restarts = 0;
    bool started = false;    // the main routine passed the ready mark
    bool failNow = false;    // the main routine fails the mission when set
    bool afterFail = false;  // the main routine ran on after failing
    bool afterWait = false;  // ... and past its next wait (never)
    int starsSeen = 0;       // "GOT_STAR" reached the script's own handler

    // The script's own subscription comes after the base's set-up and is removed by the base's
    // Shutdown together with the routed handlers, so the script needs no clean-up code of its own.
    void Initialize() override {
        MissionBase::Initialize();
        Subscribe<MsgGotStar>(this, &TrialMission::OnStar);
    }
    void StartRestart() override {
        MissionBase::StartRestart();
        ++restarts;
    }
    // Each flag marks how far the routine got. Failing the mission from inside the routine does
    // not cut it off at that statement: afterFail is still set, and the routine stops at the
    // following wait, so afterWait stays false.
    engine::Routine MainScript() override {
        co_await engine::WaitUntil([this] { return MissionReady(); });
        started = true;
        SetMissionPhase(PHASE::RUNNING);
        co_await engine::WaitUntil([this] { return failNow; });
        ActivateMenuFailed(FailState::GENERALFAILED);
        afterFail = true;
        co_await engine::WaitForNextFrame{};
        afterWait = true;
    }
    void OnStar(const engine::Message&) { ++starsSeen; }

    // The two booleans are written as digits side by side: a centre hit without orientation gives
    // "10".
    void HandlePlayerHitCheckpoint(GameObject* p, GameObject* c, bool centre, bool orient) override {
        calls.push_back("Checkpoint(" + Name(p) + "," + Name(c) + "," + std::to_string(centre) +
                        std::to_string(orient) + ")");
    }
    void HandleTargetScoreHit(GameObject* t, GameObject* p, ProjectileType) override {
        calls.push_back("ScoreHit(" + Name(t) + "," + Name(p) + ")");
    }
    void HandleTargetFirstHit(GameObject* t, GameObject* p, ProjectileType) override {
        calls.push_back("FirstHit(" + Name(t) + "," + Name(p) + ")");
    }
    // Damage is cut to a whole number and the projectile type is written as its enum value. The
    // unnamed fourth parameter is not recorded.
    void HandleTargetHit(GameObject* t, float d, GameObject* o, GameObject*, ProjectileType type) override {
        calls.push_back("Hit(" + Name(t) + "," + std::to_string(static_cast<int>(d)) + "," + Name(o) + "," +
                        std::to_string(static_cast<int>(type)) + ")");
    }
    void HandleTargetDestroyed(GameObject* t, GameObject* o, ProjectileType) override {
        calls.push_back("Destroyed(" + Name(t) + "," + Name(o) + ")");
    }
    // Scaled by ten before the cut, so a fraction stays visible: 0.5 is recorded as 5. Since the
    // base is not called here, a damage message alone does not end this script's mission;
    // BaseDamaged reaches the base's ending.
    void HandlePlayerDamaged(float damage) override {
        calls.push_back("Damaged(" + std::to_string(static_cast<int>(damage * 10)) + ")");
    }
    void HandlePlayerCrashed(GameObject* other) override { calls.push_back("Crashed(" + Name(other) + ")"); }
    void HandlePlayerEnterZone(GameObject* p, GameObject* z) override {
        calls.push_back("Enter(" + Name(p) + "," + Name(z) + ")");
    }
    void HandlePlayerExitZone(GameObject* p, GameObject* z) override {
        calls.push_back("Exit(" + Name(p) + "," + Name(z) + ")");
    }
    void HandlePlayerStopZone(GameObject* z, GameObject* p) override {
        calls.push_back("Stop(" + Name(z) + "," + Name(p) + ")");
    }
    void HandlePlayerSpecialTask() override { calls.push_back("Task"); }
    void HandleTriggerEnter(GameObject* t, GameObject* o) override {
        calls.push_back("TriggerIn(" + Name(t) + "," + Name(o) + ")");
    }
    void HandleTriggerExit(GameObject* t, GameObject* o) override {
        calls.push_back("TriggerOut(" + Name(t) + "," + Name(o) + ")");
    }
    void HandlePlayerInStall() override { calls.push_back("Stall"); }
    void HandlePlayerRecoverStall() override { calls.push_back("Recover"); }
    void HandlePlayerAtMach1() override { calls.push_back("Mach1"); }
    void HandlePlayerAtMaxAlt() override { calls.push_back("MaxAlt"); }
    void HandlePlayerAtRecordAlt() override { calls.push_back("RecordAlt"); }
    void HandlePlayerRecoverRecordAlt() override { calls.push_back("RecoverRecordAlt"); }
    void HandlePlayerPhotograph() override { calls.push_back("Photo"); }
    void HandleScramblePoints(int points) override {
        calls.push_back("Points(" + std::to_string(points) + ")");
    }
    void HandlePlayerRespawn() override { calls.push_back("Respawn"); }
    void HandleTimerExpired() override { calls.push_back("Timer"); }

    // The base's own ending, for the tests.
    void Fail(FailState reason) { ActivateMenuFailed(reason); }
    // Calls the base's version explicitly, past the recording override above, so the test can
    // reach the ending at zero health.
    void BaseDamaged(float damage) { MissionBase::HandlePlayerDamaged(damage); }
    void SetCanCrash(bool on) { mCanCrashAircraft = on; }
    void SetPlayAreaTests(bool on) { mPlayAreaTestsEnabled = on; }
    BitFlag& Flags() { return globalFlags; }

private:
    // A null object is written as "-", so messages sent without a partner can still be recorded.
    static std::string Name(const GameObject* o) { return o ? o->GetName() : "-"; }
};

// Puts a real mission script into the world built by MissionTest. After SetUp the mission is not
// marked ready and mScript has only just been created, so a test runs a frame or more before it
// expects handlers, and sets the ready mark itself when it needs the flight to begin.
class MissionBaseTest : public MissionTest {
protected:
    // One sixteenth is exact in binary, so 16 frames add up to exactly one second and the tests
    // can name the very frame in which a timer runs out.
    static constexpr float kFrame = 0.0625f;  // sums exactly

    void SetUp() override {
        MissionTest::SetUp();
        // The statistics sit on the controller's own object; the counters the tests read are the
        // ones the mission's routes raise.
        mStat = mLogic->GetGameObject()->AddComponent<PlayerStat>();
        // The real base takes the place of the controller tests' stand-in.
        engine::Destroy(mMission->GetGameObject());
        mLogic->SetMissionReady(false);
        Frames(1, kFrame);
        mScript = MakeScript();
    }
    // The fields are filled in after the component is added, which is early enough because it
    // starts only in the next frame. A mission time of 0 means no countdown.
    TrialMission* MakeScript(float missionTime = 0) {
        auto* s = GameObject::Create("Mission")->AddComponent<TrialMission>();
        s->mMissionTime = missionTime;
        s->mStartPoints = {GameObject::Find("RunwayStart")->GetComponent<AircraftStartPoint>()};
        return s;
    }
    static size_t Handlers(std::string_view key) {
        return engine::MessageDispatcher::Instance().HandlerCount(key);
    }

    PlayerStat* mStat = nullptr;
    TrialMission* mScript = nullptr;
};

// The keys for which a started mission adds exactly one handler each. "GOT_STAR" is absent because
// the script subscribes to it itself.
constexpr const char* kRoutedKeys[] = {
    "PLYR_HIT_CKPT",   "TRGT_HIT_BY_PLAYER", "TRGT_FIRST_HIT",  "TRGT_HIT",       "TRGT_DEST",
    "TIMR_EXPR",       "PLYR_CRSH",          "PLYR_DAMAGE",     "PLYR_ENTR_ZONE", "PLYR_EXIT_ZONE",
    "PLYR_STOP_ZONE",  "PLYR_MISC_TASK",     "TRIGGER_ENTER",   "TRIGGER_EXIT",   "PLYR_IN_STALL",
    "PLYR_RCVR_STALL", "PLYR_AT_MACH1",      "PLYR_AT_MAXALT",  "PLYR_AT_RECALT", "PLYR_RCVR_RECALT",
    "PLYR_RESPAWN",    "PLYR_PHOTOGRAPH",    "SCRAMBLE_POINTS",
};

TEST_F(MissionBaseTest, StartsWaitsForTheReadyMarkCountsDownOnceAndShutsDownCleanly) {
    int expired = 0;
    // An independent listener counts the expiry message itself, apart from the script's handler.
    // It is added before the handler counts are taken, so it is part of both the earlier and the
    // later numbers.
    engine::MessageDispatcher::Instance().AddListener("TIMR_EXPR", mLogic, 7,
                                                      [&](const engine::Message&) { ++expired; });
    // Other objects of the world may listen to the same keys, so the test compares against this
    // snapshot and not against zero.
    std::vector<size_t> before;
    for (const char* key : kRoutedKeys)
        before.push_back(Handlers(key));
    mScript->mMissionTime = 1.0f;  // it starts in the next frame

    // Time passes here without the ready mark: the handlers are in place, but neither the main
    // routine nor the timer may move.
    Frames(4, kFrame);
    EXPECT_EQ(mScript->GetState(), MissionBase::STATE::RUNNING);
    EXPECT_TRUE(mScript->IsInitialized());
    EXPECT_EQ(mScript->restarts, 1);
    for (size_t i = 0; i < std::size(kRoutedKeys); ++i)
        EXPECT_EQ(Handlers(kRoutedKeys[i]), before[i] + 1) << kRoutedKeys[i];
    // Not ready: the main routine waits and the countdown stands.
    EXPECT_FALSE(mScript->started);
    EXPECT_EQ(mScript->GetMissionPhase(), MissionBase::PHASE::PRE);
    EXPECT_FLOAT_EQ(mScript->GetMissionTimer(), 1.0f);

    // The controller spawns the player at the script's start point.
    Select(harness::TEXAN);
    mLogic->SpawnAndSetupPlayerAircraft();
    ASSERT_NE(mLogic->PlayerAircraft(), nullptr);
    const engine::Vector3 start = GameObject::Find("RunwayStart")->GetTransform()->GetPosition();
    EXPECT_LT((mLogic->PlayerAircraft()->GetTransform()->GetPosition() - start).Magnitude(), 5.0f);

    mLogic->SetMissionReady(true);
    // One frame is enough for the waiting routine to see the mark and enter the running phase, and
    // it is already the first frame of the countdown.
    Frames(1, kFrame);
    EXPECT_TRUE(mScript->started);
    EXPECT_EQ(mScript->GetMissionPhase(), MissionBase::PHASE::RUNNING);
    Frames(14, kFrame);  // 15 frames since ready: 0.9375 s
    EXPECT_EQ(expired, 0);
    // The sixteenth frame brings the sum to 16 x 0.0625 = 1 second, so the timer expires exactly
    // here.
    Frames(1, kFrame);
    EXPECT_EQ(expired, 1);
    EXPECT_EQ(mScript->calls, std::vector<std::string>{"Timer"});
    Frames(40, kFrame);
    EXPECT_EQ(expired, 1) << "the countdown runs out once";

    mScript->Shutdown();
    // Each key is back at its count from before the start: nothing of the mission stays
    // registered, and the listeners of others are untouched.
    for (size_t i = 0; i < std::size(kRoutedKeys); ++i)
        EXPECT_EQ(Handlers(kRoutedKeys[i]), before[i]) << kRoutedKeys[i];
    EXPECT_EQ(mScript->RecordedScripts(), 0u);
    mScript->calls.clear();
    // The messages are sent after the shutdown to show that neither a routed key nor the script's
    // own one still reaches the object, which itself is still alive.
    MsgTargetHit::Send(mLogic->GetGameObject(), 5, nullptr, nullptr, ProjectileType::NONE);
    MsgGotStar::Send(1);
    EXPECT_TRUE(mScript->calls.empty());
    EXPECT_EQ(mScript->starsSeen, 0) << "the script's own handler went with the base's";
    mScript->Shutdown();  // a second call does nothing
    EXPECT_FALSE(mScript->IsInitialized());
}

TEST_F(MissionBaseTest, NoCountdownWithoutAMissionTimeAndNoneWhilePaused) {
    int expired = 0;
    engine::MessageDispatcher::Instance().AddListener("TIMR_EXPR", mLogic, 7,
                                                      [&](const engine::Message&) { ++expired; });
    // Two scripts now run side by side: the one from SetUp has no mission time, this one has half
    // a second. Both listen to the expiry message, but only this one can send it.
    TrialMission* timed = MakeScript(0.5f);
    mLogic->SetMissionReady(true);
    Frames(2, kFrame);
    const float left = timed->GetMissionTimer();
    ZennTime::PauseGameTime();
    engine::Time::SetTimeScale(0);
    // Twenty frames are 1.25 seconds, far more than the half second, so a countdown that ignored
    // the pause would have run out.
    Frames(20, kFrame);
    EXPECT_FLOAT_EQ(timed->GetMissionTimer(), left) << "paused world: the countdown stands";
    ZennTime::ResumeGameTime();
    engine::Time::SetTimeScale(1);
    Frames(40, kFrame);
    EXPECT_EQ(expired, 1) << "only the timed script sends";
    // The untimed script also receives the other's message, and exactly once, since handlers
    // listen by key and not by sender.
    EXPECT_TRUE(mScript->calls.size() == 1 && mScript->calls[0] == "Timer");
}

TEST_F(MissionBaseTest, EachKeyReachesItsHandlerWithItsPayload) {
    Frames(2, kFrame);
    GameObject* player = GameObject::Create("Player");
    GameObject* zone = GameObject::Create("Zone");
    GameObject* trigger = GameObject::Create("Trigger");
    // Only the centre flag is set, so the expected record ends in "10".
    MsgPlayerVsCheckpoint ring;
    ring.mPlayer = player;
    ring.mCheckpoint = zone;
    ring.mHitCenter = true;
    struct Case {
        std::function<void()> send;
        std::string call;
    };
    // Each row pairs a message with the single handler call it must cause. The expected texts also
    // pin the argument order, which differs from the order of sending in some routes: the trigger
    // messages are sent player first but arrive trigger first.
    const std::vector<Case> cases = {
        {[&] { MsgPlyrHitChkPt::Send(ring); }, "Checkpoint(Player,Zone,10)"},
        {[&] { MsgTargetScoreHit::Send(zone, player, nullptr, ProjectileType::NONE); },
         "ScoreHit(Zone,Player)"},
        {[&] { MsgTargetFirstHit::Send(zone, player, nullptr, ProjectileType::NONE); },
         "FirstHit(Zone,Player)"},
        {[&] { MsgTargetHit::Send(zone, 7, player, nullptr, ProjectileType::TORPEDO); },
         "Hit(Zone,7,Player,5)"},
        {[&] { MsgTargetDestroyed::Send(zone, player, nullptr, ProjectileType::NONE); },
         "Destroyed(Zone,Player)"},
        {[&] { MsgPlayerCrashed::Send(player, zone); }, "Crashed(Zone)"},
        {[&] { MsgPlayerDamaged::Send(player, 0.5f); }, "Damaged(5)"},
        {[&] { MsgPlyrEnterZone::Send(player, zone); }, "Enter(Player,Zone)"},
        {[&] { MsgPlyrExitZone::Send(player, zone); }, "Exit(Player,Zone)"},
        {[&] { MsgPlyrStopZone::Send(player, zone); }, "Stop(Zone,Player)"},  // zone first
        {[&] { MsgMiscTask::Send(zone); }, "Task"},
        {[&] { MsgTriggerEnter::Send(player, trigger); }, "TriggerIn(Trigger,Player)"},
        {[&] { MsgTriggerExit::Send(player, trigger); }, "TriggerOut(Trigger,Player)"},
        {[&] { MsgPlyrInStall::Send(player); }, "Stall"},
        {[&] { MsgPlyrRcvrStall::Send(player); }, "Recover"},
        {[&] { MsgPlayerMach1::Send(player); }, "Mach1"},
        {[&] { MsgPlayerMaxAlt::Send(player); }, "MaxAlt"},
        {[&] { MsgPlayerRecordAlt::Send(player); }, "RecordAlt"},
        {[&] { MsgPlayerRecordRecoverAlt::Send(player); }, "RecoverRecordAlt"},
        {[&] { MsgPlayerRespawn::Send(); }, "Respawn"},
        {[&] { MsgPlayerPhotograph::Send(); }, "Photo"},
        {[&] { MsgAddScramblePoints::Send(40); }, "Points(40)"},
        {[&] { MsgTimerExpired::Send(); }, "Timer"},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so the comparison demands exactly one call and would catch a
        // message that reaches two handlers.
        mScript->calls.clear();
        c.send();
        EXPECT_EQ(mScript->calls, std::vector<std::string>{c.call}) << c.call;
    }
    // The base counts these on its route to the handler, so the counters rise although the
    // script's overrides only record and do not call the base.
    EXPECT_EQ(mStat->mRingsHit, 1);
    EXPECT_EQ(mStat->mGroundCrashes, 1);
    EXPECT_EQ(mStat->mShotDown, 0) << "half health is no shoot-down";

    // Guarded routes: nothing reaches the script and nothing is counted.
    mScript->calls.clear();
    // Zero and negative points are dropped before the handler, so a script does not have to check
    // for them.
    MsgAddScramblePoints::Send(0);
    MsgAddScramblePoints::Send(-3);
    // With crashing switched off, both a message with zero health and a crash are dropped before
    // they are counted or passed on.
    mScript->SetCanCrash(false);
    MsgPlayerDamaged::Send(player, 0);
    MsgPlayerCrashed::Send(player, zone);
    // Leaving the "LegalArea" is ignored while the play area tests are off; the exit from an
    // ordinary zone in the table above was delivered.
    mScript->SetPlayAreaTests(false);
    GameObject* legal = GameObject::Create("LegalArea");
    MsgPlyrExitZone::Send(player, legal);
    EXPECT_TRUE(mScript->calls.empty());
    EXPECT_EQ(mStat->mShotDown, 0);
    EXPECT_EQ(mStat->mGroundCrashes, 1);
    // The same zero-health message now counts as a shoot-down, so it was the switch that held it
    // back before.
    mScript->SetCanCrash(true);
    MsgPlayerDamaged::Send(player, 0);
    EXPECT_EQ(mStat->mShotDown, 1);
}

TEST_F(MissionBaseTest, DestroyedTargetsCountByTheirCategories) {
    Frames(2, kFrame);
    struct Case {
        int32_t cats;
        int air, land, sea, birds;
    };
    // The category bits are tested one by one, so a target can raise more than one counter: land
    // and sea together count in both. A bird needs the air and the animal bit; an animal alone
    // counts nowhere.
    const Case cases[] = {
        {Classify::AIR | Classify::ANIMAL, 1, 0, 0, 1},  // a bird is an air target too
        {Classify::LAND | Classify::SEA, 0, 1, 1, 0},
        {Classify::ANIMAL, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Resetting for each row lets the expected numbers be plain totals, without carrying over
        // those of the rows before.
        mStat->Reset();
        GameObject* target = GameObject::Create("Target");
        target->AddComponent<Classify>()->mCats = c.cats;
        MsgTargetDestroyed::Send(target);
        EXPECT_EQ(mStat->mAirTargetsDestroyed, c.air) << c.cats;
        EXPECT_EQ(mStat->mLandTargetsDestroyed, c.land) << c.cats;
        EXPECT_EQ(mStat->mSeaTargetsDestroyed, c.sea) << c.cats;
        EXPECT_EQ(mStat->mBirdsKilled, c.birds) << c.cats;
    }
}

TEST_F(MissionBaseTest, AFailureDuringADeliveryShutsDownOnceAndALaterOneIsIgnored) {
    Frames(2, kFrame);
    // The base's own damage handling ends the mission inside the dispatcher's delivery.
    mScript->BaseDamaged(1);
    EXPECT_FALSE(mScript->EndingStarted());
    // Health of 1 leaves the mission running, while 0 starts the ending, records HEALTHZERO and
    // shuts the mission down.
    mScript->BaseDamaged(0);
    EXPECT_TRUE(mScript->EndingStarted());
    EXPECT_EQ(mScript->GetFailState(), FailState::HEALTHZERO);
    EXPECT_FALSE(mScript->IsInitialized());
    // A second ending (a delayed fail routine that outlived the shutdown) changes nothing.
    mScript->Fail(FailState::TIMEDOUT);
    EXPECT_EQ(mScript->GetFailState(), FailState::HEALTHZERO);
    mScript->calls.clear();
    // The shutdown has already removed the route, so a further damage message finds no handler of
    // this script.
    MsgPlayerDamaged::Send(nullptr, 0);
    EXPECT_TRUE(mScript->calls.empty());
}

TEST_F(MissionBaseTest, ARoutineThatShutsTheMissionDownRunsToItsNextWaitAndEndsThere) {
    mLogic->SetMissionReady(true);
    Frames(2, kFrame);
    ASSERT_TRUE(mScript->started);
    // Only the main routine is on record at this point.
    EXPECT_EQ(mScript->RecordedScripts(), 1u);
    // A routine that outlives the shutdown on purpose, as the delayed fail screens do.
    bool delayedRan = false;
    // The flag is passed as a parameter because a coroutine keeps its parameters in its own frame,
    // whereas captures would live in the lambda object.
    auto delayed = [](bool& ran) -> engine::Routine {
        co_await engine::WaitForSeconds{100};
        ran = true;
    };
    // Started with StartCoroutine and not StartScript, so it is not put on the record that the
    // shutdown works through.
    engine::RoutineHandle late = mScript->StartCoroutine(delayed(delayedRan));
    mScript->failNow = true;
    Frames(1, kFrame);
    EXPECT_TRUE(mScript->afterFail) << "the code up to the next wait still runs";
    EXPECT_EQ(mScript->GetFailState(), FailState::GENERALFAILED);
    Frames(3, kFrame);
    EXPECT_FALSE(mScript->afterWait) << "stopped at its next wait";
    EXPECT_EQ(mScript->RecordedScripts(), 0u);
    EXPECT_TRUE(late.IsRunning()) << "a routine not started as a script outlives the shutdown";
    // ... but not its component.
    engine::Destroy(mScript->GetGameObject());
    // The hundred seconds are far from over, so the routine ends because its component is gone and
    // its flag stays false.
    Frames(1, kFrame);
    EXPECT_FALSE(late.IsRunning());
    EXPECT_FALSE(delayedRan);
}

TEST_F(MissionBaseTest, DestroyingTheMissionRemovesEveryHandlerAndForgetsThePlayer) {
    Frames(2, kFrame);
    Select(harness::TEXAN);
    mLogic->SpawnAndSetupPlayerAircraft();
    ASSERT_NE(mLogic->PlayerAircraft(), nullptr);
    // Counted while the mission is running, so the removal shows as exactly one handler fewer per
    // key: one the script added itself and one routed by the base.
    const size_t stars = Handlers("GOT_STAR");
    const size_t hits = Handlers("TRGT_HIT");
    engine::Destroy(mScript->GetGameObject());
    Frames(1, kFrame);
    EXPECT_EQ(Handlers("GOT_STAR"), stars - 1);
    EXPECT_EQ(Handlers("TRGT_HIT"), hits - 1);
    // Destroying the mission also makes the controller let go of the spawned aircraft, so no
    // pointer to it is left for the next mission.
    EXPECT_EQ(mLogic->PlayerAircraft(), nullptr);
}

TEST_F(MissionBaseTest, ScriptRecordStopsOneOrAllRoutines) {
    Frames(2, kFrame);
    auto forever = []() -> engine::Routine {
        while (true)
            co_await engine::WaitForNextFrame{};
    };
    engine::RoutineHandle a = mScript->StartScript(forever());
    engine::RoutineHandle b = mScript->StartScript(forever());
    EXPECT_TRUE(mScript->StartScript(engine::Routine{}).IsNone()) << "an empty routine starts nothing";
    // The main routine, a and b make three; the empty routine returned a none handle and was not
    // recorded.
    EXPECT_EQ(mScript->RecordedScripts(), 3u);  // the main routine too
    mScript->StopScript(a);
    // Stopping a none handle changes nothing: b keeps running.
    mScript->StopScript(engine::RoutineHandle{});
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    // Stops the main routine as well as b, which is why the record is empty afterwards.
    mScript->StopAllScripts();
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(mScript->RecordedScripts(), 0u);
}

TEST_F(MissionBaseTest, WaitForTapOrTimeEndsAFrameAfterATapOrAfterItsTime) {
    Frames(2, kFrame);
    engine::RoutineHandle untapped = mScript->StartCoroutine(mScript->WaitForTapOrTime(2));
    // 31 frames are 1.9375 seconds, just short of the two. The next frame reaches the time, and
    // one more is allowed for the routine to end.
    Frames(31, kFrame);
    EXPECT_TRUE(untapped.IsRunning());
    Frames(2, kFrame);
    EXPECT_FALSE(untapped.IsRunning());

    engine::ScriptedInput in;
    engine::Input::SetSource(&in);
    in.TouchDown(0, {100, 100});
    // The frame turns the scripted touch into a tap that AnyTap can see. The routine is then
    // started while that tap is still current, which is the case where it could end too early.
    Frames(1, kFrame);
    ASSERT_TRUE(MissionBase::AnyTap());
    engine::RoutineHandle tapped = mScript->StartCoroutine(mScript->WaitForTapOrTime(10));
    EXPECT_TRUE(tapped.IsRunning()) << "it lasts at least a frame";
    Frames(1, kFrame);
    EXPECT_FALSE(tapped.IsRunning());
}

TEST_F(MissionBaseTest, WaitForTimeOrGlobalFlagEndsAtOnceOnASetBit) {
    Frames(2, kFrame);
    // Positions wrap at 32, so 37 sets bit 5.
    mScript->Flags().Set(37);  // bit 5
    // The first argument is the time and the second the bit. Here the bit is already set, and in
    // the next line the time is zero while bit 3 is clear; either is enough to end without waiting
    // a frame.
    EXPECT_FALSE(mScript->StartCoroutine(mScript->WaitForTimeOrGlobalFlag(5, 5)).IsRunning());
    EXPECT_FALSE(mScript->StartCoroutine(mScript->WaitForTimeOrGlobalFlag(0, 3)).IsRunning());
    engine::RoutineHandle waiting = mScript->StartCoroutine(mScript->WaitForTimeOrGlobalFlag(5, 3));
    // Three frames are less than a fifth of a second of the five, and bit 3 is still clear, so the
    // routine has to wait on.
    Frames(3, kFrame);
    EXPECT_TRUE(waiting.IsRunning());
    mScript->Flags().Set(BitFlag::FLAG02);  // bit 2
    // A plain number is a position while a FLAGID is a mask. This call sets bit 3, the one the
    // waiting routine watches.
    mScript->Flags().Set(3);
    Frames(1, kFrame);
    EXPECT_FALSE(waiting.IsRunning());
}

// The base's chain scoring, seen through a script that keeps the base's handler.
class ChainMission : public MissionBase {};

// Follows the chain through the score it awards, its link count and its timer.
// ScoreBlip::gMultiplier is global, so the test ends by setting it back to 1.
TEST_F(MissionBaseTest, ScramblePointsChainInsideAShrinkingWindowOrAddPlainly) {
    auto* chain = GameObject::Create("Chain")->AddComponent<ChainMission>();
    mScript->GetGameObject()->SetActive(false);  // its handler records instead of scoring
    mLogic->SetMissionReady(true);
    Frames(1, kFrame);
    mStat->Reset();
    MsgAddScramblePoints::Send(250);
    EXPECT_EQ(mStat->mScramblePoints, 250) << "no window: plain points";
    EXPECT_FLOAT_EQ(ScoreBlip::gMultiplier, 1.0f);

    // 30 s less 5 s per link, step 0.5: seven links up to x4, then the chain closes.
    chain->SetChainTimeInterval(30);
    chain->SetChainTimeReduction(5);
    chain->SetChainMultiplierInterval(0.5f);
    // Factors 1, 1.5, 2 and so on up to 4, each times 100. The seventh link would leave a window
    // of 30 - 6 x 5 = 0 seconds, so the eighth score starts again at 100.
    const int expected[] = {100, 150, 200, 250, 300, 350, 400, 100};
    for (int awarded : expected) {
        // Clears the points of the link before, so each check sees one award; the chain itself is
        // not held by the statistics and carries on.
        mStat->Reset();
        MsgAddScramblePoints::Send(100);
        EXPECT_EQ(mStat->mScramblePoints, awarded);
        Frames(1, kFrame);
    }
    EXPECT_EQ(chain->GetCurChain(), 1) << "a new chain after the closed one";
    // The window runs out on the game clock; the frame it closes in leaves the countdown alone.
    chain->SetTime(100);
    const float before = chain->GetMissionTimer();
    int frames = 0;
    // The limit of 1000 frames lets the test fail instead of hanging if the window does not close.
    while (chain->GetChainTimer() > 0 && frames < 1000) {
        Frames(1, kFrame);
        ++frames;
    }
    EXPECT_EQ(frames, 479) << "30 s of 1/16 s frames, the first one after the last score";
    EXPECT_FLOAT_EQ(before - chain->GetMissionTimer(), 478 * kFrame) << "all but the closing frame";

    // Ceiling in single precision: 99 x 1.25 = 123.75 gives 124.
    chain->SetChainTimeReduction(0);
    chain->SetChainMultiplierInterval(0.25f);
    // Opens a new chain at factor 1, because the earlier window has run out. Its points are wiped
    // by the reset, so only the second link's award is left to check.
    MsgAddScramblePoints::Send(99);
    mStat->Reset();
    MsgAddScramblePoints::Send(99);
    EXPECT_EQ(mStat->mScramblePoints, 124);
    // Other tests in the same process would otherwise start with the multiplier of this chain.
    ScoreBlip::gMultiplier = 1;
}

TEST(BitFlagTest, PositionsWrapAndMasksTestAnyBit) {
    BitFlag f;
    f.Set(33);
    // 33 wraps to 33 & 31 = 1. FLAG01 is the mask of that same bit, so the position and the mask
    // checks agree.
    EXPECT_TRUE(f.IsSet(1));
    EXPECT_TRUE(f.IsExactly(1));
    EXPECT_TRUE(f.IsSet(BitFlag::FLAG01));
    EXPECT_TRUE(f.IsExactly(BitFlag::FLAG01));
    f.Set(BitFlag::FLAG03);
    EXPECT_FALSE(f.IsExactly(1));
    // FLAG02 is clear and FLAG03 is set: one matching bit is enough for IsSet, whereas IsExactly
    // allows no other bit. The cast is needed because combining two flags gives an integer, which
    // would be taken as a position.
    EXPECT_TRUE(f.IsSet(static_cast<BitFlag::FLAGID>(BitFlag::FLAG02 | BitFlag::FLAG03)));
    // With a mask, both bits are cleared in one call and nothing is left.
    f.Clear(static_cast<BitFlag::FLAGID>(BitFlag::FLAG01 | BitFlag::FLAG03));
    EXPECT_EQ(f.flags, 0u);
    f.Set(31);
    f.Clear(-1);  // -1 & 31 = 31
    EXPECT_EQ(f.flags, 0u);
}

}  // namespace
