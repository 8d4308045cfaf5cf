// A profile copy from elsewhere (backend, cloud) is checked in full before it replaces anything:
// values out of range, unknown items and over-long lists are refused, logged, and change nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "game/profile/Profile.hpp"
#include "game/profile/ProfileCheck.hpp"

namespace {

// Plays the catalogue's part in the check by dividing the uuid down to its category: 14002000
// gives 14 and is known, 55001000 gives 55 and is not.
bool KnownAircraftOrUpgrade(uint32_t uuid) {
    return uuid / 1000000 == 13 || uuid / 1000000 == 14;
}

}  // namespace

// Each case spoils one thing in a copy that would otherwise pass, so a refusal points at that one
// rule.
TEST(ProfileCheck, AHostileCopyIsRefusedWholeAndLogged) {
    struct Case {
        const char* name;
        std::function<void(Profile&)> spoil;
    };
    const std::vector<Case> cases = {
        {"negative gold", [](Profile& p) { p.mGold = -5; }},
        {"negative silver", [](Profile& p) { p.mSilver = -1; }},
        {"language out of range", [](Profile& p) { p.mLanguage = static_cast<Profile::LANGUAGE>(9); }},
        {"difficulty out of range", [](Profile& p) { p.mDiffMode = static_cast<Profile::DIFF_MODE>(-1); }},
        {"volume above one", [](Profile& p) { p.mMusicVolume = 40.0f; }},
        {"margin not a number", [](Profile& p) { p.mHudMarginWidth = NAN; }},
        {"negative quantity",
         [](Profile& p) {
             // The uuid is in a known category, so only the quantity can be at fault.
             p.mOwnedUUID.push_back({13003000, -2, true});
         }},
        {"unknown item",
         [](Profile& p) {
             p.mOwnedUUID.push_back({55001000, 1, true});
         }},
        {"unknown last aircraft", [](Profile& p) { p.mLastAircraft = 77000000; }},
        {"too many items",
         [](Profile& p) {
             // The <= adds one record more than the limit allows, each with its own uuid so that
             // none is a duplicate.
             for (uint32_t i = 0; i <= ProfileCheck::MAX_OWNED_ITEMS; ++i)
                 p.mOwnedUUID.push_back({13001000 + i, 1, true});
         }},
        {"negative star time", [](Profile& p) { p.mMission[3].mStarTimes[1] = -4.0f; }},
        {"daily bonus day 9", [](Profile& p) { p.mDailyBonuses = 9; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile local;
        local.mVersion = 3;
        local.mOwnedUUID = {{13001000, 1, true}};
        const std::string before = local.ToJsonString();
        Profile copy;
        // The copy is newer than the local profile, so its version gives no reason to refuse it.
        copy.mVersion = 9;
        copy.mGold = 5000;
        c.spoil(copy);
        engine::LogCapture log;
        // Both ways in run against the same local profile, and the text comparison after them
        // shows that neither left a partial change.
        EXPECT_FALSE(ProfileCheck::MergeChecked(local, copy.ToJsonString(), KnownAircraftOrUpgrade));
        EXPECT_FALSE(ProfileCheck::ReplaceChecked(local, copy.ToJsonString(), KnownAircraftOrUpgrade));
        EXPECT_EQ(local.ToJsonString(), before);
        EXPECT_TRUE(log.Contains("refused", engine::LogLevel::Error));
    }
}

TEST(ProfileCheck, ASoundCopyIsMergedAndItemsAlreadyHeldAreNotJudged) {
    Profile local;
    local.mVersion = 3;
    // 99999000 falls in category 99, which the check does not know. Merging still succeeds,
    // because only what the copy brings is judged.
    local.mOwnedUUID = {{13001000, 1, true}, {99999000, 1, true}};  // an item the catalogue dropped
    Profile copy;
    copy.mVersion = 9;
    copy.mGold = 5000;
    copy.mOwnedUUID = {{14002000, 2, true}};
    ASSERT_TRUE(ProfileCheck::MergeChecked(local, copy.ToJsonString(), KnownAircraftOrUpgrade));
    EXPECT_EQ(local.mGold, 5000);
    EXPECT_EQ(local.mVersion, 9);
    // Merging joins the two item lists, while gold and version come from the copy.
    EXPECT_TRUE(local.HasPurchasable(14002000));
    EXPECT_TRUE(local.HasPurchasable(99999000));
    // A replacing copy drops what the player held and is judged whole.
    ASSERT_TRUE(ProfileCheck::ReplaceChecked(local, copy.ToJsonString(), KnownAircraftOrUpgrade));
    // The copy owns only 14002000, so replacing removes the item that merging had kept.
    EXPECT_FALSE(local.HasPurchasable(99999000));
    // Unreadable text changes nothing either.
    const std::string before = local.ToJsonString();
    // This is valid JSON with text where a number belongs, so the kind of each value matters as
    // well as the syntax.
    EXPECT_FALSE(ProfileCheck::MergeChecked(local, R"({"mGold": "lots"})", KnownAircraftOrUpgrade));
    EXPECT_EQ(local.ToJsonString(), before);
}
