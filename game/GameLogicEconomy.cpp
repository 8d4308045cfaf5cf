// The controller's economy duty: the shop, the unlock entry points of the screens, the scramble
// earning boost and banking, and the developer unlocks.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/math/Random.hpp"
#include "framework/messages/Messages.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/GameServices.hpp"
#include "game/stats/PlayerStat.hpp"

using engine::Log;

namespace {

// The whole text as an unsigned 32-bit number, white space around it allowed.
std::optional<uint32_t> ParseUuid(const std::string& text) {
    // std::from_chars skips no white space, so both ends are trimmed by hand first. " 42 " gives
    // 42; empty or blank text ends with first == last and gives no number.
    size_t first = 0;
    size_t last = text.size();
    // The cast to unsigned char matters: std::isspace is undefined for a negative char, which a
    // byte above 127 can be.
    while (first < last && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])))
        --last;
    if (first == last) return std::nullopt;
    uint32_t value = 0;
    const char* end = text.data() + last;
    const auto [ptr, ec] = std::from_chars(text.data() + first, end, value);
    // Both tests are needed. "42x" parses without an error but stops at the x, so ptr falls short
    // of end; "4294967296" is one too large for 32 bits and sets ec.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Developer unlocks run only in developer mode.
bool DeveloperUnlocksAllowed(const char* what) {
    // The developer unlocks below call this first and return on false, before they touch the
    // profile. The text passed in names the refused unlock in the log.
    if (engine::Device::DeveloperMode()) return true;
    Log::Warning(std::string("GameLogic: ") + what +
                 " is a developer unlock; ignored outside developer mode");
    return false;
}

}  // namespace

// ---- the shop ----

int32_t GameLogic::TryPurchase(uint32_t uuid, int32_t& shortfall, bool paySilver, bool payGold) {
    // Checks both balances before it takes anything, so a refused purchase leaves the profile as
    // it was. The shortfall is cleared first and stays 0 on success and on an unknown item; only
    // the SHORT_ results fill it. A currency whose pay flag is false counts as a price of 0.
    shortfall = 0;
    const PurchasablesInfoList* list = Purchasables();
    const PurchasablesInfo* item = list ? list->FindItemByUuid(uuid) : nullptr;
    if (!item) {
        Log::Warning("GameLogic: no item " + std::to_string(uuid) + " to purchase");
        return static_cast<int32_t>(PURCHASE_RESULT::ERROR);
    }
    Profile& profile = *mProfile;
    // A negative price in a downloaded catalogue is no price: it never pays the player.
    const int32_t silver = paySilver ? std::max(item->mSilver, 0) : 0;
    const int32_t gold = payGold ? std::max(item->mGold, 0) : 0;
    // Silver is tested before gold, so a player short of both hears only of the silver. A price of
    // 500 against a balance of 320 reports a shortfall of 180.
    if (profile.mSilver < silver) {
        // The difference is taken in 64 bits and capped, because a negative balance can push it
        // past int32: 2147483647 - (-1) would overflow.
        shortfall = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(silver) - profile.mSilver,
                                                           std::numeric_limits<int32_t>::max()));
        return static_cast<int32_t>(PURCHASE_RESULT::SHORT_SILVER);
    }
    if (profile.mGold < gold) {
        shortfall = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(gold) - profile.mGold,
                                                           std::numeric_limits<int32_t>::max()));
        return static_cast<int32_t>(PURCHASE_RESULT::SHORT_GOLD);
    }
    // From here the purchase can no longer be refused. The item is added before the save, so
    // payment and item are stored together, and the message goes out last, when its receivers can
    // read the new balances.
    profile.DecGold(gold);
    profile.DecSilver(silver);
    profile.AddPurchasable(uuid, true);
    SaveProfile(true);
    // The services are optional: without an instance the purchase still succeeds, kept by the
    // profile alone.
    if (GameServices* services = GameServices::Instance()) services->StoreUnlockedPlane(uuid);
    MsgProfileChanged::Send();
    return static_cast<int32_t>(PURCHASE_RESULT::SUCCESS);
}

int32_t GameLogic::TryPurchaseItem(uint32_t uuid, int32_t& shortfall) {
    return TryPurchase(uuid, shortfall, true, true);
}

int32_t GameLogic::TryPurchaseItemWithSilver(uint32_t uuid, int32_t& shortfall) {
    return TryPurchase(uuid, shortfall, true, false);
}

int32_t GameLogic::TryPurchaseItemWithGold(uint32_t uuid, int32_t& shortfall) {
    return TryPurchase(uuid, shortfall, false, true);
}

// Changes the balance but calls no SaveProfile and sends no MsgProfileChanged itself, unlike the
// purchase and unlock paths; the caller decides when to do so.
void GameLogic::IncSilver(int32_t silver) {
    mProfile->IncSilver(silver);
}

void GameLogic::IncDrops(int32_t drops) {
    mProfile->IncDrops(drops);
}

// ---- unlocks ----

void GameLogic::UnlockItem(const PurchasablesInfo& item) {
    // The unlock comes before the save and the message, so the stored profile and the screens that
    // refresh on the message both include it.
    UnlockItems(item);
    SaveProfile(true);
    MsgProfileChanged::Send();
}

// Takes the uuid as text and refuses anything ParseUuid can't read in full, before the profile is
// touched. For a readable number the save and the message follow whether or not the catalogue
// knows the item.
void GameLogic::UnlockItemByUuid(const std::string& uuid) {
    const std::optional<uint32_t> parsed = ParseUuid(uuid);
    if (!parsed) {
        Log::Warning("GameLogic: '" + uuid + "' is no item uuid; nothing unlocked");
        return;
    }
    Log::Info("GameLogic: unlocking item " + std::to_string(*parsed));
    const PurchasablesInfoList* list = Purchasables();
    if (const PurchasablesInfo* item = list ? list->FindItemByUuid(*parsed) : nullptr) UnlockItems(*item);
    SaveProfile(true);
    MsgProfileChanged::Send();
}

// ---- scramble earnings ----

int32_t GameLogic::GetScrambleReward() const {
    // The boost is the item's mFloat1 times the owned quantity, cut to a whole number: 12.5 with a
    // quantity of 3 gives 37.5, so 37. An item not owned and a quantity of 0 both come out as 0,
    // which is how ClearScrambleReward ends the boost.
    const Purchaseable* owned = mProfile->GetPurchasable(SCRAMBLE_REWARD);
    if (!owned) return 0;
    const PurchasablesInfoList* list = Purchasables();
    const PurchasablesInfo* item = list ? list->FindItemByUuid(SCRAMBLE_REWARD) : nullptr;
    if (!item) {
        Log::Error("GameLogic: the scramble boost item " + std::to_string(SCRAMBLE_REWARD) +
                   " is owned but not in the catalogue; no boost");
        return 0;
    }
    const double percent = std::trunc(static_cast<double>(item->mFloat1) * owned->qty);
    // Casting a double outside the int32 range is undefined, so the value is clamped first. The
    // tests are written negated so that a NaN, which fails every comparison, returns here and
    // never reaches the cast.
    if (!(percent > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (!(percent < std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(percent);
}

void GameLogic::ClearScrambleReward() {
    mProfile->SetPurchasableQty(SCRAMBLE_REWARD, 0);
    SaveProfile(true);
}

// The amount comes from the caller and the points are set to 0 here, so GetScramblePoints has to
// be read before this call. The silver is saved before the points go, and the banked flag is set
// even when there is no PlayerStat.
void GameLogic::BankScrambleSilver(int32_t silver) {
    mProfile->IncSilver(silver);
    SaveProfile(true);
    if (PlayerStat* stat = GetPlayerStat()) stat->SetScramblePoints(0);
    mHasBankedScramble = true;
}

int32_t GameLogic::GetScramblePoints() {
    const PlayerStat* stat = GetPlayerStat();
    return stat ? stat->mScramblePoints : 0;
}

std::string GameLogic::GetRandomScrambleEnv() const {
    // The size of the list is passed as the upper bound, so entries added to mScrambleEnvironments
    // join the draw without a change here.
    const int index = engine::Random::Range(0, static_cast<int>(mScrambleEnvironments.size()));
    return mScrambleEnvironments[static_cast<size_t>(index)];
}

// ---- developer unlocks ----

void GameLogic::UnlockAllItems() {
    // Consumable items are passed over, and the stars are given even when there is no catalogue to
    // walk.
    if (!DeveloperUnlocksAllowed("UnlockAllItems")) return;
    if (const PurchasablesInfoList* list = Purchasables()) {
        for (const PurchasablesInfo& item : list->Items())
            if (!item.mConsumable) mProfile->AddPurchasable(item.mUUID, true);
    }
    mProfile->GiveAllStars();
}

void GameLogic::UnlockNextMissions() {
    if (!DeveloperUnlocksAllowed("UnlockNextMissions")) return;
    const MissionInfoList* missions = Missions();
    if (!missions) return;
    // Goes through the missions in catalogue order and follows each one's mUnlockableUuid to the
    // mission it names. The first named mission without star 0 gets it and the walk ends, so each
    // call moves one step on.
    for (const MissionInfo& m : missions->Items()) {
        // A uuid text of at most one character counts as naming no mission.
        if (m.mUnlockableUuid.size() <= 1) continue;
        const MissionInfo* named = missions->FindMissionInfoByUuid(m.mUnlockableUuid);
        if (!named || mProfile->HasStar(named->mRegion, named->mSeq, 0)) continue;
        mProfile->AwardStar(named->mRegion, named->mSeq, 0);
        return;
    }
}

void GameLogic::UnlockNextStar() {
    if (!DeveloperUnlocksAllowed("UnlockNextStar")) return;
    const MissionInfoList* missions = Missions();
    if (!missions) return;
    for (const MissionInfo& m : missions->Items()) {
        if (m.mUnlockableUuid.size() <= 1) continue;
        const MissionInfo* named = missions->FindMissionInfoByUuid(m.mUnlockableUuid);
        if (!named) continue;
        // Fills one named mission before it moves to the next: with stars 0 and 1 held, this call
        // awards star 2 and returns. Missions whose stars are all held are passed over.
        for (int32_t star = 0; star < MissionInfo::NUM_STARS; ++star) {
            if (!mProfile->HasStar(named->mRegion, named->mSeq, star)) {
                mProfile->AwardStar(named->mRegion, named->mSeq, star);
                return;
            }
        }
    }
}

void GameLogic::UnlockAllStars() {
    if (!DeveloperUnlocksAllowed("UnlockAllStars")) return;
    const MissionInfoList* missions = Missions();
    if (!missions) return;
    for (const MissionInfo& m : missions->Items()) {
        // Awards go to the walked mission itself, not to the one its mUnlockableUuid names, and
        // only for these three types; missions of other types keep their stars as they are.
        if (m.mType != MissionInfo::NORMAL && m.mType != MissionInfo::SPECIAL && m.mType != MissionInfo::GOLD)
            continue;
        for (int32_t star = 0; star < 4; ++star)
            mProfile->AwardStar(m.mRegion, m.mSeq, star);
    }
}
