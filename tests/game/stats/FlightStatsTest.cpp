// A flight on the shipped range with the shipped fighter: what its guns and bombs spent reaches
// the profile through the mission commit, by the category of each fitted package.
#include <gtest/gtest.h>

#include "engine/core/MessageDispatcher.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "flight/weapons/AircraftWeaponBase.hpp"
#include "flight/weapons/AircraftWeaponSystem.hpp"
#include "flight/weapons/WeaponPackage.hpp"
#include "framework/messages/Messages.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/catalogue/RanksInfoList.hpp"
#include "game/stats/PlayerStat.hpp"
#include "game/stats/StatManager.hpp"
#include "tests/flight/support/TestPilot.hpp"
#include "tests/game/support/ControllerHarness.hpp"

namespace {

using engine::GameObject;

// The fixture adds the statistics and achievement components to the game logic's object and gives
// it a one-mission catalogue. The test then flies by pilot input, and bombs are counted twice: in
// the weapon mounts through Used, and by a listener on the release message. These counts come from
// outside PlayerStat, so comparing them with the profile covers the whole path from trigger to
// commit.
class FlightStatsTest : public MissionTest {
protected:
    void SetUp() override {
        // The base set-up runs first because the lines below already use mLogic.
        MissionTest::SetUp();
        GameObject* go = mLogic->GetGameObject();
        mStat = go->AddComponent<PlayerStat>();
        mAchievements = go->AddComponent<StatManager>();
        ASSERT_NE(RanksInfoList::CreateFromResource("Databases/Ranks"), nullptr);
        mLogic->mRankInfoList = RanksInfoList::Instance();
        // One entry is enough, but the commit needs a current mission: without one it changes
        // nothing in the profile.
        mLogic->mMissionInfoList =
            MissionInfoList::CreateFromJson(R"([{"enabled":true,"uuid":"m0101","type":0,"reg":1,"seq":1}])");
        ASSERT_NE(mLogic->mMissionInfoList, nullptr);
        mLogic->mCurMissionInfo = mLogic->mMissionInfoList->GetItem(0);
        // The count comes from the message and not from PlayerStat, so it can serve as the
        // expected value for the profile.
        engine::MessageDispatcher::Instance().AddListener(MsgBombReleased::gMsg, go, 1,
                                                          [this](const engine::Message&) { ++mBombs; });
    }
    // Rounds fired by the mounts of the fitted packages of a category.
    int Used(AircraftBase* aircraft, int category) {
        int used = 0;
        AircraftWeaponSystem* weapons = aircraft->GetWeaponSystem();
        for (int32_t p = 0; p < weapons->GetNumWeaponPackages(); ++p) {
            const WeaponPackage* package = weapons->GetWeaponPackage(p);
            if (package->GetCategory() != category) continue;
            for (size_t w = 0; w < package->GetNumWeapons(); ++w)
                used += package->GetWeapon(w)->GetAmmoUsed();
        }
        return used;
    }

    PlayerStat* mStat = nullptr;
    StatManager* mAchievements = nullptr;
    int mBombs = 0;  // "BOMB_RELEASED" sent
};

TEST_F(FlightStatsTest, TheGunsAndBombsSpentInAFlightReachTheProfile) {
    using Cat = PurchasablesInfo::CATEGORIES;
    Own({14011000, 15011000});
    Select(harness::WILDCAT);
    mLogic->SpawnAndSetupPlayerAircraft();
    // The conditional turns a failed spawn into a null pointer for the assertion instead of a call
    // through null.
    auto* aircraft =
        mLogic->PlayerAircraft() ? mLogic->PlayerAircraft()->GetComponent<NimboFlightModel>() : nullptr;
    ASSERT_NE(aircraft, nullptr);
    // The counters start from zero after the spawn and before the first shot, so the profile can
    // be compared with the rounds of this flight alone.
    mStat->Reset();
    mAchievements->BeginCheckingForAchievements();
    Frames(5);
    mLogic->EnablePlayerInput(true);

    AircraftInputMultiplexer* mux = mLogic->GetAircraftInputMultiplexer();
    auto* pilot = GameObject::Create("Pilot")->AddComponent<TestPilot>();
    pilot->mMux = mux;
    pilot->mAircraft = aircraft;
    mux->SetThrottle(1);
    // The predicate ends the run early and the 60 only bounds it, so the assertion that follows
    // tells a take-off from a timeout.
    FlyFrames(rt, 60, [&] { return !aircraft->OnGround(); });
    ASSERT_FALSE(aircraft->OnGround()) << "took off";
    pilot->mFly = true;
    // A negative pitch climbs here: the next run waits for the height to pass 120.
    pilot->mPitch = -10;
    FlyFrames(rt, 60, [&] { return aircraft->GetPosition().y > 120; });
    ASSERT_GT(aircraft->GetPosition().y, 120);
    pilot->mPitch = 0;

    // The comma operator fires and then yields false, so the trigger is pulled at each evaluation
    // and the burst lasts the full 0.6.
    FlyFrames(rt, 0.6f, [&] { return mux->FirePrimary(), false; });
    FlyFrames(rt, 0.2f);
    mux->CycleWeapon();
    FlyFrames(rt, 0.1f);
    // This has to be certain before the next trigger pulls, which would otherwise spend rounds of
    // another category.
    ASSERT_EQ(aircraft->GetWeaponSystem()->GetActiveWeaponPackage()->GetCategory(), Cat::BOMBS);
    // Two pulls, a second apart. How many bombs that releases is not assumed; the checks use the
    // counted number.
    for (int i = 0; i < 2; ++i) {
        mux->FirePrimary();
        FlyFrames(rt, 1.0f);
    }
    ASSERT_EQ(aircraft->crashState, AircraftBase::CrashState::NONE);

    // Read after the last shot and before the commit, so nothing can be fired between the two.
    const int bullets = Used(aircraft, Cat::GUNS);
    EXPECT_GT(bullets, 0);
    EXPECT_GT(mBombs, 0);
    // Mounts and messages must agree first, which makes mBombs a sound expected value for the
    // profile below.
    EXPECT_EQ(Used(aircraft, Cat::BOMBS), mBombs);
    mLogic->UpdateStatsToProfile(0, 0);
    const Profile& p = mLogic->GetProfile();
    EXPECT_EQ(p.mBulletsFired, bullets);
    EXPECT_EQ(p.mBombsDropped, mBombs);
    EXPECT_EQ(p.mSupplyDrops, 0);
    EXPECT_EQ(mStat->mRocketsFired, 0);
    EXPECT_EQ(p.mMissionsCompleted, 1);
    // The key is tested first because at() throws when it is absent.
    ASSERT_TRUE(p.mMissionsAircraftStats.count(std::to_string(harness::WILDCAT)));
    EXPECT_EQ(p.mMissionsAircraftStats.at(std::to_string(harness::WILDCAT)).mMissionsCompletedPerAircraft, 1);
    EXPECT_TRUE(p.HasAchievement(0)) << "first mission";
}

}  // namespace
