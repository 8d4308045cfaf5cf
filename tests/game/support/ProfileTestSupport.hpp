/*
 * Supplies raw file access and a densely filled profile for tests that save, load or compare
 * profiles. The file helpers work on exact bytes, so a test can compare or plant file contents
 * without line-end conversion. The filled profile mixes distinct numbers, values at the edge of
 * their types and text that needs escaping, so a field that is dropped, swapped or narrowed shows
 * up as a difference. The helpers share no state, and each call builds its result afresh.
 */
#pragma once
// Helpers of the profile tests: whole-file reads and writes, and a profile with every member away
// from its default.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/profile/Profile.hpp"
#include "tests/engine/support/TempFolder.hpp"

// Copies the whole stream buffer in one go. A file that cannot be opened gives an empty string,
// the same as an empty file, so a test that cares must check for existence itself.
inline std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Replaces earlier content, and the stream is flushed and closed when the function returns, so the
// bytes can be read back at once. The folder must already exist; a failed open is not reported.
inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// Every member away from its default, texts with characters outside ASCII.
inline Profile FilledProfile() {
    Profile p;
    // Mixes two-byte, three-byte and four-byte UTF-8 characters with quotes and a line break,
    // which a text format has to escape.
    p.mName = "Ñandú 飛行 \xF0\x9F\x9B\xA9 \"quoted\"\n";
    p.mVersion = 17;
    p.mUsed = true;
    p.mAppNavigation = {1, 2, 3, 4, 5, 6, 7};
    p.mSilver = 123456;
    p.mGold = -3;
    p.mDrops = 9;
    p.mPctBonus = 25;
    // The last uuid is the largest 32-bit unsigned value, which a signed conversion would turn
    // into -1. The entries also differ in count and flag, including a count of 0.
    p.mOwnedUUID = {{13001000, 1, true}, {27000000, 4, false}, {4294967295u, 0, true}};
    p.mLastBonusDate = "02/28/2026 00:00:00";
    p.mLastSyncDate = "03/01/2026 12:30:00";
    p.mLastAdForGold = "03/01/2026 12:31:07";
    // Above 2147483647, so it survives only if it is kept unsigned.
    p.mLastAircraft = 4000000000u;
    p.mDailyBonuses = 3;
    p.mMission[0].mStars[0] = true;
    p.mMission[7].mStars = {true, false, true, false, true, false, true, false, true, true};
    // Holds values that are exact in binary (1.5, 2.25, 77.125), one that is not (0.1) and one
    // close to the largest float, so both precision and range are exercised.
    p.mMission[7].mStarTimes = {1.5f, 0, 2.25f, 0, 1e-3f, 0, 77.125f, 0, 3.4e38f, 0.1f};
    p.mMission[7].mBestTime = 61.75f;
    p.mMission[299].mBestTime = 0.3f;
    p.mAchievementsEarned[0] = true;
    p.mAchievementsEarned[99] = true;
    p.mMasterVolume = 0.9f;
    p.mMusicVolume = 0.1f;
    p.mEffectsVolume = 0.2f;
    p.mEngineVolume = 0.3f;
    p.mUiVolume = 0.4f;
    // Flipped instead of set, so it differs from the default whichever way the default stands;
    // mHdWater below is treated the same way.
    p.mHDSceneryEnabled = !p.mHDSceneryEnabled;
    p.mHudMarginWidth = 0.05f;
    p.mHudMarginHeight = 0.15f;
    p.mTreeDensity = 0.7f;
    p.mTreeRange = 0.8f;
    p.mTerrainQuality = 0.9f;
    p.mCloudsEnabled = false;
    p.mLimitFrameRate = true;
    p.mCanShowRateUs = false;
    p.mLastRunVersion = "2.1.0";
    p.mLanguage = Profile::GERMAN;
    p.mDiffMode = Profile::REAL;
    p.mHdWater = !p.mHdWater;
    p.mGotFriendReferral = true;
    p.mLastCompletedRegion = 7;
    p.mLastCompletedSeq = 2;
    AircraftStats stats;
    stats.mMinutesFlownPerAircraft = 3600.5f;
    stats.mMissionsStartedPerAircraft = 1;
    stats.mMissionsCompletedPerAircraft = 2;
    stats.mAirTargetsDestroyedPerAircraft = 3;
    stats.mGroundTargetsPerAircraft = 4;
    stats.mShipsDestroyedPerAircraft = 5;
    p.mMissionsAircraftStats["13001000"] = stats;
    // An entry whose statistics are all defaults: the key itself must be kept even though its
    // values say nothing.
    p.mMissionsAircraftStats["13005000"] = AircraftStats{};
    p.mTimeInScramble = 11.5f;
    p.mTimeInMission = 12.5f;
    // The fields take consecutive values from 100 for mMissionsStarted to 124 for
    // mScrambleMissionsStarted. No two are equal, so exchanging two counters cannot go unnoticed.
    int32_t counter = 100;
    for (int32_t* field : {&p.mMissionsStarted,
                           &p.mMissionsCompleted,
                           &p.mAirTargetsDestroyed,
                           &p.mSeaTargetsDestroyed,
                           &p.mGroundTargetsDestroyed,
                           &p.mPracticeAirTargetsDestroyed,
                           &p.mPracticeSeaTargetsDestroyed,
                           &p.mPracticeGroundTargetsDestroyed,
                           &p.mRingsHit,
                           &p.mGroundLandings,
                           &p.mCarrierLandings,
                           &p.mGroundTakeOffs,
                           &p.mCarrierTakeOffs,
                           &p.mWaterCrashes,
                           &p.mGroundCrashes,
                           &p.mStructureCrashes,
                           &p.mShotDown,
                           &p.mBulletsFired,
                           &p.mBombsDropped,
                           &p.mSilverEarned,
                           &p.mSupplyDrops,
                           &p.mItemsSpotted,
                           &p.mBirdsKilled,
                           &p.mScrambleMissionsFlown,
                           &p.mScrambleMissionsStarted})
        *field = counter++;
    p.mTimeFlown = 98765.25f;
    p.mAccelXSens = 0.6f;
    p.mAccelYSens = 0.7f;
    p.mAccelXDead = 0.2f;
    p.mAccelYDead = 0.3f;
    p.mIsUsingJoystick = true;
    p.mJoystickInvertY = false;
    p.mTouchJoystickSensitivity = 0.9f;
    p.mShowRudder = false;
    p.mAutoAim = true;
    p.mAutoGearUp = true;
    p.mHudTiltIndicator = false;
    p.mUseGunsCamera = false;
    return p;
}
