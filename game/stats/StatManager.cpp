/*
 * Decides when an achievement is earned and hands it out. While checking is switched on, Update
 * runs a periodic pass over the catalogue: entries the profile already holds are skipped, the
 * others go through IsEarned, and those that pass go to Award, which flags, saves and announces in
 * that order. The numbers tested come from the profile, plus the current flight's counters until
 * PlayerStat marks them committed. Bind looks up the references and catalogues, and the methods
 * that need them call it before use.
 */
#include "game/stats/StatManager.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/messages/MsgRecords.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/AchievementInfoList.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/stats/PlayerStat.hpp"

ENGINE_REGISTER_COMPONENT(StatManager) {
    type.ENGINE_FIELD(mTimeToCheck);
}

namespace {
engine::Ref<StatManager> gInstance;  // the running instance
}

StatManager* StatManager::Instance() {
    return gInstance.Get();
}

void StatManager::Start() {
    gInstance = this;
    Bind();
}

void StatManager::OnDestroy() {
    // Another instance may have taken the slot in its own Start before this one is destroyed; that
    // reference must survive, so an instance clears only its own.
    if (gInstance.Get() == this) gInstance.Reset();
}

// Fills only what is still null, so repeated calls cost little and something that was missing
// earlier is looked up again.
void StatManager::Bind() {
    if (!mPlayerStat) mPlayerStat = GetComponent<PlayerStat>();
    if (!mGame) mGame = GetComponent<GameLogic>();
    if (!mAchInfoList) mAchInfoList = AchievementInfoList::CreateFromResource("Databases/Achievements");
    if (!mPurchInfoList) {
        // An existing instance is preferred; the resource is loaded only when there is none.
        mPurchInfoList = PurchasablesInfoList::Instance();
        if (!mPurchInfoList)
            mPurchInfoList = PurchasablesInfoList::CreateFromResource("Databases/Purchasable");
    }
}

void StatManager::BeginCheckingForAchievements() {
    mIsChecking = true;
    mTimer = mTimeToCheck;
}

void StatManager::EndChecking() {
    mIsChecking = false;
}

void StatManager::Update() {
    if (!mIsChecking) return;
    mTimer -= engine::Time::DeltaTime();
    if (mTimer <= 0) {
        // Set back to the full interval, not increased by it, so a long frame gives one check, not
        // several: with 5 s and a 12 s frame, one check runs and the next is 5 s away.
        mTimer = mTimeToCheck;
        CheckForAchievements();
    }
}

void StatManager::CheckForAchievements() {
    Bind();
    GameLogic* game = mGame.Get();
    if (!game || !mAchInfoList) {
        engine::Log::Warning("StatManager: no controller or no achievements catalogue; nothing checked");
        return;
    }
    Profile& profile = game->GetProfile();
    // Once committed, the flight is part of the profile's counters and is not added again.
    const PlayerStat* stat = mPlayerStat.Get();
    // Null when there is no PlayerStat or its flight is committed; IsEarned then uses the
    // profile's numbers alone.
    const PlayerStat* flight = stat && !stat->mCommitted ? stat : nullptr;
    for (const AchievementInfo& info : mAchInfoList->Items()) {
        if (info.mId < 0 || info.mId >= Profile::MAX_ACHIEVEMENTS) continue;  // no flag to keep it in
        if (profile.HasAchievement(info.mId)) continue;
        if (IsEarned(info, profile, flight)) Award(info, profile);
    }
}

// The threshold is inclusive: 95 bombs in the profile and 5 in the flight meet v = 100. Missions,
// planes, stars and silver are read from the profile alone.
bool StatManager::IsEarned(const AchievementInfo& info, const Profile& profile,
                           const PlayerStat* flight) const {
    const int64_t v = info.mIntValue1;
    // profile + flight counter, in a range wide enough for both.
    const auto sum = [&](int32_t mine, int32_t PlayerStat::*counter) {
        return static_cast<int64_t>(mine) + (flight ? flight->*counter : 0);
    };
    const auto seconds = [&](float mine, float PlayerStat::*counter) {
        return static_cast<double>(mine) + (flight ? flight->*counter : 0.0f);
    };
    // Owned catalogue planes that pass the test, counted until v is reached.
    const auto ownedPlanes = [&](bool goldOnly) {
        // Counting stops at v, so a threshold of 0 or less holds without looking at an item. A
        // missing catalogue fails even then.
        int64_t n = 0;
        if (!mPurchInfoList) return false;
        for (const PurchasablesInfo& item : mPurchInfoList->Items()) {
            if (n >= v) break;
            if (item.mCategory != PurchasablesInfo::CATEGORIES::PLANES || !profile.HasPurchasable(item.mUUID))
                continue;
            // A gold plane has a gold price and no silver price: gold 50 with silver 0 counts,
            // gold 50 with silver 200 does not.
            if (goldOnly && !(item.mGold > 0 && item.mSilver <= 0)) continue;
            ++n;
        }
        return n >= v;
    };
    switch (info.mAchType) {
        case MISSIONS_COMPLETED:
            return profile.mMissionsCompleted >= v;
        case BOMBS_DROPPED:
            return sum(profile.mBombsDropped, &PlayerStat::mBombsDropped) >= v;
        case PLANES_OWNED:
            return ownedPlanes(false);
        // Thresholds are in minutes, counters in seconds: v = 10 needs 600.
        case MINUTES_IN_MISSION:
            return seconds(profile.mTimeInMission, &PlayerStat::mTimeInMission) >=
                   static_cast<double>(v) * 60;
        case MINUTES_FLOWN:
            return seconds(profile.mTimeFlown, &PlayerStat::mTimeFlown) >= static_cast<double>(v) * 60;
        case AIR_TARGETS:
            return sum(profile.mAirTargetsDestroyed, &PlayerStat::mAirTargetsDestroyed) >= v;
        case SEA_TARGETS:
            return sum(profile.mSeaTargetsDestroyed, &PlayerStat::mSeaTargetsDestroyed) >= v;
        case GROUND_TARGETS:
            // The same count has two names: ground targets in the profile, land targets in the
            // flight.
            return sum(profile.mGroundTargetsDestroyed, &PlayerStat::mLandTargetsDestroyed) >= v;
        case TOTAL_STARS:
            return profile.CalcTotalStars() >= v;
        case RINGS:
            return sum(profile.mRingsHit, &PlayerStat::mRingsHit) >= v;
        case GOLD_PLANES_OWNED:
            return ownedPlanes(true);
        case BULLETS_FIRED:
            return sum(profile.mBulletsFired, &PlayerStat::mBulletsFired) >= v;
        case SILVER_BALANCE:
            return profile.mSilver >= v;
        case SUPPLY_DROPS:
            return sum(profile.mSupplyDrops, &PlayerStat::mSupplyDrops) >= v;
        case ITEMS_SPOTTED:
            return sum(profile.mItemsSpotted, &PlayerStat::mItemsSpotted) >= v;
        case BIRDS:
            return sum(profile.mBirdsKilled, &PlayerStat::mBirdsKilled) >= v;
        default:
            return false;
    }
}

// The flag is set before the save so that the saved profile contains it, and it keeps the next
// check from awarding again. mGame is used without a test, so callers must have found the
// controller.
void StatManager::Award(const AchievementInfo& info, Profile& profile) {
    profile.AddAchievement(info.mId);
    mGame->SaveProfile(true);
    ShowAchievement(info);
}

void StatManager::ShowAchievement(const AchievementInfo& info) {
    MsgShowAchievement data;
    // The message is a local that points at the caller's record, so a receiver must not keep the
    // message after Send returns.
    data.achievement = &info;
    engine::MessageDispatcher::Instance().Send(MsgLiteralKeys::ACH_SHOW, &data);
}

void StatManager::HandlePlayerAtMach1(const engine::Message&) {
    Bind();
    GameLogic* game = mGame.Get();
    // Found by catalogue index, while the profile's flag is kept under the record's own mId; the
    // two need not be equal.
    const AchievementInfo* info = mAchInfoList ? mAchInfoList->GetItem(MACH1_ACHIEVEMENT_INDEX) : nullptr;
    if (!game || !info) return;
    Profile& profile = game->GetProfile();
    if (!profile.HasAchievement(info->mId)) Award(*info, profile);
}
