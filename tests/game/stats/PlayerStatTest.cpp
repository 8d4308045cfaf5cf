// The flight statistics: stars count once, a reset clears the flight and keeps what outlives it,
// and counters stop at the int32 range.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "game/stats/PlayerStat.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

// The runtime is declared before the component so that it exists when the object is created and
// outlives the pointer. No frame runs unless a test asks for one, which matters because the
// component's start resets it: the first two tests work on a component that has not started yet,
// and the last one runs that first frame on purpose.
class PlayerStatTest : public FrameworkTest {
protected:
    engine::Runtime rt;
    PlayerStat* s = engine::GameObject::Create("Controller")->AddComponent<PlayerStat>();
};

TEST_F(PlayerStatTest, StarsCountOnceAndRevokingKeepsTheTime) {
    s->AwardStar(2, 12.5f);
    s->AwardStar(2, 40);  // a repeat does nothing
    s->RevokeStar(3);     // not awarded: nothing
    // Only stars 0 to 4 exist. An index on either side is ignored, so it neither raises the count
    // nor writes outside the five-element arrays.
    s->AwardStar(5, 1);   // no such star
    s->AwardStar(-1, 1);
    EXPECT_EQ(s->GetStarsGathered(), 1);
    EXPECT_TRUE(s->HasStar(2));
    EXPECT_FALSE(s->HasStar(5));
    EXPECT_FLOAT_EQ(s->mMissionStarTimes[2], 12.5f);
    // The second revoke finds the star already gone. If it counted again, the number of stars
    // would fall to -1.
    s->RevokeStar(2);
    s->RevokeStar(2);
    EXPECT_EQ(s->GetStarsGathered(), 0);
    EXPECT_FALSE(s->HasStar(2));
    // The time outlives the revoked star, so it says nothing about whether the star is held;
    // HasStar has to be asked for that.
    EXPECT_FLOAT_EQ(s->mMissionStarTimes[2], 12.5f);
    // After a revoke the award counts as a first one again and replaces the old 12.5 with 7.
    s->AwardStar(2, 7);
    EXPECT_FLOAT_EQ(s->mMissionStarTimes[2], 7);
}

TEST_F(PlayerStatTest, ResetClearsTheFlightAndKeepsAmmunitionAndTheScrambleFlag) {
    // Everything the reset is to clear is first given a value other than its cleared one, since a
    // field left at 0 would pass even if the reset forgot it.
    s->AwardStar(0, 3);
    s->AwardStar(4, 9);
    s->mRank = 3;
    s->mLeveledUp = true;
    s->mGotNewScramble = true;
    s->AwardSilver(10);
    s->mGold = 2;
    s->AwardDrops(1);
    s->IncScramblePoints(50);
    s->AddTimeFlown(30);
    s->AddTimeInMission(40);
    s->CompleteMission();
    s->mCommitted = true;
    s->IncAirTargetDestroyed();
    s->IncSeaTargetDestroyed();
    s->IncLandTargetDestroyed();
    s->IncPracticeAirTargetDestroyed();
    s->IncPracticeSeaTargetDestroyed();
    s->IncPracticeGroundTargetDestroyed();
    s->IncRingsHit();
    s->IncGroundLandings();
    s->IncCarrierLandings();
    s->mGroundTakeOffs = 1;
    s->IncCarrierTakeOffs();
    s->IncWaterCrashes();
    s->IncGroundCrashes();
    s->IncStructureCrashes();
    s->IncShotDown();
    s->IncBulletsFired(100);
    s->IncBombsDropped(2);
    s->IncSilverEarned(300);
    s->IncSupplyDrops(1);
    s->IncItemsSpotted();
    s->IncBirdsKilled();
    // These three amounts differ, 4, 1 and 2, so the table below also notices if the surviving
    // counters were mixed up.
    s->IncRocketsFired(4);
    s->IncTorpedoDrops(1);
    s->IncDepthChargeDrops(2);

    s->Reset();
    EXPECT_EQ(s->mStarsGathered, 0);
    // Empty braces give arrays of false and 0, so revoked or stale star times are cleared here as
    // well, which RevokeStar alone does not do.
    EXPECT_EQ(s->mMissionStars, (std::array<bool, 5>{}));
    EXPECT_EQ(s->mMissionStarTimes, (std::array<float, 5>{}));
    // Every counter is cleared but the three ammunition counters of the run.
    const std::pair<int32_t PlayerStat::*, int32_t> counters[] = {
        {&PlayerStat::mRank, 0},
        {&PlayerStat::mSilver, 0},
        {&PlayerStat::mGold, 0},
        {&PlayerStat::mDrops, 0},
        {&PlayerStat::mScramblePoints, 0},
        {&PlayerStat::mAirTargetsDestroyed, 0},
        {&PlayerStat::mSeaTargetsDestroyed, 0},
        {&PlayerStat::mLandTargetsDestroyed, 0},
        {&PlayerStat::mPracticeAirTargetsDestroyed, 0},
        {&PlayerStat::mPracticeSeaTargetsDestroyed, 0},
        {&PlayerStat::mPracticeGroundTargetsDestroyed, 0},
        {&PlayerStat::mRingsHit, 0},
        {&PlayerStat::mGroundLandings, 0},
        {&PlayerStat::mCarrierLandings, 0},
        {&PlayerStat::mGroundTakeOffs, 0},
        {&PlayerStat::mCarrierTakeOffs, 0},
        {&PlayerStat::mWaterCrashes, 0},
        {&PlayerStat::mGroundCrashes, 0},
        {&PlayerStat::mStructureCrashes, 0},
        {&PlayerStat::mShotDown, 0},
        {&PlayerStat::mBulletsFired, 0},
        {&PlayerStat::mBombsDropped, 0},
        {&PlayerStat::mSilverEarned, 0},
        {&PlayerStat::mSupplyDrops, 0},
        {&PlayerStat::mItemsSpotted, 0},
        {&PlayerStat::mBirdsKilled, 0},
        {&PlayerStat::mRocketsFired, 4},
        {&PlayerStat::mTorpedosDropped, 1},
        {&PlayerStat::mDepthChargesDropped, 2}};
    // The table holds pointers to members, so one loop reads them all from the same object. The
    // index goes into the message because such a pointer carries no name to print, and a new
    // counter needs its own row to be covered.
    for (size_t i = 0; i < std::size(counters); ++i)
        EXPECT_EQ(s->*counters[i].first, counters[i].second) << "counter " << i;
    EXPECT_FALSE(s->mLeveledUp);
    EXPECT_FALSE(s->mMissionCompleted);
    EXPECT_FALSE(s->mCommitted);
    // The scramble flag outlives the reset. It is CheckForRankUp that writes it anew, to true or
    // false.
    EXPECT_TRUE(s->mGotNewScramble);
    EXPECT_EQ(s->mTimeFlown, 0);
    EXPECT_EQ(s->mTimeInMission, 0);
}

TEST_F(PlayerStatTest, TheComponentStartsClearedAndCountersStopAtTheRange) {
    // Whatever is counted before the first frame is lost, so code that adds the component has to
    // let it start before it records anything.
    s->IncAirTargetDestroyed();
    rt.Frame(0.02f);  // its start resets it
    EXPECT_EQ(s->mAirTargetsDestroyed, 0);
    // Set only after that frame, because the start would have cleared it. One below the top plus
    // 10 must stop at the top and not wrap to a negative number.
    s->mBulletsFired = std::numeric_limits<int32_t>::max() - 1;
    s->IncBulletsFired(10);
    EXPECT_EQ(s->mBulletsFired, std::numeric_limits<int32_t>::max());
    // The single-step counter is tried exactly at the top, where even adding 1 would overflow.
    s->mShotDown = std::numeric_limits<int32_t>::max();
    s->IncShotDown();
    EXPECT_EQ(s->mShotDown, std::numeric_limits<int32_t>::max());
}

}  // namespace
