// The controller's flight statistics duty: the mission commit, the rank questions of the screens,
// star silver and the failed-mission report.
#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>

#include "engine/base/Log.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/weapons/AircraftWeaponBase.hpp"
#include "flight/weapons/AircraftWeaponSystem.hpp"
#include "flight/weapons/WeaponPackage.hpp"
#include "framework/messages/Messages.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/AircraftInfoList.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/catalogue/PurchasablesInfo.hpp"
#include "game/catalogue/RanksInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/GameServices.hpp"
#include "game/stats/PlayerStat.hpp"
#include "game/stats/StatManager.hpp"

using engine::Log;

namespace {

// counter += n, held within the int32 range.
void Add(int32_t& counter, int32_t n) {
    // Near the limit the counter stops and doesn't wrap: 2147483640 plus 10 gives 2147483647.
    counter = PlayerStat::SaturatedSum(counter, n);
}

// The flight's ammunition used, by the category of each weapon package of the aircraft.
void CountAmmunitionUsed(AircraftBase* aircraft, PlayerStat& stat) {
    // A missing aircraft and an aircraft without a weapon system are treated alike: a warning, no
    // counts, and the commit goes on.
    AircraftWeaponSystem* weapons = aircraft ? aircraft->GetWeaponSystem() : nullptr;
    if (!weapons) {
        Log::Warning("GameLogic: no player aircraft weapons; the commit counts no ammunition used");
        return;
    }
    using Cat = PurchasablesInfo::CATEGORIES;
    for (int32_t p = 0; p < weapons->GetNumWeaponPackages(); ++p) {
        const WeaponPackage* package = weapons->GetWeaponPackage(p);
        if (!package) continue;
        for (size_t w = 0; w < package->GetNumWeapons(); ++w) {
            const AircraftWeaponBase* weapon = package->GetWeapon(w);
            if (!weapon) continue;
            const int32_t used = weapon->GetAmmoUsed();
            // The category belongs to the package, so all weapons in it add to the same counter: a
            // gun package whose two weapons used 120 and 80 rounds adds 200 bullets.
            switch (package->GetCategory()) {
                case Cat::GUNS:
                    stat.IncBulletsFired(used);
                    break;
                case Cat::BOMBS:
                    stat.IncBombsDropped(used);
                    break;
                case Cat::DROPS:
                    stat.IncSupplyDrops(used);
                    break;
                case Cat::ROCKETS:
                    stat.IncRocketsFired(used);
                    break;
                case Cat::TORPEDOS:
                    stat.IncTorpedoDrops(used);
                    break;
                case Cat::DEPTHCHARGES:
                    stat.IncDepthChargeDrops(used);
                    break;
                // Other categories, such as the camera, use no ammunition that the statistics
                // count.
                default:
                    break;
            }
        }
    }
}

// The profile's lifetime counters += the flight's of the same name.
void AddFlightCounters(Profile& p, const PlayerStat& s) {
    // Flight time is added directly; the integer counters below go through Add and stop at the
    // int32 limit.
    p.mTimeFlown += s.mTimeFlown;
    Add(p.mAirTargetsDestroyed, s.mAirTargetsDestroyed);
    Add(p.mSeaTargetsDestroyed, s.mSeaTargetsDestroyed);
    // The two records use different names here: the flight's land targets are the profile's ground
    // targets.
    Add(p.mGroundTargetsDestroyed, s.mLandTargetsDestroyed);
    Add(p.mPracticeAirTargetsDestroyed, s.mPracticeAirTargetsDestroyed);
    Add(p.mPracticeSeaTargetsDestroyed, s.mPracticeSeaTargetsDestroyed);
    Add(p.mPracticeGroundTargetsDestroyed, s.mPracticeGroundTargetsDestroyed);
    Add(p.mRingsHit, s.mRingsHit);
    Add(p.mGroundLandings, s.mGroundLandings);
    Add(p.mCarrierLandings, s.mCarrierLandings);
    Add(p.mGroundTakeOffs, s.mGroundTakeOffs);
    Add(p.mCarrierTakeOffs, s.mCarrierTakeOffs);
    Add(p.mWaterCrashes, s.mWaterCrashes);
    Add(p.mGroundCrashes, s.mGroundCrashes);
    Add(p.mStructureCrashes, s.mStructureCrashes);
    Add(p.mShotDown, s.mShotDown);
    Add(p.mBulletsFired, s.mBulletsFired);
    Add(p.mBombsDropped, s.mBombsDropped);
    Add(p.mSupplyDrops, s.mSupplyDrops);
    Add(p.mItemsSpotted, s.mItemsSpotted);
    Add(p.mBirdsKilled, s.mBirdsKilled);
}

// The services take each star as a number, 1 for earned in this flight and 0 for not.
int32_t Flag(const PlayerStat& s, int star) {
    return s.HasStar(star) ? 1 : 0;
}

}  // namespace

// Looks for the component on first use and again as long as the held reference is empty, so a
// caller that runs before Start has filled mStat still gets it. Null is possible, and the callers
// here check for it.
PlayerStat* GameLogic::GetPlayerStat() {
    if (PlayerStat* held = mStat.Get()) return held;
    PlayerStat* found = GetComponent<PlayerStat>();
    mStat = found;
    return found;
}

RanksInfoList* GameLogic::Ranks() const {
    // The list held by the controller comes first, which after Start is the one it loaded; the
    // shared instance serves when none is held. The result may be null.
    return mRankInfoList ? mRankInfoList : RanksInfoList::Instance();
}

MissionInfoList* GameLogic::Missions() const {
    return mMissionInfoList ? mMissionInfoList : MissionInfoList::Instance();
}

// Commits a completed flight: stars and rewards, ammunition, aircraft and lifetime counters go to
// the profile, then it is saved, reported and announced. CheckForRankUp must run before this,
// since it sets mLeveledUp and compares with the star total from before the award. Each call adds
// the amounts again, so one flight calls for one commit.
void GameLogic::UpdateStatsToProfile(int32_t totSilver, int32_t totGold) {
    PlayerStat* stat = GetPlayerStat();
    const MissionInfo* mission = mCurMissionInfo;
    // Both are checked before anything is written, so a failed check leaves the profile untouched.
    if (!stat || !mission) {
        Log::Error(
            "GameLogic: the mission commit needs flight statistics and a current mission; nothing committed");
        return;
    }
    Profile& profile = *mProfile;
    const int32_t region = mission->mRegion;
    const int32_t seq = mission->mSeq;

    // This is the silver of the flight alone. A rank award further down goes to the profile, not
    // into this value or the silver total sent to the services.
    stat->mSilverEarned = totSilver;
    // Counts the stars marked in this flight without asking the profile, so a star already held
    // from an earlier flight counts too.
    const int32_t numStars =
        static_cast<int32_t>(std::count(stat->mMissionStars.begin(), stat->mMissionStars.end(), true));

    // Must come before the rank lookup below, which reads the star total with the new stars in it.
    profile.AwardStars(region, seq, stat->mMissionStars, stat->mMissionStarTimes);
    profile.SetTimeInMission(region, seq, stat->mTimeInMission);

    profile.IncSilver(totSilver);
    profile.IncGold(totGold);
    profile.IncDrops(stat->mDrops);
    profile.mPctBonus = 0;

    if (stat->mLeveledUp) {
        // The award is that of the rank reached with the new total. If a flight passes over a
        // rank, only the award of the final one is paid.
        if (const RanksInfo* rank = GetRankInfo(profile.CalcTotalStars())) {
            profile.IncSilver(rank->mSilverAward);
            profile.IncDrops(rank->mDropsAward);
            Add(profile.mSilverEarned, rank->mSilverAward);
        }
    }

    // Must run before AddFlightCounters, which copies the bullets, bombs and supply drops counted
    // here into the lifetime totals. The player aircraft must still exist at this point, because
    // the counts are read from its weapons.
    CountAmmunitionUsed(PlayerAircraft(), *stat);

    if (mCurAircraftInfo) {
        const uint32_t aircraft = mCurAircraftInfo->mUUID;
        // The record is created when missing, so that the lookup on the next line has one to
        // return. It is then changed as a copy and written back with SetAircraftStats.
        if (!profile.HasAircraftStats(aircraft)) profile.AddAircraftStats(aircraft);
        AircraftStats record = *profile.GetAircraftStats(aircraft);
        Add(record.mMissionsStartedPerAircraft, 1);
        Add(record.mMissionsCompletedPerAircraft, 1);
        Add(record.mAirTargetsDestroyedPerAircraft, stat->mAirTargetsDestroyed);
        Add(record.mGroundTargetsPerAircraft, stat->mLandTargetsDestroyed);
        Add(record.mShipsDestroyedPerAircraft, stat->mSeaTargetsDestroyed);
        record.mMinutesFlownPerAircraft += stat->mTimeInMission;
        profile.SetAircraftStats(aircraft, record);
    } else {
        Log::Warning("GameLogic: no current aircraft; the commit keeps no per-aircraft statistics");
    }

    // Scramble flights have their own time and flight count, and don't add to the completed
    // missions or the mission time.
    const bool scramble = mission->mType == MissionInfo::SCRAMBLE;
    if (scramble) {
        profile.mTimeInScramble += stat->mTimeInMission;
        Add(profile.mScrambleMissionsFlown, 1);
    } else {
        profile.mTimeInMission += stat->mTimeInMission;
        Add(profile.mMissionsCompleted, 1);
    }
    AddFlightCounters(profile, *stat);
    stat->mCommitted = true;

    // The save follows the last counter, so the stored profile holds the whole flight.
    SaveProfile(true);

    if (GameServices* services = GameServices::Instance()) {
        if (scramble) {
            services->StoreCompletedScramble(region, seq, stat->mTimeInMission, totSilver);
        } else {
            // The silver and gold balances are read after all awards, and the star total includes
            // the new stars. A scramble reports just its time and silver.
            services->StoreCompletedMission(region, seq, stat->mTimeInMission, profile.mSilver, profile.mGold,
                                            totSilver, numStars, Flag(*stat, 0), Flag(*stat, 1),
                                            Flag(*stat, 2), Flag(*stat, 3), Flag(*stat, 4),
                                            profile.CalcTotalStars());
        }
    }

    // A StatManager on this object is preferred to the shared one. The check runs after the
    // counters are updated, so achievements can count this flight.
    StatManager* achievements = GetComponent<StatManager>();
    if (!achievements) achievements = StatManager::Instance();
    if (achievements) achievements->CheckForAchievements();

    // Sent last, so that listeners read a profile that is complete and saved.
    MsgProfileChanged::Send();
}

// Works out what the stars of this flight will unlock, without changing the profile. It must run
// before AwardStars: afterwards the same stars would be in the current total and no longer count
// as new.
void GameLogic::CheckForRankUp() {
    PlayerStat* stat = GetPlayerStat();
    const MissionInfo* mission = mCurMissionInfo;
    if (!stat || !mission) {
        Log::Error("GameLogic: the rank-up check needs flight statistics and a current mission");
        return;
    }
    const Profile& profile = *mProfile;
    const int32_t stars = profile.CalcTotalStars();
    const int32_t added = profile.CalcNewStars(mission->mRegion, mission->mSeq, stat->mMissionStars);
    // This flag is cleared on each check, while mLeveledUp is only ever set to true here; clearing
    // that one is left to others.
    stat->mGotNewScramble = false;
    if (const MissionInfoList* missions = Missions()) {
        for (const MissionInfo* scramble : missions->GetScrambleMissions()) {
            // A scramble is new only if this flight crosses its requirement. With 18 stars and 4
            // added, requirements from 19 to 22 qualify; 18 was already met and 23 is still out of
            // reach. One that the player owns as a purchase doesn't count.
            if (stars < scramble->mStarReq && scramble->mStarReq <= stars + added &&
                !profile.HasPurchasable(scramble->mPurchasableUuid))
                stat->mGotNewScramble = true;
        }
    }
    const RanksInfo* before = GetRankInfo(stars);
    const RanksInfo* after = GetRankInfo(stars + added);
    // Both ranks must be found, so a missing rank list never counts as a level-up.
    if (before && after && before->mRank != after->mRank) stat->mLeveledUp = true;
}

const RanksInfo* GameLogic::GetRankInfo(int32_t stars) const {
    const RanksInfoList* ranks = Ranks();
    return ranks ? ranks->FindRankByStars(stars) : nullptr;
}

const RanksInfo* GameLogic::GetNextRankInfo(const RanksInfo* rank) const {
    const RanksInfoList* ranks = Ranks();
    if (!rank || !ranks) return nullptr;
    // The next rank is found by its id, one above the given rank's, and not by stars.
    return ranks->GetItem(rank->mRankId + 1);
}

float GameLogic::GetCurrentRankFactor() const {
    const RanksInfo* rank = GetRankInfo(mProfile->CalcTotalStars());
    // Without a rank the factor is 1, so values pass through unscaled.
    return rank ? rank->mMultiplier : 1.0f;
}

// Scales by the rank factor and rounds up, so a fraction goes in the player's favor: 10 at a
// factor of 1.25 is 12.5 and gives 13.
int32_t GameLogic::CalcMultipliedValue(float v) const {
    const double value = std::ceil(v * GetCurrentRankFactor());
    // The limits are tested before the cast, because converting a value outside the int32 range is
    // undefined. The negated comparison also catches a NaN, which gives the minimum.
    if (!(value > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (!(value < std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

int32_t GameLogic::GetTotalStarsAvail() const {
    const MissionInfoList* missions = Missions();
    if (!missions) return 0;
    int32_t count = 0;
    for (const MissionInfo& m : missions->Items()) {
        // Only these four mission types count; scrambles, for example, add nothing to the total.
        if (m.mType == MissionInfo::NORMAL || m.mType == MissionInfo::SPECIAL ||
            m.mType == MissionInfo::GOLD || m.mType == MissionInfo::SPECIALOPS)
            ++count;
    }
    return 4 * count;
}

int32_t GameLogic::CalcSilverAward(int32_t region, int32_t mission, int32_t star) const {
    if (star < 0 || star >= MissionInfo::NUM_STARS) return 0;
    // The first-time amount applies while the profile lacks the star. Ask before
    // UpdateStatsToProfile awards it, or the lower branch for repeated stars is chosen.
    return GetSilverAmt(region, mission, star, !mProfile->HasStar(region, mission, star));
}

int32_t GameLogic::GetSilverAmt(int32_t region, int32_t mission, int32_t star, bool initial) const {
    // The range is tested again because this method can be called directly, and star is used as an
    // array index below.
    if (star < 0 || star >= MissionInfo::NUM_STARS) return 0;
    const MissionInfoList* missions = Missions();
    const MissionInfo* info = missions ? missions->FindMissionInfoByRegion(region, mission) : nullptr;
    if (!info) {
        Log::Error("GameLogic: no mission " + std::to_string(region) + "/" + std::to_string(mission) +
                   " in the catalogue; its star pays no silver");
        return 0;
    }
    const MissionInfo::StarInfo& s = info->mStarInfo[static_cast<size_t>(star)];
    return initial ? s.mSilverInitial : s.mSilverSubsequent;
}

// Reports a failed mission with the balances and stars as they stand. The profile is only read, so
// nothing from the flight is committed here; without statistics, mission or services the call does
// nothing.
void GameLogic::StoreMissionFail(int32_t reasonId) {
    PlayerStat* stat = GetPlayerStat();
    const MissionInfo* mission = mCurMissionInfo;
    GameServices* services = GameServices::Instance();
    if (!stat || !mission || !services) return;
    const Profile& p = *mProfile;
    services->StoreFailedMission(mission->mRegion, mission->mSeq, stat->mTimeInMission, p.mSilver, p.mGold,
                                 Flag(*stat, 0), Flag(*stat, 1), Flag(*stat, 2), Flag(*stat, 3),
                                 Flag(*stat, 4), p.CalcTotalStars(), reasonId);
}
