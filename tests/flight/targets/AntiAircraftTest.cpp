// Anti-aircraft hazards: the AA gun's intercept lead, arc limits and pause safety; the flak zone's
// rising hit chance on a seeded random source, its target list, and the shipped AAA templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/projectiles/ProjectileBullet.hpp"
#include "flight/targets/AAAGun1.hpp"
#include "flight/targets/FlakZone.hpp"
#include "flight/targets/LightningZone.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/interact/InterActMaterial.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kDt = 0.02f;  // frame length handed to the runtime, seconds

class AntiAircraftTest : public FrameworkTest {
protected:
    AntiAircraftTest() {
        engine::MessageDispatcher::Instance().Clear();
        engine::ObjectPools::Clear();
        engine::Random::InitState(7);
        mClock = GameObject::Create("Clock")->AddComponent<ZennTime>();
    }
    ~AntiAircraftTest() override { ZennTime::ResumeGameTime(); }

    // A gun at the origin facing +z, turning fast, that never starts a burst (fire range 0).
    AAAGun1* MakeGun(float azimuthRange = 360) {
        GameObject* go = GameObject::Create("Gun");
        auto* gun = go->AddComponent<AAAGun1>();
        gun->mTargetTag = "AAATarget";
        gun->mDetectRange = 5000;
        gun->mDetectDelay = 0.5f;
        gun->mFireRange = 0;
        gun->mAzimuthRange = azimuthRange;
        gun->mElevationRange = FloatRange(-10, 89);
        gun->mAziRate = 10000;
        gun->mElvRate = 10000;
        GameObject* turret = GameObject::Create("Turret", go);
        gun->mTurretPivot = turret->GetTransform();
        gun->mGunPivot = GameObject::Create("Barrel", turret)->GetTransform();
        return gun;
    }
    GameObject* MakeTarget(Vector3 pos) {
        GameObject* t = GameObject::Create("Target");
        t->SetTag("AAATarget");
        t->GetTransform()->SetPosition(pos);
        return t;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            mRuntime.Frame(kDt);
    }
    engine::Runtime mRuntime;
    ZennTime* mClock = nullptr;
};

// The lead of a target flying straight at constant speed is the intercept: the target's travel
// until a shell fired now reaches it, so the shell's flight distance equals its speed times that
// time. Targets as fast as the shell or faster get no lead.
TEST_F(AntiAircraftTest, LeadInterceptsTargetAtConstantVelocity) {
    struct Case {
        float speed;       // target speed along +x, m/s
        float expectLead;  // lead length when the target crosses x = 0, metres (0: none)
    };
    const Case cases[] = {{100, 204.12f}, {250, 577.35f}, {500, 0}, {700, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        engine::LogCapture log;  // the gun without a shell template warns
        AAAGun1* gun = MakeGun();
        const Vector3 v(c.speed, 0, 0);
        constexpr int kFrames = 100;  // 2 s: the first search comes within 0.5 s
        const Vector3 start = Vector3(0, 0, 1000) - v * (kFrames * kDt);
        GameObject* target = MakeTarget(start);
        for (int i = 1; i <= kFrames; ++i) {
            target->GetTransform()->SetPosition(start + v * (i * kDt));
            mRuntime.Frame(kDt);
            gun->mProjectileSpeed = 500;
        }
        ASSERT_EQ(gun->mCurTargetGo.Get(), target);
        EXPECT_EQ(gun->mState, AAAGun1::STATE::CHECK_FIRE_RANGE);
        EXPECT_NEAR(gun->mCurTargetVelocity.x, c.speed, 0.05f * c.speed / 100);
        const Vector3 lead = gun->GetLead();
        EXPECT_NEAR(lead.Magnitude(), c.expectLead, 0.5f);
        if (c.expectLead > 0) {
            const Vector3 p = target->GetTransform()->GetPosition();
            const float flight = lead.Magnitude() / c.speed;  // seconds
            EXPECT_NEAR((p + lead).Magnitude(), 500 * flight, 0.5f);
            EXPECT_NEAR(lead.y, 0, 1e-3f);
            EXPECT_NEAR(lead.z, 0, 1e-3f);
        }
        // The turret points at the intercept point (aim point + lead), here level.
        const Vector3 aim = target->GetTransform()->GetPosition() + lead;
        EXPECT_NEAR(gun->mAziCur, std::atan2(aim.x, aim.z) * engine::Mathf::Rad2Deg, 0.2f);
        EXPECT_NEAR(gun->mElvCur, 0, 0.01f);
        engine::DestroyImmediate(gun->GetGameObject());
        engine::DestroyImmediate(target);
    }
}

// A gun with a 90° arc: positions outside the arc fail the range test however close they are,
// and the turret never turns beyond ±45°.
TEST_F(AntiAircraftTest, ArcRejectsTargetsAndLimitsTheTurret) {
    engine::LogCapture log;
    AAAGun1* gun = MakeGun(90);
    gun->mDetectRange = 1000;
    Frames(1);
    struct Case {
        Vector3 pos;               // tested world position
        bool inRange;              // expected result
        AAAGun1::TGT_STATE state;  // expected mTgtState
    };
    const Case cases[] = {
        {{0, 50, 300}, true, AAAGun1::TGT_STATE::IN_RANGE},
        {{290, 0, 300}, true, AAAGun1::TGT_STATE::IN_RANGE},      // 44°
        {{310, 0, 300}, false, AAAGun1::TGT_STATE::BAD_AZIMUTH},  // 46°
        {{0, 0, -20}, false, AAAGun1::TGT_STATE::BAD_AZIMUTH},    // close behind
        {{-200, 900, 10}, false, AAAGun1::TGT_STATE::BAD_AZIMUTH},
        {{0, 0, 1001}, false, AAAGun1::TGT_STATE::TOO_FAR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pos.x << "," << c.pos.y << "," << c.pos.z);
        EXPECT_EQ(gun->PosInDetectRange(c.pos), c.inRange);
        EXPECT_EQ(gun->mTgtState, c.state);
    }

    // A burst, once begun, tracks a target off the arc: the turret stops at the limit.
    GameObject* target = MakeTarget({200, 0, 0});
    gun->SetTarget(target);
    gun->mState = AAAGun1::STATE::FIRING;
    gun->mBurstSize = 100;
    gun->mAiTimer = 100;
    Frames(10);
    EXPECT_FLOAT_EQ(gun->mAziCur, 45);
    EXPECT_NEAR(gun->mTurretPivot->GetLocalRotation().EulerAngles().y, 45, 1e-3f);

    // Checking the fire range, the same target is out of range: dropped, next search in 5 s.
    gun->mState = AAAGun1::STATE::CHECK_FIRE_RANGE;
    Frames(1);
    EXPECT_EQ(gun->mState, AAAGun1::STATE::SEARCHING);
    EXPECT_EQ(gun->mTgtState, AAAGun1::TGT_STATE::BAD_AZIMUTH);
    EXPECT_EQ(gun->mDbgTargetName, "none");
    EXPECT_FLOAT_EQ(gun->mAiTimer, 5);
    Frames(240);  // 4.8 s
    EXPECT_EQ(gun->mState, AAAGun1::STATE::SEARCHING);
    EXPECT_FALSE(gun->mCurTargetGo);
    Frames(20);  // past 5 s: searched, found it, rejected it again and began a new 5 s wait
    EXPECT_EQ(gun->mState, AAAGun1::STATE::SEARCHING);
    EXPECT_GT(gun->mAiTimer, 4.5f);
}

// With the world paused (game delta 0) a moving gun tracking a moving target estimates nothing
// and slews nothing: no division by the zero delta reaches the turret.
TEST_F(AntiAircraftTest, PausedGunStaysFinite) {
    engine::LogCapture log;
    AAAGun1* gun = MakeGun();
    gun->mStatic = false;
    GameObject* target = MakeTarget({100, 300, 800});
    Frames(40);
    gun->mProjectileSpeed = 500;
    ASSERT_EQ(gun->mCurTargetGo.Get(), target);
    const float azi = gun->mAziCur;

    ZennTime::PauseGameTime();
    for (int i = 0; i < 5; ++i) {
        target->GetTransform()->SetPosition({100.0f + 10 * i, 300, 800});
        gun->GetTransform()->SetPosition({0, 0, 1.0f * i});
        mRuntime.Frame(kDt);
        ASSERT_EQ(ZennTime::deltaGameTime, 0);
    }
    EXPECT_TRUE(gun->mCurTargetVelocity.IsFinite());
    EXPECT_TRUE(gun->mVelocity.IsFinite());
    EXPECT_TRUE(gun->GetLead().IsFinite());
    EXPECT_FLOAT_EQ(gun->mAziCur, azi);
    const engine::Quaternion r = gun->mGunPivot->GetRotation();
    EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z) && std::isfinite(r.w));

    ZennTime::ResumeGameTime();
    Frames(3);
    EXPECT_TRUE(gun->mCurTargetVelocity.IsFinite());
    EXPECT_TRUE(std::isfinite(gun->mAziCur));
}

// A burst fires its first shell at once and the rest mFireDelay apart (the overshoot of a frame
// carries over, so the times stay within a frame of the schedule), then cools; a drawn burst of 0
// still fires one shell.
TEST_F(AntiAircraftTest, BurstCadence) {
    constexpr float kStep = 0.03f;  // uneven against the fire delay, seconds
    for (int burst : {3, 0}) {
        SCOPED_TRACE(burst);
        engine::LogCapture log;
        AAAGun1* gun = MakeGun();
        gun->mFireRange = 2000;
        gun->mMinBurst = gun->mMaxBurst = burst;
        gun->mFireDelay = 0.1f;
        gun->mMinPause = gun->mMaxPause = 100;
        GameObject* target = MakeTarget({0, 200, 800});
        std::vector<float> shots;  // seconds after the first shell
        float clock = 0;
        int left = -1000;  // shells left after the previous frame (-1000: no burst yet)
        for (int i = 0; i < 200 && gun->mState != AAAGun1::STATE::COOLING; ++i) {
            mRuntime.Frame(kStep);
            clock += kStep;
            if (gun->mState == AAAGun1::STATE::FIRING || gun->mState == AAAGun1::STATE::COOLING) {
                if (left != -1000 && gun->mBurstSize < left) shots.push_back(clock);
                left = gun->mBurstSize;
            }
        }
        EXPECT_EQ(gun->mState, AAAGun1::STATE::COOLING);
        const size_t expected = static_cast<size_t>(std::max(burst, 1));
        ASSERT_EQ(shots.size(), expected);
        for (size_t k = 0; k < shots.size(); ++k)
            EXPECT_NEAR(shots[k] - shots[0], 0.1f * static_cast<float>(k), kStep) << k;
        engine::DestroyImmediate(gun->GetGameObject());
        engine::DestroyImmediate(target);
    }
}

TEST(FlakZoneBonus, DoublesPerHitUpToSixteen) {
    const std::pair<int, int> cases[] = {{0, 0},  {1, 2},   {2, 4},   {3, 8},     {4, 16},
                                         {5, 16}, {31, 16}, {32, 16}, {1000, 16}, {1 << 30, 16}};
    for (auto [hits, bonus] : cases)
        EXPECT_EQ(FlakZone::HitBonus(hits), bonus) << hits;
}

class FlakZoneTest : public AntiAircraftTest {
protected:
    FlakZoneTest() {
        mZoneGo = GameObject::Create("Flak");
        mZone = mZoneGo->AddComponent<FlakZone>();
        mZone->mTargetTag = "AAATarget";
        mZone->mDamage = FloatRange(1, 3);
        mTarget = MakeTarget({0, 100, 0});
        mTaker = mTarget->AddComponent<DamageTaker>();
        mTaker->mHitPointsBase = mTaker->mHitPoints = mTaker->mHitPointsCur = 1e4f;
        Frames(1);
    }
    GameObject* mZoneGo = nullptr;
    FlakZone* mZone = nullptr;
    GameObject* mTarget = nullptr;
    DamageTaker* mTaker = nullptr;
};

// On a seeded source, a base chance of 10 accepts rolls of at most 10 before the first hit, then
// 12, 14, 18, and 26 from the fourth hit on; each hit deals a damage drawn from the range.
TEST_F(FlakZoneTest, ChanceRisesWithHitsOnSeededSource) {
    mZone->mChance = 10;
    constexpr int kRolls = 300;
    constexpr uint64_t kSeed = 1234;
    const int threshold[] = {10, 12, 14, 18, 26};

    // The expected outcome, drawn from the same seeded source: a roll, then a damage on a hit.
    engine::Random::InitState(kSeed);
    std::vector<int> expectHits;
    float expectDamage = 0;
    int hits = 0;
    for (int i = 0; i < kRolls; ++i) {
        const int roll = static_cast<int>(engine::Random::Range(0.0f, 1.0f) * 99) + 1;
        if (roll <= threshold[std::min(hits, 4)]) {
            ++hits;
            expectDamage += engine::Random::Range(1.0f, 3.0f);
        }
        expectHits.push_back(hits);
    }
    ASSERT_GE(hits, 6);  // the seed reaches the capped chance

    engine::Random::InitState(kSeed);
    const float before = mTaker->GetCurHitPoints();
    for (int i = 0; i < kRolls; ++i) {
        mZone->CalculateDamage(mTarget);
        ASSERT_EQ(mZone->mHits, expectHits[static_cast<size_t>(i)]) << "roll " << i;
    }
    EXPECT_NEAR(before - mTaker->GetCurHitPoints(), expectDamage, 0.05f);
}

TEST_F(FlakZoneTest, CertainAndImpossibleChances) {
    mZone->mChance = 100;
    for (int i = 0; i < 50; ++i)
        mZone->CalculateDamage(mTarget);
    EXPECT_EQ(mZone->mHits, 50);

    mZone->mHits = 0;
    mZone->mChance = 0;  // a roll is never below 1
    for (int i = 0; i < 50; ++i)
        mZone->CalculateDamage(mTarget);
    EXPECT_EQ(mZone->mHits, 0);

    // An object without a taker is rolled against but scores nothing.
    mZone->mChance = 100;
    mZone->CalculateDamage(MakeTarget({0, 0, 0}));
    EXPECT_EQ(mZone->mHits, 0);
}

// Entering tagged colliders list their object once per collider; leaving removes one entry; the
// damage routine rolls every entry each period of game time and stops when the zone is disabled.
TEST_F(FlakZoneTest, TargetListAndDamageRoutine) {
    engine::LogCapture log;
    mZone->mChance = 100;
    mZone->mPeriod = 0.5f;
    auto* a = mTarget->AddComponent<engine::SphereCollider>();
    auto* b = mTarget->AddComponent<engine::SphereCollider>();
    GameObject* other = GameObject::Create("Bystander");
    auto* untagged = other->AddComponent<engine::SphereCollider>();
    mZone->OnTriggerEnter(a);
    mZone->OnTriggerEnter(b);
    mZone->OnTriggerEnter(untagged);
    ASSERT_EQ(mZone->mTargets.size(), 2u);
    EXPECT_TRUE(log.Contains("Flak: Target detected: Target!\n"));

    Frames(26);  // 0.52 s: one period, two entries
    EXPECT_EQ(mZone->mHits, 2);
    mZone->OnTriggerExit(b);
    EXPECT_EQ(mZone->mTargets.size(), 1u);
    EXPECT_TRUE(log.Contains("Flak: Target left zone: Target!\n"));
    Frames(25);
    EXPECT_EQ(mZone->mHits, 3);

    mZone->SetEnabled(false);
    Frames(50);
    EXPECT_EQ(mZone->mHits, 3);
    EXPECT_EQ(mZone->mTargets.size(), 1u);  // the list stays while disabled
}

// The shipped templates load without a report; the flak zone's own material ignores triggers.
TEST_F(AntiAircraftTest, ShippedTemplatesLoad) {
    engine::LogCapture log;
    GameObject* gunT = engine::Resources::LoadTemplate("AAA/AAAGun");
    GameObject* flakT = engine::Resources::LoadTemplate("AAA/FlakZone");
    GameObject* lightT = engine::Resources::LoadTemplate("AAA/LightningZone");
    ASSERT_TRUE(gunT && flakT && lightT);
    EXPECT_TRUE(engine::Resources::LoadTemplate("AAA/FlakBurst"));
    EXPECT_TRUE(engine::Resources::LoadTemplate("AAA/LightningFlash"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    const AAAGun1* gun = gunT->GetComponent<AAAGun1>();
    ASSERT_TRUE(gun);
    EXPECT_TRUE(gun->mBulletPrefab && gun->mTurretPivot && gun->mGunPivot && gun->mMuzzleAttach &&
                gun->mMuzzleFlash);
    const auto* mat = flakT->GetComponent<Zenn::InterActMaterial>();
    ASSERT_TRUE(mat);
    EXPECT_FALSE(mat->mDetectTrigger);
    const FlakZone* flak = flakT->GetComponent<FlakZone>();
    ASSERT_TRUE(flak);
    ASSERT_EQ(flak->mEffectPrefab.size(), 1u);
    EXPECT_TRUE(flak->mEffectPrefab[0]);
    ASSERT_TRUE(lightT->GetComponent<LightningZone>());
    EXPECT_TRUE(lightT->GetComponent<LightningZone>()->mEffectPrefab[0]);
}

}  // namespace
