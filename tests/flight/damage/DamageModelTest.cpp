// The damage road from a dealer to the target messages, the one-hit-per-frame filter, armour and
// data checks, threshold effects, the kill, respawn and the list of live takers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Log.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "flight/damage/DamageBlast.hpp"
#include "flight/damage/DamageDoer.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/targets/TargetBase.hpp"
#include "flight/zones/Checkpoint.hpp"
#include "flight/zones/PlayerZoneTrigger.hpp"
#include "tests/flight/support/TargetTestSupport.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;
using targettest::TargetFixture;

// A target: taker (and optional colliders first, so the filter sees them) and a TargetBase wired
// to the taker's full-record event, as content wires it.
struct Target {
    GameObject* go = nullptr;
    DamageTaker* taker = nullptr;
    TargetBase* base = nullptr;
};

Target MakeTarget(const char* name, float hp, float armor, int colliders = 0) {
    Target t;
    t.go = GameObject::Create(name);
    for (int i = 0; i < colliders; ++i)
        t.go->AddComponent<engine::BoxCollider>();
    t.taker = t.go->AddComponent<DamageTaker>();
    t.taker->mHitPoints = hp;
    t.taker->mArmor = armor;
    t.taker->Reset();
    t.base = t.go->AddComponent<TargetBase>();
    engine::EventCall call;
    call.target = t.base;
    call.method = "OnDamage";
    t.taker->mOnDamage3Event.mBound.mCalls.push_back(call);
    return t;
}

DamageDoer* MakeBullet(GameObject* owner, float hp) {
    GameObject* b = GameObject::Create("Bullet");
    auto* dd = b->AddComponent<DamageDoer>();
    dd->mImpactEnabled = true;
    dd->mImpactHP = hp;
    dd->mOwner = owner;
    dd->mProjectile = b;
    dd->mProjectileType = ProjectileType::BULLET;
    return dd;
}

class DamageModel : public TargetFixture {};

TEST_F(DamageModel, DealerToTakerToTargetMessages) {
    Target t = MakeTarget("Bunker", 100, 5);
    t.base->mPoints = 50;
    GameObject* shooter = GameObject::Create("Shooter");
    DamageDoer* dd = MakeBullet(shooter, 40);
    int destroyEvents = 0;
    t.taker->mOnDestroyEvent.AddListener([&](float, GameObject* o, GameObject*) {
        EXPECT_EQ(o, shooter);
        ++destroyEvents;
    });
    std::vector<float> factors;
    t.taker->mOnDamageEvent.AddListener([&](float f) { factors.push_back(f); });

    // Below the armour: a hit with damage 0, no first hit.
    dd->ApplyDamage(t.go, false, 3, DamageDoer::Falloff::CONSTANT);
    ASSERT_EQ(mRec.Keys(), (std::vector<std::string>{"TRGT_HIT"}));
    EXPECT_EQ(mRec.sent[0].damage, 0);

    mRec.Clear();
    dd->ApplyDamage(t.go, false, 40, DamageDoer::Falloff::LINEAR);
    ASSERT_EQ(mRec.Keys(), (std::vector<std::string>{"TRGT_FIRST_HIT", "TRGT_HIT"}));
    for (const auto& s : mRec.sent) {
        EXPECT_EQ(s.target, t.go);
        EXPECT_EQ(s.owner, shooter);
        EXPECT_EQ(s.projectile, dd->GetGameObject());
        EXPECT_EQ(s.type, ProjectileType::BULLET);
    }
    EXPECT_EQ(mRec.sent[1].damage, 35);
    EXPECT_FLOAT_EQ(t.taker->GetCurHitPoints(), 65);

    mRec.Clear();
    dd->ApplyDamage(t.go, false, 40, DamageDoer::Falloff::CONSTANT);
    dd->ApplyDamage(t.go, false, 40, DamageDoer::Falloff::CONSTANT);
    ASSERT_EQ(mRec.Keys(),
              (std::vector<std::string>{"TRGT_HIT", "TRGT_HIT", "TRGT_DEST", "SCRAMBLE_POINTS"}));
    EXPECT_EQ(mRec.sent[2].owner, shooter);
    EXPECT_EQ(mRec.sent[2].type, ProjectileType::BULLET);
    EXPECT_EQ(mRec.sent[3].points, 50);
    EXPECT_EQ(t.taker->GetCurHitPoints(), 0);
    EXPECT_TRUE(t.base->mDestroyed);
    EXPECT_EQ(destroyEvents, 1);

    // At zero the taker still takes hits (factor 0, destroy events again); the target ignores them.
    mRec.Clear();
    dd->ApplyDamage(t.go, false, 40, DamageDoer::Falloff::CONSTANT);
    EXPECT_TRUE(mRec.sent.empty());
    EXPECT_EQ(destroyEvents, 2);
    EXPECT_EQ(factors.back(), 0);

    // A dealer never hurts the object named as its owner; a child of it is not the owner.
    DamageDoer* own = MakeBullet(t.go, 40);
    Target child = MakeTarget("Child", 100, 0);
    child.go->GetTransform()->SetParent(t.go->GetTransform());
    own->ApplyDamage(t.go, false, 40, DamageDoer::Falloff::CONSTANT);
    EXPECT_EQ(destroyEvents, 2);
    own->ApplyDamage(child.go, false, 40, DamageDoer::Falloff::CONSTANT);
    EXPECT_FLOAT_EQ(child.taker->GetCurHitPoints(), 60);
}

TEST_F(DamageModel, DealerFindsTheParentTakerOnlyWhenAsked) {
    Target t = MakeTarget("Ship", 100, 0);
    GameObject* part = GameObject::Create("Hull", t.go);
    DamageDoer* dd = MakeBullet(nullptr, 10);
    dd->ApplyDamage(part, false, 10, DamageDoer::Falloff::CONSTANT);
    EXPECT_EQ(t.taker->GetCurHitPoints(), 100);
    dd->ApplyDamage(part, true, 10, DamageDoer::Falloff::CONSTANT);
    EXPECT_EQ(t.taker->GetCurHitPoints(), 90);
}

TEST_F(DamageModel, OneHitPerFrameOnlyWithSeveralColliders) {
    struct Case {
        int colliders;      // colliders on the target
        float afterFrame1;  // hit points after two hits in one frame
    };
    for (const Case c : {Case{1, 80}, Case{2, 90}}) {
        SCOPED_TRACE(c.colliders);
        Target t = MakeTarget("Truck", 100, 0, c.colliders);
        EXPECT_EQ(t.taker->mOnePerFrame, c.colliders > 1);
        Frames(1);
        t.taker->DoDamage(10, nullptr, nullptr, ProjectileType::BULLET, false);
        t.taker->DoDamage(10, nullptr, nullptr, ProjectileType::BULLET, false);
        EXPECT_EQ(t.taker->GetCurHitPoints(), c.afterFrame1);
        Frames(1);
        t.taker->DoDamage(10, nullptr, nullptr, ProjectileType::BULLET, false);
        EXPECT_EQ(t.taker->GetCurHitPoints(), c.afterFrame1 - 10);
    }
}

TEST_F(DamageModel, ArmourPercentagesRefillAndDataChecks) {
    // DoDamagePct(1) brings a taker whose armour applies to exactly zero.
    Target a = MakeTarget("A", 73, 7);
    a.taker->DoDamagePct(nullptr, 1);
    EXPECT_EQ(a.taker->GetCurHitPoints(), 0);
    EXPECT_TRUE(a.base->mDestroyed);

    // A refilling taker is back at full health right after its destroy events, in the same call.
    Target r = MakeTarget("R", 50, 0);
    r.taker->mResetAfterDestroyed = true;
    float seen = -1;
    r.taker->mOnDestroy2Event.AddListener([&](const DamageInfo& i) {
        seen = r.taker->GetCurHitPoints();
        EXPECT_EQ(i.pct, 0);
        EXPECT_EQ(i.damageDone, 60);
    });
    r.taker->DoDamage(60, nullptr, nullptr, ProjectileType::SCRIPT, true);
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(r.taker->GetCurHitPoints(), 50);
    EXPECT_EQ(r.taker->GetHealthFactor(), 1);

    // Bad data from content: negative armour and zero hit points fall back, with a warning each,
    // and a NaN hit deals nothing instead of poisoning the health.
    engine::LogCapture capture;
    Target bad = MakeTarget("Bad", 0, -20);
    EXPECT_EQ(bad.taker->mArmor, 0);
    EXPECT_EQ(bad.taker->HitPoints(), 1);
    bad.taker->DoDamage(std::numeric_limits<float>::quiet_NaN(), nullptr, nullptr, ProjectileType::NONE,
                        false);
    EXPECT_EQ(bad.taker->GetCurHitPoints(), 1);
    bad.taker->DoDamage(1, nullptr, nullptr, ProjectileType::NONE, false);
    EXPECT_TRUE(bad.base->mDestroyed);
    EXPECT_GE(capture.Count(engine::LogLevel::Warning), 3u);

    // A total set to 0 by code cannot be hurt and fires nothing.
    Target z = MakeTarget("Z", 10, 0);
    z.taker->mHitPoints = 0;
    int events = 0;
    z.taker->mOnDamageEvent.AddListener([&](float) { ++events; });
    mRec.Clear();
    z.taker->DoDamage(5, nullptr, nullptr, ProjectileType::NONE, true);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(mRec.sent.empty());
}

// A listener that finishes the target off from inside the hit (a one-hit-kill rule) fires the
// destroy events once: in its own hit, not again when the outer hit completes.
TEST_F(DamageModel, KillDealtInsideTheHitFiresTheDestroyEventsOnce) {
    Target t = MakeTarget("Kamikaze", 100, 0);
    int destroyed = 0;
    t.taker->mOnDestroy2Event.AddListener(nullptr, 1, [&](const DamageInfo&) { ++destroyed; });
    t.taker->mOnDamage3Event.AddListener(nullptr, 2, [&](const DamageInfo& info) {
        if (info.pct > 0) t.taker->DoDamagePct(nullptr, 1);
    });
    t.taker->DoDamage(10, nullptr, nullptr, ProjectileType::BULLET, false);
    EXPECT_EQ(t.taker->GetCurHitPoints(), 0);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(DamageModel, ThresholdsFireOnceAndJumpedOnesStayUnfired) {
    Target t = MakeTarget("Depot", 100, 0);
    GameObject* fxTemplate = GameObject::Create("Fire");
    std::vector<GameObject*> parents;
    for (float th : {0.75f, 0.5f, 0.25f}) {
        GameObject* p = GameObject::Create("FxParent");
        parents.push_back(p);
        TargetBase::FxEvent fx;
        fx.mDamageThreshold = th;
        fx.mExplosionPrefab = fxTemplate;
        fx.mExplosionParent = p->GetTransform();
        t.base->mEffects.push_back(fx);
    }
    const auto counts = [&] {
        std::vector<size_t> n;
        for (GameObject* p : parents)
            n.push_back(p->GetTransform()->ChildCount());
        return n;
    };
    t.taker->DoDamage(10, nullptr, nullptr, ProjectileType::BOMB, false);  // 0.9: none
    EXPECT_EQ(counts(), (std::vector<size_t>{0, 0, 0}));
    t.taker->DoDamage(70, nullptr, nullptr, ProjectileType::BOMB, false);  // 0.2: only the 0.25 entry
    EXPECT_EQ(counts(), (std::vector<size_t>{0, 0, 1}));
    t.taker->DoDamage(10, nullptr, nullptr, ProjectileType::BOMB, false);  // 0.1: nothing more
    EXPECT_EQ(counts(), (std::vector<size_t>{0, 0, 1}));
    // After a reset the entries can fire again.
    t.base->Reset();
    t.taker->Reset();
    t.taker->DoDamage(30, nullptr, nullptr, ProjectileType::BOMB, false);  // 0.7
    EXPECT_EQ(counts(), (std::vector<size_t>{1, 0, 1}));
}

TEST_F(DamageModel, KillShowsTheWreckAndRespawnsOnlyInScramble) {
    for (bool scramble : {false, true}) {
        SCOPED_TRACE(scramble);
        TargetBase::gAllowRespawnAndPoints = scramble;
        // Score-blip template, kept inactive like a template.
        GameObject* blipT = GameObject::Create("BlipT");
        auto* blip = blipT->AddComponent<ScoreBlip>();
        blipT->SetActive(false);

        Target t = MakeTarget("Tank", 20, 0, 1);
        GameObject* intact = GameObject::Create("Intact", t.go);
        GameObject* wreck = GameObject::Create("Wreck", t.go);
        t.base->mObjectIntact = intact;
        t.base->mObjectDestroyed = wreck;
        t.base->mDisableCollidersWhenDestroyed = true;
        t.base->mResetAfterDestroyed = true;
        t.base->mRespawnDelay = 1;
        t.base->mPoints = 25;
        t.base->mPointsPrefab = blip;
        t.base->Reset();
        int delegateCalls = 0;
        t.base->mOnDestroyed.AddListener([&] { ++delegateCalls; });
        auto& pool = engine::ObjectPools::Get("TargetIndicators");
        const size_t blipsBefore = pool.SpawnedCount();

        t.go->GetTransform()->SetPosition(Vector3(5, 0, 0));  // moved by the blast
        t.taker->DoDamage(50, nullptr, nullptr, ProjectileType::ROCKET, false);
        EXPECT_TRUE(t.base->mDestroyed);
        EXPECT_FALSE(intact->ActiveSelf());
        EXPECT_TRUE(wreck->ActiveSelf());
        EXPECT_FALSE(t.go->GetComponent<engine::BoxCollider>()->GetEnabled());
        EXPECT_EQ(delegateCalls, 1);
        EXPECT_EQ(pool.SpawnedCount() - blipsBefore, scramble ? 1u : 0u);

        Frames(60, 0.02f);  // 1.2 s of game time
        EXPECT_EQ(t.base->mDestroyed, !scramble);
        EXPECT_EQ(t.taker->GetCurHitPoints(), scramble ? 20 : 0);
        EXPECT_EQ(intact->ActiveSelf(), scramble);
        EXPECT_EQ(t.go->GetComponent<engine::BoxCollider>()->GetEnabled(), scramble);
        EXPECT_EQ(t.go->GetTransform()->GetPosition(), scramble ? Vector3(0, 0, 0) : Vector3(5, 0, 0));
        engine::DestroyImmediate(t.go);
    }
}

TEST_F(DamageModel, DelayedRemovalRunsOnTheGameClock) {
    Target t = MakeTarget("Hut", 10, 0);
    t.base->mDestroyObjectWhenDestroyed = true;
    t.base->mDestroyObjectDelay = 0.5f;
    engine::Ref<GameObject> ref(t.go);
    t.taker->DoDamagePct(nullptr, 1);
    Frames(10, 0.02f);
    EXPECT_TRUE(ref);
    ZennTime::PauseGameTime();
    Frames(40, 0.02f);
    EXPECT_TRUE(ref);  // paused world: the timer stands
    ZennTime::ResumeGameTime();
    Frames(40, 0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(DamageModel, ListOfLiveTakersNewestFirst) {
    const auto walk = [] {
        std::vector<std::string> names;
        for (DamageTaker* t = DamageTaker::Head(); t; t = t->Next())
            names.push_back(t->GetGameObject()->GetName());
        return names;
    };
    MakeTarget("A", 1, 0);
    Target b = MakeTarget("B", 1, 0);
    Target c = MakeTarget("C", 1, 0);
    EXPECT_EQ(walk(), (std::vector<std::string>{"C", "B", "A"}));
    engine::DestroyImmediate(c.go);  // the head
    EXPECT_EQ(walk(), (std::vector<std::string>{"B", "A"}));
    MakeTarget("D", 1, 0);
    engine::DestroyImmediate(b.go);  // a middle one
    EXPECT_EQ(walk(), (std::vector<std::string>{"D", "A"}));
}

TEST_F(DamageModel, BlastVolumeHurtsThroughItsTriggerAndGoesAfterTwoSteps) {
    Target t = MakeTarget("Barge", 100, 0, 0);
    t.go->AddComponent<engine::BoxCollider>()->mSize = Vector3(4, 4, 4);
    auto* rb = t.go->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetIsKinematic(true);

    GameObject* blast = GameObject::Create("Blast");
    blast->GetTransform()->SetPosition(Vector3(1, 0, 0));
    auto* sphere = blast->AddComponent<engine::SphereCollider>();
    sphere->mRadius = 3;
    sphere->mIsTrigger = true;
    auto* dd = blast->AddComponent<DamageDoer>();
    dd->mImpactEnabled = true;
    dd->mImpactHP = 30;
    dd->mIgnoreArmor = true;
    dd->mProjectileType = ProjectileType::BOMB;
    blast->AddComponent<DamageBlast>();
    engine::Ref<GameObject> ref(blast);

    Frames(1, 0.02f);
    EXPECT_TRUE(ref);
    Frames(3, 0.02f);
    EXPECT_FALSE(ref);
    EXPECT_FLOAT_EQ(t.taker->GetCurHitPoints(), 70);  // one entry, one impact
    ASSERT_FALSE(mRec.sent.empty());
    EXPECT_EQ(mRec.sent.back().type, ProjectileType::BOMB);
}

}  // namespace

namespace {

using engine::GameObject;
using targettest::TargetFixture;
class DamageModelContent : public TargetFixture {};

// The shipped target templates and the flight range's targets, rings and zone load cleanly and
// are wired: a kill on the range goes all the way to the target messages.
TEST_F(DamageModelContent, ShippedTargetsLoadAndAreWired) {
    engine::LogCapture log;
    for (const char* path : {"Targets/Building", "Targets/Vehicle", "Targets/ShipHull", "Targets/Checkpoint",
                             "Targets/Marker", "Targets/HealthBar", "Targets/ScoreBlip"}) {
        SCOPED_TRACE(path);
        EXPECT_NE(engine::Resources::LoadTemplate(path), nullptr);
    }
    ASSERT_NE(engine::SceneManager::LoadScene("FlightRange"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    mRec.Subscribe();  // the scene load replaced the fixture's objects

    GameObject* ship = GameObject::Find("TargetShip");
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->GetTag(), "NavalTarget");
    auto* taker = ship->GetComponent<DamageTaker>();
    ASSERT_NE(taker, nullptr);
    taker->DoDamagePct(nullptr, 1);
    EXPECT_EQ(mRec.Keys(),
              (std::vector<std::string>{"TRGT_FIRST_HIT", "TRGT_HIT", "TRGT_DEST", "SCRAMBLE_POINTS"}));
    EXPECT_EQ(mRec.sent[0].target, ship);
    EXPECT_TRUE(GameObject::Find("TargetShip/Wreck")->ActiveSelf());

    auto* ring1 = GameObject::Find("RingCourse/Ring1");
    ASSERT_NE(ring1, nullptr);
    EXPECT_EQ(ring1->GetComponent<Checkpoint>()->Mode(), Checkpoint::MODE::CURRENT);
    EXPECT_EQ(GameObject::Find("RingCourse/Ring2")->GetComponent<Checkpoint>()->Mode(),
              Checkpoint::MODE::NORMAL);
    EXPECT_TRUE(GameObject::Find("PlayerZone")->GetComponent<PlayerZoneTrigger>()->mTargetIndicator);
}

}  // namespace
