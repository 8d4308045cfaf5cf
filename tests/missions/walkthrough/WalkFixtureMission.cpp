// WalkFixtureMission: the script of the walkthrough fixture scene on the shipped range world, a
// small campaign-shaped mission: the standard opening and start of flight, a ring to fly through,
// or a landing on the pad, then the standard ending with a time star and the end-of-mission
// sequence. Star 1: the ring or the pad; star 2: a course time of at most 60 s; star 3: the third
// GROUP1 target down; star 4: the tower zone buzzed; star 5: a photograph. Flying into the trigger
// "Gate" fails the mission as a script failure. Crashes, health and the legal area fail through
// the base's defaults, so the table over it shows the campaign reasons and the results road that
// free flight never takes.
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/core/Classify.hpp"
#include "missions/MissionBase.hpp"

namespace {

class WalkFixtureMission : public MissionBase {
public:
    engine::Ref<engine::GameObject> mRing;
    engine::Ref<engine::GameObject> mTowerZone;
    engine::Ref<engine::GameObject> mPad;
    std::vector<engine::Ref<engine::GameObject>> mTargets;  // the GROUP1 targets (read by no rule)
    static constexpr int32_t mGroupTargets = Classify::GROUP1;
    bool mRingHit = false;
    bool mBuzzed = false;
    bool mLanded = false;
    int32_t mTargetsDown = 0;

    void StartRestart() override {
        MissionBase::StartRestart();
        mRingHit = mBuzzed = mLanded = false;
        mTargetsDown = 0;
        SetCheckpointCurrent(mRing.Get());
    }

    engine::Routine MainScript() override {
        co_await engine::WaitUntil([this] { return MissionReady(); });
        ActivateCamera("CamPreMission");
        co_await StartCoroutine(WaitForTapOrTime(PRE_MISSION_DELAY));
        ActivateMenuGameRunning();
        ShowGameplayHud(true);
        ActivateCamera("CamPlayer");
        mPhase = PHASE::RUNNING;
        EnablePlayerInput(true);
        EnableAircraftPhysics();
        ShowClock();
        StartStopwatch();
        DirectionPointerSet(mRing.Get(), CLR_CHECKPOINT);
        co_await engine::WaitUntil([this] { return mRingHit || mLanded; });
        DirectionPointerClear();
        EnablePlayAreaTests(false);
        const int courseTime = StopTimer();
        SetTimeMultiplier(1);
        co_await engine::WaitForSeconds{1};
        GotStar1();
        if (courseTime <= 60) {
            co_await engine::WaitForSeconds{STAR_AWARD_DELAY};
            GotStar2();
        }
        StartScript(StandardEndOfMissionSequence());
    }

    void HandlePlayerHitCheckpoint(engine::GameObject*, engine::GameObject* checkpoint, bool, bool) override {
        if (checkpoint && checkpoint == mRing.Get()) mRingHit = true;
    }

    void HandlePlayerStopZone(engine::GameObject* zone, engine::GameObject*) override {
        if (zone && zone == mPad.Get() && LandedInZone(true)) mLanded = true;
    }

    void HandlePlayerPhotograph() override { GotStar5(); }

    void HandleTriggerEnter(engine::GameObject* trigger, engine::GameObject*) override {
        if (trigger && trigger->GetName() == "Gate" && mPhase == PHASE::RUNNING) GeneralMissionFail();
    }

    void HandleTargetDestroyed(engine::GameObject* target, engine::GameObject*, ProjectileType) override {
        if (GameObjectExtensions::Is(target, mGroupTargets) && mTargetsDown++ == 2) GotStar3();
    }

    void HandlePlayerEnterZone(engine::GameObject* player, engine::GameObject* zone) override {
        MissionBase::HandlePlayerEnterZone(player, zone);
        if (zone && zone == mTowerZone.Get() && !mBuzzed) {
            mBuzzed = true;
            GotStar4();
        }
    }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(WalkFixtureMission) {
    type.Base<MissionBase>();
    type.ENGINE_FIELD(mRing).ENGINE_FIELD(mTowerZone).ENGINE_FIELD(mPad).ENGINE_FIELD(mTargets);
}
