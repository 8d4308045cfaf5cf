// The shipped player aircraft on the shipped range, as missions use them: the range's rings, zone
// and flak see it (its tag is on the root, its colliders on untagged parts), one blast hits it
// once, its stores go into the range's one sea and run or sink by that surface, a bomb fuses on
// the ground under it, and bad upgrade data cannot make it immune.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/aircraft/AircraftStateSnapshot.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "flight/damage/DamageDoer.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/projectiles/ProjectileBomb.hpp"
#include "flight/projectiles/ProjectileDepthCharge.hpp"
#include "flight/projectiles/ProjectileTorpedo.hpp"
#include "flight/targets/FlakZone.hpp"
#include "flight/targets/LightningZone.hpp"
#include "flight/weapons/AircraftWeaponSystem.hpp"
#include "flight/weapons/WeaponPackage.hpp"
#include "framework/messages/Messages.hpp"
#include "tests/flight/support/TargetTestSupport.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

constexpr float kSea = -1;  // the range's sea surface, m

class RangeMission : public FrameworkTest {
protected:
    void SetUp() override {
        engine::Random::InitState(3);
        ASSERT_NE(engine::SceneManager::LoadScene("FlightRange"), nullptr);
        EXPECT_TRUE(engine::SceneManager::LastReport().reports.empty());
        mRec.Subscribe();
        engine::MessageDispatcher::Instance().AddListener(
            MsgTorpedoReleased::gMsg, Listeners(), 1, [this](const engine::Message& m) {
                mTorpedo = dynamic_cast<ProjectileTorpedo*>(m.As<MsgTorpedoReleased>()->mTorpedo.Get());
            });
        engine::MessageDispatcher::Instance().AddListener(
            MsgDepthChargeReleased::gMsg, Listeners(), 1, [this](const engine::Message& m) {
                mCharge =
                    dynamic_cast<ProjectileDepthCharge*>(m.As<MsgDepthChargeReleased>()->mDepthCharge.Get());
            });
        engine::MessageDispatcher::Instance().AddListener(
            MsgBombDestroyed::gMsg, Listeners(), 1, [this](const engine::Message& m) {
                if (const engine::Component* b = m.As<MsgBombDestroyed>()->mBomb.Get())
                    mBombBlasts.push_back(b->GetTransform()->GetPosition());
            });
    }
    GameObject* Listeners() {
        if (!mHolder) mHolder = GameObject::Create("Listeners");
        return mHolder;
    }

    // The shipped player aircraft placed in flight: position, heading (degrees), speed along the
    // nose (m/s).
    void Spawn(Vector3 position, float heading, float speed) {
        engine::LogCapture log;
        GameObject* tmpl = engine::Resources::LoadTemplate("Aircraft/PlayerAircraft");
        ASSERT_NE(tmpl, nullptr);
        AircraftStateSnapshot s;
        s.mPosition = position;
        s.mRotation = Quaternion::Euler(0, heading, 0);
        s.mVelocity = s.mRotation * Vector3(0, 0, speed);
        s.mThrottle = 0.8f;
        mPlayer = engine::Instantiate(tmpl, s.mPosition, s.mRotation);
        mAircraft = mPlayer->GetComponent<NimboFlightModel>();
        ASSERT_NE(mAircraft, nullptr);
        mAircraft->SetStateSnapshot(s, false, false);
        mAircraft->EnablePhysics();
        mRb = mPlayer->GetComponent<engine::Rigidbody>();
        mTaker = mPlayer->GetComponent<DamageTaker>();
        ASSERT_TRUE(mRb && mTaker);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }
    // Holds the aircraft where it is, out of the way of what it dropped.
    void Park(Vector3 at) {
        mRb->SetIsKinematic(true);
        mRb->SetVelocity(Vector3::zero());
        mPlayer->GetTransform()->SetPosition(at);
    }
    // Makes the aircraft's own loadout of that name its current weapon package.
    void Select(const char* loadout) {
        auto* weapons = mPlayer->GetComponent<AircraftWeaponSystem>();
        const engine::Transform* child = mPlayer->GetTransform()->Find(loadout);
        ASSERT_NE(child, nullptr) << loadout;
        for (int32_t i = 0; i < weapons->GetNumWeaponPackages(); ++i) {
            if (weapons->GetWeaponPackage(i)->GetGameObject() == child->GetGameObject())
                weapons->mCurWeaponIndex = i;
        }
        ASSERT_EQ(weapons->GetActiveWeaponPackage()->GetGameObject(), child->GetGameObject());
        Frames(1);
    }
    // One press of the fire button.
    void Fire() {
        mAircraft->inputState->primaryFireRequest = true;
        Frames(1);
        mAircraft->inputState->primaryFireRequest = false;
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            mRuntime.Frame(0.02f);
    }
    // Frames until the condition holds or the seconds are up; the seconds run.
    float Until(float seconds, const std::function<bool()>& done) {
        float t = 0;
        for (; t < seconds && !done(); t += 0.02f)
            mRuntime.Frame(0.02f);
        return t;
    }
    int Count(std::string_view key) const {
        int n = 0;
        for (const auto& s : mRec.sent)
            n += s.key == key;
        return n;
    }

    engine::Runtime mRuntime;
    targettest::Recorder mRec;
    GameObject* mHolder = nullptr;
    GameObject* mPlayer = nullptr;
    NimboFlightModel* mAircraft = nullptr;
    engine::Rigidbody* mRb = nullptr;
    DamageTaker* mTaker = nullptr;
    engine::Ref<ProjectileTorpedo> mTorpedo;     // the last torpedo released
    engine::Ref<ProjectileDepthCharge> mCharge;  // the last depth charge released
    std::vector<Vector3> mBombBlasts;            // where bombs went off
};

// ---- the player seen by rings, zones and flak ----

TEST_F(RangeMission, FlyingThroughTheCurrentRingHitsItOnce) {
    const Vector3 ring = GameObject::Find("RingCourse/Ring1")->GetTransform()->GetPosition();
    Spawn(ring + Vector3(0, 0, -40), 0, 60);
    Until(2, [&] { return mPlayer->GetTransform()->GetPosition().z > ring.z + 20; });
    ASSERT_EQ(Count("PLYR_HIT_CKPT"), 1) << "two colliders, one pass";
    const auto& hit = *std::find_if(mRec.sent.begin(), mRec.sent.end(),
                                    [](const targettest::Sent& s) { return s.key == "PLYR_HIT_CKPT"; });
    EXPECT_EQ(hit.target, mPlayer);
    EXPECT_EQ(hit.owner, GameObject::Find("RingCourse/Ring1"));
}

TEST_F(RangeMission, PlayerZoneSeesTheAircraftEnterStopAndLeaveOnce) {
    Spawn({-400, 300, -600}, 0, 0);
    Park({-400, 5, -600});  // standing in the zone
    Frames(10);
    EXPECT_EQ(Count("PLYR_ENTR_ZONE"), 1);
    // From the step after the entry, one report a physics step (not one per collider).
    EXPECT_EQ(Count("PLYR_STOP_ZONE"), 9);
    EXPECT_EQ(mRec.sent.front().target, mPlayer);
    mPlayer->GetTransform()->SetPosition({-400, 5, -400});
    Frames(2);
    EXPECT_EQ(Count("PLYR_EXIT_ZONE"), 1);
}

TEST_F(RangeMission, FlakAndLightningSeeTheAircraftAndCertainFlakHitsOncePerPeriod) {
    auto* flak = GameObject::Find("FlakZone")->GetComponent<FlakZone>();
    flak->mChance = 100;
    Spawn({-2500, 600, -2500}, 0, 0);
    Park({-2500, 600, -2500});
    const float total = mTaker->GetTotalHitPoints();
    Frames(55);  // 1.1 s: one period of rolls, one per collider of the aircraft inside
    EXPECT_GT(flak->mHits, 0);
    // The rolls of one period come in one frame: the taker takes one of them.
    const float damage = total - mTaker->GetCurHitPoints();
    EXPECT_GE(damage, flak->mDamage.min - mTaker->Armor()) << "the flak finds the aircraft's taker";
    EXPECT_LE(damage, flak->mDamage.max - mTaker->Armor());

    // The range's lightning zone lists the aircraft by the same tag on its root.
    auto* lightning = GameObject::Find("LightningZone")->GetComponent<LightningZone>();
    mPlayer->GetTransform()->SetPosition(GameObject::Find("LightningZone")->GetTransform()->GetPosition());
    Frames(2);
    ASSERT_FALSE(lightning->mTargets.empty());
    EXPECT_EQ(lightning->mTargets.front().Get(), mPlayer);
    EXPECT_TRUE(flak->mTargets.empty()) << "gone from the flak zone it left";
}

// ---- one blast, one hit ----

TEST_F(RangeMission, OneBombBlastHitsTheAircraftOnce) {
    Spawn({0, 300, 0}, 0, 0);
    Park({0, 300, 0});
    int reports = 0;
    engine::MessageDispatcher::Instance().AddListener(MsgPlayerDamaged::gMsg, Listeners(), 2,
                                                      [&](const engine::Message&) { ++reports; });
    const float total = mTaker->GetTotalHitPoints();
    GameObject* blast = engine::Resources::LoadTemplate("Projectiles/BlastBomb");
    ASSERT_NE(blast, nullptr);
    const float blastHP = blast->GetComponent<DamageDoer>()->mImpactHP;
    engine::Instantiate(blast, {0, 300, 2}, Quaternion::identity());
    Frames(4);
    EXPECT_EQ(reports, 1);
    EXPECT_FLOAT_EQ(mTaker->GetCurHitPoints(), total - (blastHP - mTaker->Armor()));
    EXPECT_EQ(mAircraft->crashState, AircraftBase::CrashState::NONE);
}

// ---- stores on the sea ----

// Dropped from the torpedo mount at 8 m or 25 m: into the water (never lying on it), run at the
// running depth under the range's surface.
TEST_F(RangeMission, TorpedoesRunAtTheirDepthUnderTheSea) {
    for (float height : {8.0f, 25.0f}) {
        SCOPED_TRACE(height);
        Spawn({-800, height, 4000}, 0, 50);
        Select("TorpedoLoadout");
        Fire();
        ASSERT_TRUE(mTorpedo);
        Park({-800, 600, 3000});
        Until(6, [&] { return !mTorpedo || mTorpedo->mIsUnderwater; });
        ASSERT_TRUE(mTorpedo);
        ASSERT_TRUE(mTorpedo->mIsUnderwater) << "went into the sea";
        EXPECT_NEAR(mTorpedo->mSeaLevel, kSea, 0.01f);
        Until(12, [] { return false; });
        ASSERT_TRUE(mTorpedo);
        EXPECT_NEAR(mTorpedo->GetTransform()->GetPosition().y, kSea - ProjectileTorpedo::RUNNINGDEPTH, 0.1f);
        EXPECT_NEAR(mTorpedo->mCurSpeed, ProjectileTorpedo::RUNNINGSPEED, 0.5f);
        engine::DestroyImmediate(mTorpedo->GetGameObject());
        engine::DestroyImmediate(mPlayer);
    }
}

TEST_F(RangeMission, TorpedoRunsIntoTheCruisingShip) {
    GameObject* ship = GameObject::Find("CruisingShip");
    auto* shipTaker = ship->GetComponent<DamageTaker>();
    const Vector3 at = ship->GetTransform()->GetPosition();
    // Head-on, 500 m ahead of the ship as it cruises east.
    Spawn(at + Vector3(500, 9, 0), -90, 50);
    Select("TorpedoLoadout");
    Fire();
    ASSERT_TRUE(mTorpedo);
    Park(at + Vector3(500, 600, 0));
    Until(20, [&] { return !mTorpedo; });
    EXPECT_FALSE(mTorpedo) << "the torpedo went off";
    Frames(3);
    EXPECT_LT(shipTaker->GetCurHitPoints(), shipTaker->GetTotalHitPoints()) << "and hurt the ship";
}

TEST_F(RangeMission, DepthChargeGoesOffItsFuseDepthUnderTheSea) {
    Spawn({-800, 25, 4000}, 0, 50);
    Select("DepthChargeLoadout");
    Fire();
    ASSERT_TRUE(mCharge);
    Park({-800, 600, 3000});
    const float fuseDepth = mCharge->mFuseDepth;
    float lowest = 0;
    Until(30, [&] {
        if (!mCharge) return true;
        lowest = mCharge->GetTransform()->GetPosition().y;
        return false;
    });
    EXPECT_FALSE(mCharge);
    EXPECT_NEAR(lowest, kSea - fuseDepth, 0.1f);
}

// ---- the bomb's aim ----

// An old prediction over a hill must not set the fuse height of a bomb released over flat ground.
TEST_F(RangeMission, BombReleasedOverFlatGroundGoesOffOnTheGround) {
    Spawn({1500, 300, -2000}, 0, 60);
    Select("BombLoadout");
    mAircraft->mImpactPos = Vector3(1500, 150, -1000);  // a hill seen long ago
    mAircraft->mImpactFrame = 0;
    Fire();
    Park({1500, 900, -2000});
    Until(15, [&] { return !mBombBlasts.empty(); });
    ASSERT_FALSE(mBombBlasts.empty());
    EXPECT_LT(mBombBlasts.front().y, 3) << "on the ground, not in mid-air";
}

// ---- bad data ----

TEST_F(RangeMission, NegativeArmourUpgradeIsRefusedAndHitsStillCount) {
    Spawn({0, 300, 0}, 0, 0);
    Park({0, 300, 0});
    const float total = mTaker->GetTotalHitPoints();
    engine::LogCapture log;
    mAircraft->SetArmorData(-1000);
    EXPECT_TRUE(log.Contains("refused armour"));
    EXPECT_FLOAT_EQ(mTaker->GetTotalHitPoints(), total);
    mAircraft->DoDamage(50);
    EXPECT_FLOAT_EQ(mTaker->GetCurHitPoints(), total - (50 - mTaker->Armor()));
}

}  // namespace
