/*
 * Decides whether a foreign profile text may become the player's record. MergeChecked and
 * ReplaceChecked both go through AdoptChecked, which applies the text to a copy, has Check judge
 * that copy, and moves it over the live profile only after it passes. The small helpers return
 * true on a pass; on a failure they put a sentence into the problem text and return false, so
 * Check ends at the first bad value and AdoptChecked logs that sentence.
 */
#include "game/profile/ProfileCheck.hpp"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/base/Log.hpp"
#include "game/profile/Profile.hpp"

namespace {

// Returns false in every case, so a check can store its reason and leave in one return statement.
bool Fail(std::string& problem, std::string text) {
    problem = std::move(text);
    return false;
}

// Both bounds are inclusive. The parameters are 64 bits wide so that 32-bit values, signed or
// unsigned, arrive without wrapping. An mPctBonus of 1001 gives "mPctBonus is 1001, not within
// 0..1000".
bool InRange(std::string& problem, const char* name, int64_t value, int64_t lo, int64_t hi) {
    if (value >= lo && value <= hi) return true;
    return Fail(problem, std::string(name) + " is " + std::to_string(value) + ", not within " +
                             std::to_string(lo) + ".." + std::to_string(hi));
}

bool Fraction(std::string& problem, const char* name, float value) {
    if (std::isfinite(value) && value >= 0.0f && value <= 1.0f) return true;
    return Fail(problem, std::string(name) + " is " + std::to_string(value) + ", not a fraction 0..1");
}

bool NotNegative(std::string& problem, const char* name, float value) {
    // Positive infinity would satisfy the comparison with zero, so isfinite is what refuses it;
    // NaN fails both tests.
    if (std::isfinite(value) && value >= 0.0f) return true;
    return Fail(problem, std::string(name) + " is " + std::to_string(value) + ", not a finite time");
}

}  // namespace

// The problem text is written only on failure, so a caller should read it only after a false
// result.
bool ProfileCheck::Check(const Profile& p, std::string& problem,
                         const std::function<bool(uint32_t)>& isKnownItem) {
    constexpr int64_t MAX_INT = INT32_MAX;
    // The chain stops at the first failure, which keeps that failure's text in problem. Language
    // and difficulty are checked as numeric intervals, so an enumerator added outside these end
    // values is refused until the bounds here are moved.
    if (!InRange(problem, "mVersion", p.mVersion, 0, MAX_INT) ||
        !InRange(problem, "mSilver", p.mSilver, 0, MAX_INT) ||
        !InRange(problem, "mGold", p.mGold, 0, MAX_INT) ||
        !InRange(problem, "mDrops", p.mDrops, 0, MAX_INT) ||
        !InRange(problem, "mPctBonus", p.mPctBonus, 0, MAX_PCT_BONUS) ||
        !InRange(problem, "mDailyBonuses", p.mDailyBonuses, 0, MAX_DAILY_BONUS) ||
        !InRange(problem, "mLanguage", p.mLanguage, Profile::ENGLISH, Profile::SPANISH) ||
        !InRange(problem, "mDiffMode", p.mDiffMode, Profile::UNDECIDED, Profile::REAL))
        return false;

    // Each value travels with its field name so that the refusal can say which one failed. A new
    // 0..1 setting is checked only once it has a row here.
    const std::pair<const char*, float> fractions[] = {
        {"mMasterVolume", p.mMasterVolume},
        {"mMusicVolume", p.mMusicVolume},
        {"mEffectsVolume", p.mEffectsVolume},
        {"mEngineVolume", p.mEngineVolume},
        {"mUiVolume", p.mUiVolume},
        {"mHudMarginWidth", p.mHudMarginWidth},
        {"mHudMarginHeight", p.mHudMarginHeight},
        {"mTreeDensity", p.mTreeDensity},
        {"mTreeRange", p.mTreeRange},
        {"mTerrainQuality", p.mTerrainQuality},
        {"mAccelXSens", p.mAccelXSens},
        {"mAccelYSens", p.mAccelYSens},
        {"mAccelXDead", p.mAccelXDead},
        {"mAccelYDead", p.mAccelYDead},
        {"mTouchJoystickSensitivity", p.mTouchJoystickSensitivity},
    };
    for (const auto& [name, value] : fractions)
        if (!Fraction(problem, name, value)) return false;
    const std::pair<const char*, float> times[] = {
        {"mTimeInScramble", p.mTimeInScramble},
        {"mTimeInMission", p.mTimeInMission},
        {"mTimeFlown", p.mTimeFlown},
    };
    for (const auto& [name, value] : times)
        if (!NotNegative(problem, name, value)) return false;
    const std::pair<const char*, int32_t> counters[] = {
        {"mMissionsStarted", p.mMissionsStarted},
        {"mMissionsCompleted", p.mMissionsCompleted},
        {"mScrambleMissionsFlown", p.mScrambleMissionsFlown},
        {"mScrambleMissionsStarted", p.mScrambleMissionsStarted},
        {"mSilverEarned", p.mSilverEarned},
    };
    // The counters are held as int32_t, so the upper bound cannot fail and this amounts to
    // refusing negative counts.
    for (const auto& [name, value] : counters)
        if (!InRange(problem, name, value, 0, MAX_INT)) return false;

    // Tested before the loop, so an oversized list is refused without a catalogue lookup per
    // record. Exactly MAX_OWNED_ITEMS records still pass.
    if (p.mOwnedUUID.size() > MAX_OWNED_ITEMS)
        return Fail(problem, std::to_string(p.mOwnedUUID.size()) + " owned items, more than " +
                                 std::to_string(MAX_OWNED_ITEMS));
    for (const Purchaseable& item : p.mOwnedUUID) {
        if (!InRange(problem, "an owned quantity", item.qty, 0, MAX_ITEM_QTY)) return false;
        // An empty std::function throws when called, so it is tested first; without a catalogue
        // the uuid goes unjudged.
        if (isKnownItem && !isKnownItem(item.uuid))
            return Fail(problem, "the owned uuid " + std::to_string(item.uuid) + " names no item");
    }
    if (isKnownItem && !isKnownItem(p.mLastAircraft))
        return Fail(problem, "mLastAircraft " + std::to_string(p.mLastAircraft) + " names no item");
    if (p.mMissionsAircraftStats.size() > MAX_AIRCRAFT_STATS)
        return Fail(problem, std::to_string(p.mMissionsAircraftStats.size()) +
                                 " aircraft statistics records, more than " +
                                 std::to_string(MAX_AIRCRAFT_STATS));
    // A time of zero passes, both as a best time and as a star time.
    for (const ProfileMission& slot : p.mMission) {
        if (!NotNegative(problem, "a best mission time", slot.mBestTime)) return false;
        for (float t : slot.mStarTimes)
            if (!NotNegative(problem, "a star time", t)) return false;
    }
    return true;
}

bool ProfileCheck::MergeChecked(Profile& profile, std::string_view json,
                                const std::function<bool(uint32_t)>& isKnownItem) {
    return AdoptChecked(profile, json, isKnownItem, true);
}

bool ProfileCheck::ReplaceChecked(Profile& profile, std::string_view json,
                                  const std::function<bool(uint32_t)>& isKnownItem) {
    return AdoptChecked(profile, json, isKnownItem, false);
}

// The merge flag only selects which reader applies the text; the copy, the check and the final
// move are the same for both callers.
bool ProfileCheck::AdoptChecked(Profile& profile, std::string_view json,
                                const std::function<bool(uint32_t)>& isKnownItem, bool merge) {
    // Items the player holds already pass: only what the copy brings is judged by the catalogue.
    std::function<bool(uint32_t)> known;
    // The wrapper is built only around a usable catalogue test. Otherwise known stays empty and
    // Check skips its uuid tests, whereas a wrapper around an empty function would throw at the
    // first uuid not already held.
    if (isKnownItem)
        known = [&profile, &isKnownItem](uint32_t uuid) {
            // Asks the live profile, not the copy, so new items cannot vouch for themselves. If
            // the player holds uuid 7 and the text brings 7 and 8, then 7 passes even when the
            // catalogue lacks it, while 8 must be in the catalogue.
            return profile.HasPurchasable(uuid) || uuid == profile.mLastAircraft || isKnownItem(uuid);
        };
    // The reader works on this copy, so a text that fails halfway through leaves the caller's
    // profile untouched.
    Profile merged = profile;
    if (!(merge ? merged.MergeFromJsonStr(json) : merged.FromJsonString(json))) {
        engine::Log::Error("ProfileCheck: the profile copy was refused (unreadable); nothing changed");
        return false;
    }
    std::string problem;
    // The whole resulting record is judged, so an out-of-range value that was already the player's
    // own and survives a merge also causes a refusal.
    if (!Check(merged, problem, known)) {
        engine::Log::Error("ProfileCheck: the profile copy was refused, nothing changed: " + problem);
        return false;
    }
    // The only write to the caller's profile, reached after both the reader and Check have
    // succeeded.
    profile = std::move(merged);
    return true;
}
