/*
 * Keeps a flight's counters under two rules: integer sums are clamped by SaturatedSum, and a
 * star's flag and mStarsGathered change together in AwardStar and RevokeStar. Start runs Reset, so
 * a new counter that belongs to one flight needs a line in Reset as well.
 */
#include "game/stats/PlayerStat.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(PlayerStat) {}

void PlayerStat::Start() {
    Reset();
}

void PlayerStat::Reset() {
    mStarsGathered = 0;
    mRank = 0;
    mLeveledUp = false;
    mMissionCompleted = false;
    mSilver = 0;
    mGold = 0;
    mDrops = 0;
    mScramblePoints = 0;
    mMissionStars.fill(false);
    mMissionStarTimes.fill(0);
    mTimeFlown = 0;
    mTimeInMission = 0;
    mBirdsKilled = 0;
    mAirTargetsDestroyed = 0;
    mSeaTargetsDestroyed = 0;
    mLandTargetsDestroyed = 0;
    mPracticeAirTargetsDestroyed = 0;
    mPracticeSeaTargetsDestroyed = 0;
    mPracticeGroundTargetsDestroyed = 0;
    mRingsHit = 0;
    mGroundLandings = 0;
    mCarrierLandings = 0;
    mGroundTakeOffs = 0;
    mCarrierTakeOffs = 0;
    mWaterCrashes = 0;
    mGroundCrashes = 0;
    mStructureCrashes = 0;
    mShotDown = 0;
    mBulletsFired = 0;
    mBombsDropped = 0;
    mSilverEarned = 0;
    mSupplyDrops = 0;
    mItemsSpotted = 0;
    mCommitted = false;
}

bool PlayerStat::HasStar(int id) const {
    // The range tests come first because && stops at the first false, so the array is not indexed
    // with a bad id.
    return id >= 0 && id < NUM_STARS && mMissionStars[static_cast<size_t>(id)];
}

void PlayerStat::AwardStar(int id, float time) {
    // A repeat returns early, which keeps the first time and counts the star once.
    if (id < 0 || id >= NUM_STARS || mMissionStars[static_cast<size_t>(id)]) return;
    mMissionStars[static_cast<size_t>(id)] = true;
    mMissionStarTimes[static_cast<size_t>(id)] = time;
    Add(mStarsGathered, 1);
}

void PlayerStat::RevokeStar(int id) {
    if (!HasStar(id)) return;
    mMissionStars[static_cast<size_t>(id)] = false;
    mStarsGathered -= 1;
}

int32_t PlayerStat::SaturatedSum(int32_t counter, int32_t n) {
    // The sum is formed in 64 bits, where two int32 values cannot overflow: 2147483647 + 1 is
    // 2147483648 there and is clamped back to 2147483647.
    const int64_t sum = static_cast<int64_t>(counter) + n;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
