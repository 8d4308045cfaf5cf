#pragma once
// PlayerStat: the deeds of the current flight, one component on the controller object. Mission
// scripts, the mission framework and the HUD count into it; the mission commit
// (GameLogic::UpdateStatsToProfile) moves it into the profile, and the statistics manager reads it
// for the achievements earned during a flight. It is reset when it starts and when each mission is
// prepared; the commit does not reset it.
//
// Every adder saturates at the int32 range instead of overflowing.
#include <array>
#include <cstdint>

#include "engine/core/Component.hpp"

class PlayerStat : public engine::Component {
public:
    static constexpr int NUM_STARS = 5;  // star flags of a flight

    int32_t mStarsGathered = 0;                        // stars earned in this flight
    std::array<bool, NUM_STARS> mMissionStars{};       // star flags by star index
    std::array<float, NUM_STARS> mMissionStarTimes{};  // mission time (s) at which each star was earned
    int32_t mRank = 0;                                 // cleared by Reset; not read
    bool mLeveledUp = false;                           // the commit will cross a rank
    int32_t mSilver = 0;                               // silver won during the flight
    int32_t mGold = 0;                                 // gold won during the flight
    int32_t mDrops = 0;                                // supply-drop tokens won during the flight
    int32_t mScramblePoints = 0;                       // points gathered in a scramble flight
    bool mGotNewScramble = false;  // the commit reaches the star requirement of an unowned scramble
    float mTimeFlown = 0;          // seconds of flying
    float mTimeInMission = 0;      // seconds of mission time
    bool mMissionCompleted = false;
    // Flight counters, cleared by Reset.
    int32_t mAirTargetsDestroyed = 0;
    int32_t mSeaTargetsDestroyed = 0;
    int32_t mLandTargetsDestroyed = 0;
    int32_t mPracticeAirTargetsDestroyed = 0;
    int32_t mPracticeSeaTargetsDestroyed = 0;
    int32_t mPracticeGroundTargetsDestroyed = 0;
    int32_t mRingsHit = 0;
    int32_t mGroundLandings = 0;
    int32_t mCarrierLandings = 0;
    int32_t mGroundTakeOffs = 0;
    int32_t mCarrierTakeOffs = 0;
    int32_t mWaterCrashes = 0;
    int32_t mGroundCrashes = 0;
    int32_t mStructureCrashes = 0;
    int32_t mShotDown = 0;
    int32_t mBulletsFired = 0;
    int32_t mBombsDropped = 0;
    int32_t mSilverEarned = 0;
    int32_t mSupplyDrops = 0;
    int32_t mItemsSpotted = 0;
    // Ammunition counters that Reset leaves: they grow across the flights of one run, unsaved.
    int32_t mRocketsFired = 0;
    int32_t mTorpedosDropped = 0;
    int32_t mDepthChargesDropped = 0;
    int32_t mBirdsKilled = 0;  // birds hit in the flight
    // Set by the commit once this flight's counters are in the profile, cleared by Reset: from then
    // on the achievement checks count the flight through the profile only.
    bool mCommitted = false;

    // Clears the flight: stars, times, currencies won, scramble points, rank flags, completion and
    // every flight counter. Leaves mGotNewScramble and the three ammunition counters.
    void Reset();

    bool HasStar(int id) const;
    // Sets star id with its time and counts it; a repeat or an index outside 0..4 does nothing.
    void AwardStar(int id, float time);
    // Clears a set star and uncounts it (its time stays); otherwise nothing.
    void RevokeStar(int id);
    int32_t GetStarsGathered() const { return mStarsGathered; }

    void AwardSilver(int32_t n) { Add(mSilver, n); }
    void AwardDrops(int32_t n) { Add(mDrops, n); }
    void AddTimeFlown(float seconds) { mTimeFlown += seconds; }
    void AddTimeInMission(float seconds) { mTimeInMission += seconds; }
    void IncSilverEarned(int32_t n) { Add(mSilverEarned, n); }
    void IncScramblePoints(int32_t n) { Add(mScramblePoints, n); }
    void SetScramblePoints(int32_t n) { mScramblePoints = n; }
    void SetBirdsKilled(int32_t n) { mBirdsKilled = n; }
    void IncBulletsFired(int32_t n) { Add(mBulletsFired, n); }
    void IncBombsDropped(int32_t n) { Add(mBombsDropped, n); }
    void IncTorpedoDrops(int32_t n) { Add(mTorpedosDropped, n); }
    void IncDepthChargeDrops(int32_t n) { Add(mDepthChargesDropped, n); }
    void IncRocketsFired(int32_t n) { Add(mRocketsFired, n); }
    void IncSupplyDrops(int32_t n) { Add(mSupplyDrops, n); }
    void IncAirTargetDestroyed() { Add(mAirTargetsDestroyed, 1); }
    void IncSeaTargetDestroyed() { Add(mSeaTargetsDestroyed, 1); }
    void IncLandTargetDestroyed() { Add(mLandTargetsDestroyed, 1); }
    void IncPracticeAirTargetDestroyed() { Add(mPracticeAirTargetsDestroyed, 1); }
    void IncPracticeSeaTargetDestroyed() { Add(mPracticeSeaTargetsDestroyed, 1); }
    void IncPracticeGroundTargetDestroyed() { Add(mPracticeGroundTargetsDestroyed, 1); }
    void IncRingsHit() { Add(mRingsHit, 1); }
    void IncGroundLandings() { Add(mGroundLandings, 1); }
    void IncCarrierLandings() { Add(mCarrierLandings, 1); }
    void IncCarrierTakeOffs() { Add(mCarrierTakeOffs, 1); }
    void IncWaterCrashes() { Add(mWaterCrashes, 1); }
    void IncGroundCrashes() { Add(mGroundCrashes, 1); }
    void IncStructureCrashes() { Add(mStructureCrashes, 1); }
    void IncShotDown() { Add(mShotDown, 1); }
    void IncItemsSpotted() { Add(mItemsSpotted, 1); }
    void IncBirdsKilled() { Add(mBirdsKilled, 1); }
    void CompleteMission() { mMissionCompleted = true; }

    // counter + n, held within the int32 range.
    static int32_t SaturatedSum(int32_t counter, int32_t n);

protected:
    void Start() override;

private:
    static void Add(int32_t& counter, int32_t n) { counter = SaturatedSum(counter, n); }
};
