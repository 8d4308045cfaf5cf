/*
 * Exercises the player's saved record: how it gets its defaults, travels through JSON text and
 * files, and applies its rules for stars, currencies, owned items and dates. ToJsonString serves
 * as the whole-record comparison: two profiles count as equal when their texts match, which is why
 * several tests add direct field checks beside it. Reads come in two forms, FromJsonString
 * replacing the record and MergeFromJsonStr combining it with what is held locally, and both must
 * leave the profile alone when they refuse a text. Device overrides steer the constructor's
 * defaults, so they have to be set before a Profile is built. Refusals are observed through the
 * captured log as well as through return values.
 */
#include "game/profile/Profile.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/json/Json.hpp"
#include "tests/game/support/ProfileTestSupport.hpp"

namespace {

using engine::Json;

// GoogleTest builds a new fixture object for each test, so the log capture starts fresh every
// time. The device overrides are set through static calls and do not live in the fixture, so they
// need explicit resetting.
class ProfileTest : public ::testing::Test {
protected:
    // Resetting at both ends keeps out overrides left by an earlier test, and keeps this test's
    // memory and language settings from changing the defaults of a Profile built later.
    ProfileTest() { engine::Device::ResetOverrides(); }
    ~ProfileTest() override { engine::Device::ResetOverrides(); }
    engine::LogCapture log;
};

// The rows at exactly 700 and 1600 MB pin the boundaries: each limit still belongs to the lower
// tier. At 700 HD stays off, and at 1600 HD is on while the trees remain at 0. German and French
// devices get the English interface here; among these rows only Spanish is carried over, although
// the enum has a GERMAN value too.
TEST_F(ProfileTest, DefaultsFollowTheDevice) {
    struct Row {
        const char* name;
        int memoryMB;
        const char* language;
        bool hd;                   // HD scenery and water
        float trees;               // density and range
        float terrain;             // terrain quality
        Profile::LANGUAGE expect;  // interface language
    };
    const Row rows[] = {
        {"small phone", 512, "English", false, 0.0f, 0.4f, Profile::ENGLISH},
        {"exactly 700 MB", 700, "German", false, 0.0f, 0.4f, Profile::ENGLISH},
        {"middling phone", 1024, "Spanish", true, 0.0f, 0.4f, Profile::SPANISH},
        {"exactly 1600 MB", 1600, "French", true, 0.0f, 0.4f, Profile::ENGLISH},
        {"big phone", 4096, "Spanish", true, 0.5f, 0.5f, Profile::SPANISH},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Device::OverrideSystemMemoryMB(row.memoryMB);
        engine::Device::OverrideSystemLanguage(row.language);
        // Built inside the loop, after both overrides, because the defaults are fixed at
        // construction. A profile made before the loop would show the same values for each row.
        const Profile p;
        EXPECT_EQ(p.mHDSceneryEnabled, row.hd);
        EXPECT_EQ(p.mHdWater, row.hd);
        EXPECT_EQ(p.mTreeDensity, row.trees);
        EXPECT_EQ(p.mTreeRange, row.trees);
        EXPECT_EQ(p.mTerrainQuality, row.terrain);
        EXPECT_EQ(p.mLanguage, row.expect);
    }
    // The last row's overrides (4096 MB, Spanish) are still active at this point, so the checks
    // below stay with fields whose defaults the table does not vary.
    const Profile p;
    EXPECT_EQ(p.mName, "New Profile");
    EXPECT_EQ(p.mSilver, 1000);
    EXPECT_EQ(p.mGold, 250);
    EXPECT_EQ(p.mLastAircraft, 13001000u);
    EXPECT_EQ(p.mLastCompletedRegion, -1);
    EXPECT_FLOAT_EQ(p.mMusicVolume, 0.5f);
    EXPECT_FLOAT_EQ(p.mAccelYDead, 0.05f);
    EXPECT_FLOAT_EQ(p.mTouchJoystickSensitivity, 0.66f);
    EXPECT_TRUE(p.mJoystickInvertY);
    EXPECT_TRUE(p.DiffCasual());
    EXPECT_EQ(p.CalcTotalStars(), 0);
}

// Equal texts alone would miss a member that neither direction handles, since it would be absent
// from both. The direct field comparisons close that gap for the lists, maps and enums.
TEST_F(ProfileTest, EveryMemberSurvivesTheTextAndTheScrambledFile) {
    const Profile source = FilledProfile();
    const std::string text = source.ToJsonString();

    // Through the text: the three members the reads keep are set alike beforehand.
    Profile fromText;
    fromText.mCloudsEnabled = source.mCloudsEnabled;
    fromText.mLastCompletedRegion = source.mLastCompletedRegion;
    fromText.mLastCompletedSeq = source.mLastCompletedSeq;
    ASSERT_TRUE(fromText.FromJsonString(text));
    EXPECT_EQ(fromText.ToJsonString(), text);
    EXPECT_EQ(fromText.mName, source.mName);
    EXPECT_EQ(fromText.mOwnedUUID, source.mOwnedUUID);
    EXPECT_EQ(fromText.mMission, source.mMission);
    EXPECT_EQ(fromText.mAchievementsEarned, source.mAchievementsEarned);
    EXPECT_EQ(fromText.mMissionsAircraftStats, source.mMissionsAircraftStats);
    EXPECT_EQ(fromText.mAppNavigation, source.mAppNavigation);
    EXPECT_EQ(fromText.mLanguage, Profile::GERMAN);
    EXPECT_EQ(fromText.mDiffMode, Profile::REAL);
    // 4000000000 lies above the int32 maximum of 2147483647, so the value survives only if it is
    // written and read as unsigned.
    EXPECT_EQ(fromText.mLastAircraft, 4000000000u);

    // Through a scrambled file.
    TempFolder folder;
    const std::string path = folder.Path() + "/p.json";
    ASSERT_TRUE(source.SaveToJsonFile(path, true));
    // Without this check the round trip would also pass if the scramble flag were ignored by both
    // the save and the load.
    EXPECT_NE(ReadFile(path), text);
    Profile fromFile;
    fromFile.mCloudsEnabled = source.mCloudsEnabled;
    fromFile.mLastCompletedRegion = source.mLastCompletedRegion;
    fromFile.mLastCompletedSeq = source.mLastCompletedSeq;
    // The load reports a FileLoad value and not a bool, so it is compared with LOADED by name.
    ASSERT_EQ(fromFile.LoadFromJsonFile(path, true), Profile::FileLoad::LOADED);
    EXPECT_EQ(fromFile.ToJsonString(), text);

    // A default record survives as well.
    const Profile plain;
    Profile again;
    ASSERT_TRUE(again.FromJsonString(plain.ToJsonString()));
    EXPECT_EQ(again.ToJsonString(), plain.ToJsonString());
}

// Pins the layout of the saved text, so that renaming, reordering or dropping a member shows up
// here and not in somebody's existing save.
TEST_F(ProfileTest, TheFileIsOneCompactObjectInDeclarationOrder) {
    const Profile source = FilledProfile();
    const std::string text = source.ToJsonString();
    EXPECT_EQ(text.find_first_of("\n\r\t"), std::string::npos);
    EXPECT_EQ(text.find("\": "), std::string::npos);
    engine::JsonParseResult doc = Json::Parse(text);
    ASSERT_TRUE(doc.ok);
    std::vector<std::string> names;
    for (const auto& member : doc.value.Members())
        names.push_back(member.key);
    // The six accessor names come ahead of the fields. That order matters on reading: a later
    // member wins, so mMasterVolume overrides what MasterVolume set a moment before.
    const std::vector<std::string> head = {"MasterVolume", "MusicVolume",    "EffectsVolume", "EngineVolume",
                                           "UiVolume",     "DiffCasual",     "mName",         "mVersion",
                                           "mUsed",        "mAppNavigation", "mSilver"};
    // Guards the next line, whose end iterator would otherwise run past a shorter list.
    ASSERT_GE(names.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + static_cast<long>(head.size())), head);
    EXPECT_EQ(names.back(), "mUseGunsCamera");
    // A new saved field changes this count, so it has to be raised along with the field.
    EXPECT_EQ(names.size(), 84u);  // six accessors and 78 fields

    // Fixed arrays are written at full length, used or not: 300 mission slots with 10 stars each,
    // and 100 achievements. Floats stay real even when their value is whole, and enums are written
    // as whole numbers, which is also the only number kind the reader accepts for them.
    const Json& missions = *doc.value.Find("mMission");
    ASSERT_EQ(missions.Size(), 300u);
    EXPECT_EQ(missions.At(7).Find("mStars")->Size(), 10u);
    EXPECT_TRUE(missions.At(7).Find("mStarTimes")->At(0).IsReal());
    EXPECT_EQ(doc.value.Find("mAchievementsEarned")->Size(), 100u);
    EXPECT_TRUE(doc.value.Find("mLanguage")->IsWhole());
    EXPECT_TRUE(doc.value.Find("mMasterVolume")->IsReal());
    EXPECT_FALSE(doc.value.Find("DiffCasual")->Raw().get<bool>());
    const Json& owned = doc.value.Find("mOwnedUUID")->At(0);
    std::vector<std::string> ownedKeys;
    for (const auto& member : owned.Members())
        ownedKeys.push_back(member.key);
    EXPECT_EQ(ownedKeys, (std::vector<std::string>{"uuid", "qty", "seen"}));
    // Aircraft stats form an object whose keys are the uuids as decimal text, unlike the owned
    // items, which form an array of records.
    const Json* stats = doc.value.Find("mMissionsAircraftStats")->Find("13001000");
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->Size(), 6u);
}

TEST_F(ProfileTest, ReadingIsTolerantOfAbsentAndUnknownMembers) {
    Profile p = FilledProfile();
    p.mCloudsEnabled = false;
    p.mLastCompletedRegion = 4;
    p.mLastCompletedSeq = 2;
    // The result must equal a default profile with mSilver 5 and the three kept members, so
    // FilledProfile's other values fall back to their defaults. The unknown array is skipped. The
    // DiffCasual value leaves no trace either: the expected profile still has it true, so the
    // member is written but has no effect when read.
    ASSERT_TRUE(p.FromJsonString(R"({"mSilver":5,"mSomethingNew":[1,2],"DiffCasual":false})"));
    Profile expected;
    expected.mSilver = 5;
    expected.mCloudsEnabled = false;
    expected.mLastCompletedRegion = 4;
    expected.mLastCompletedSeq = 2;
    EXPECT_EQ(p.ToJsonString(), expected.ToJsonString());

    // The volume accessors set the fields; a field later in the text wins.
    Profile volumes;
    ASSERT_TRUE(volumes.FromJsonString(R"({"MasterVolume":0.2,"MusicVolume":0.7,"mMasterVolume":0.3})"));
    EXPECT_FLOAT_EQ(volumes.mMasterVolume, 0.3f);
    EXPECT_FLOAT_EQ(volumes.MusicVolume(), 0.7f);

    // Whole numbers read as floats and as bools (1 is true), null texts as "", null records as absent.
    Profile kinds;
    ASSERT_TRUE(kinds.FromJsonString(
        R"({"mTimeFlown":12,"mUsed":1,"mAutoAim":0,"mName":null,"mOwnedUUID":null,"mAppNavigation":null})"));
    EXPECT_FLOAT_EQ(kinds.mTimeFlown, 12.0f);
    EXPECT_TRUE(kinds.mUsed);
    EXPECT_FALSE(kinds.mAutoAim);
    EXPECT_EQ(kinds.mName, "");

    // Empty text is ignored.
    Profile untouched = FilledProfile();
    // Ignored still means a false result, so a caller cannot take false alone as a sign of
    // malformed text.
    EXPECT_FALSE(untouched.FromJsonString(""));
    EXPECT_EQ(untouched.ToJsonString(), FilledProfile().ToJsonString());
}

// A short array is accepted and overwrites from the front, while elements beyond its end keep what
// the profile held. Slots are numbered region * 5 + sequence, so region 1, sequence 0 is slot 5,
// out of reach of a text with two slots. Achievement 0 is cleared by an explicit false, and 50
// stays because the text stops at index 2.
TEST_F(ProfileTest, ShorterArraysReplaceOnlyTheirFirstElements) {
    Profile p;
    p.AwardStar(1, 0, 3);  // slot 5
    p.AwardStar(0, 0, 0);  // slot 0
    p.AddAchievement(50);
    p.AddAchievement(0);
    ASSERT_TRUE(p.FromJsonString(
        R"({"mMission":[{"mStars":[false,true],"mBestTime":9.5},{}],"mAchievementsEarned":[false,false,true]})"));
    EXPECT_FALSE(p.HasStar(0, 0, 0));
    EXPECT_TRUE(p.HasStar(0, 0, 1));
    EXPECT_FLOAT_EQ(p.mMission[0].mBestTime, 9.5f);
    EXPECT_TRUE(p.HasStar(1, 0, 3));  // past the text's two slots
    EXPECT_FALSE(p.HasAchievement(0));
    EXPECT_TRUE(p.HasAchievement(2));
    EXPECT_TRUE(p.HasAchievement(50));
}

// A read is all or nothing. In the last row mSilver, mGold and mName are valid and come before the
// bad mDrops, yet none of them may stick. Arrays may be shorter than their fixed size but not
// longer, hence the rows with 301 slots, 11 stars and 101 achievements.
TEST_F(ProfileTest, ABadTextChangesNothing) {
    struct Row {
        const char* name;
        std::string text;
    };
    // Builds one slot more than the 300 that fit. The comma goes in front of each element except
    // the first, which keeps the text valid JSON, so the refusal can only come from the length.
    const std::string missions301 = [] {
        std::string t = R"({"mMission":[)";
        for (int i = 0; i < 301; ++i)
            t += i ? ",{}" : "{}";
        return t + "]}";
    }();
    // The same construction for achievements, one past the 100 that fit.
    const std::string achievements101 = [] {
        std::string t = R"({"mAchievementsEarned":[)";
        for (int i = 0; i < 101; ++i)
            t += i ? ",true" : "true";
        return t + "]}";
    }();
    const Row rows[] = {
        {"not JSON", "{\"mSilver\":5"},
        {"only white space", "  \n"},
        {"not an object", "[1,2,3]"},
        {"whole number as text", R"({"mSilver":"5"})"},
        {"real for a whole number", R"({"mSilver":5.5})"},
        {"number for a text", R"({"mName":5})"},
        {"text for a bool", R"({"mUsed":"yes"})"},
        {"text for a float", R"({"mMasterVolume":"loud"})"},
        {"float out of range", R"({"mMasterVolume":1e300})"},
        {"real for an enum", R"({"mLanguage":1.5})"},
        {"owned list as an object", R"({"mOwnedUUID":{"uuid":1}})"},
        {"owned record not an object", R"({"mOwnedUUID":[13001000]})"},
        {"owned uuid as text", R"({"mOwnedUUID":[{"uuid":"13001000","qty":1,"seen":true}]})"},
        {"navigation as an array", R"({"mAppNavigation":[1,2]})"},
        {"navigation counter as a real", R"({"mAppNavigation":{"mAppBootup":1.5}})"},
        {"301 mission slots", missions301},
        {"11 stars", R"({"mMission":[{"mStars":[true,true,true,true,true,true,true,true,true,true,true]}]})"},
        {"star as text", R"({"mMission":[{"mStars":["x"]}]})"},
        {"star time as text", R"({"mMission":[{"mStarTimes":["x"]}]})"},
        {"slot not an object", R"({"mMission":[true]})"},
        {"101 achievements", achievements101},
        {"aircraft stats not an object", R"({"mMissionsAircraftStats":{"13001000":[1]}})"},
        {"aircraft counter as a real",
         R"({"mMissionsAircraftStats":{"13001000":{"mShipsDestroyedPerAircraft":0.5}}})"},
        {"bad member after good ones", R"({"mSilver":5,"mGold":7,"mName":"x","mDrops":"lots"})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Profile p = FilledProfile();
        const std::string before = p.ToJsonString();
        // Cleared for each row so that errors logged for earlier rows cannot satisfy the count
        // below.
        log.Clear();
        EXPECT_FALSE(p.FromJsonString(row.text));
        EXPECT_FALSE(p.MergeFromJsonStr(row.text));
        // Compared once after both calls, so a partial change by either the replacing or the
        // merging read would show.
        EXPECT_EQ(p.ToJsonString(), before);
        // Two refused calls, so at least two errors; a lower bound leaves a call free to log more
        // than one.
        EXPECT_GE(log.Count(engine::LogLevel::Error), 2u);
    }
}

// Sets the two reads side by side on the same remote text. Both take the remote silver and keep
// the local mCloudsEnabled and mLastCompletedRegion. They differ on mCanShowRateUs, which only the
// merge keeps local, and on the owned items, which the replacing read takes over wholesale.
TEST_F(ProfileTest, CloudProfilesKeepTheLocalSwitchesAndMergeOwnedItems) {
    Profile remote;
    remote.mSilver = 777;
    remote.mCanShowRateUs = false;
    remote.mCloudsEnabled = false;
    remote.mLastCompletedRegion = 9;
    remote.mOwnedUUID = {{13001000, 1, true}, {13005000, 1, false}, {14001000, 2, true}};
    const std::string text = remote.ToJsonString();

    // A lambda, so that each read starts from its own identical local profile and the second is
    // not influenced by the first.
    auto local = [] {
        Profile p;
        p.mCanShowRateUs = true;
        p.mCloudsEnabled = true;
        p.mLastCompletedRegion = 3;
        p.mOwnedUUID = {{14001000, 5, false}, {13002000, 1, true}};
        return p;
    };

    Profile replaced = local();
    ASSERT_TRUE(replaced.FromJsonString(text));
    EXPECT_EQ(replaced.mSilver, 777);
    EXPECT_FALSE(replaced.mCanShowRateUs);
    EXPECT_TRUE(replaced.mCloudsEnabled);
    EXPECT_EQ(replaced.mLastCompletedRegion, 3);
    EXPECT_EQ(replaced.mOwnedUUID, remote.mOwnedUUID);

    Profile merged = local();
    ASSERT_TRUE(merged.MergeFromJsonStr(text));
    EXPECT_EQ(merged.mSilver, 777);
    EXPECT_TRUE(merged.mCanShowRateUs);
    EXPECT_TRUE(merged.mCloudsEnabled);
    EXPECT_EQ(merged.mLastCompletedRegion, 3);
    // Local items come first and win on a shared uuid: 14001000 keeps quantity 5 and unseen, not
    // the remote 2 and seen, and the quantities are not added. Remote items not held locally
    // follow in their remote order.
    const std::vector<Purchaseable> expected = {
        {14001000, 5, false}, {13002000, 1, true}, {13001000, 1, true}, {13005000, 1, false}};
    EXPECT_EQ(merged.mOwnedUUID, expected);

    log.Clear();
    EXPECT_FALSE(merged.MergeFromJsonStr(""));
    EXPECT_TRUE(log.Contains("not applied", engine::LogLevel::Error));
}

// Follows one mission slot through two awards, then moves to the edges of the valid range.
// CalcNewStars has to be asked before AwardStars, because afterwards the stars are held and the
// answer drops to 0.
TEST_F(ProfileTest, StarsKeepTheBestTimesAndCountOnlyNewOnes) {
    Profile p;
    // The elements not listed are zero-initialised, so stars 3 to 9 are false.
    const std::array<bool, 10> first = {true, false, true};
    const std::array<float, 10> firstTimes = {100, 0, 120};
    EXPECT_EQ(p.CalcNewStars(2, 3, first), 2);
    p.AwardStars(2, 3, first, firstTimes);
    EXPECT_EQ(p.mLastCompletedRegion, 2);
    EXPECT_EQ(p.mLastCompletedSeq, 3);
    EXPECT_TRUE(p.HasStar(2, 3, 0));
    EXPECT_TRUE(p.HasStar(2, 3, 2));
    EXPECT_FALSE(p.HasStar(2, 3, 1));

    // Slower for star 0, faster for star 2, new star 1: only star 1 is new.
    p.mLastCompletedRegion = -1;
    const std::array<bool, 10> second = {true, true, true};
    const std::array<float, 10> secondTimes = {150, 90, 80};
    EXPECT_EQ(p.CalcNewStars(2, 3, second), 1);
    p.AwardStars(2, 3, second, secondTimes);
    // A reference into the profile and not a copy, so the checks further down see what
    // SetTimeInMission changes. Region 2, sequence 3 is slot 2 * 5 + 3 = 13.
    const ProfileMission& slot = p.mMission[static_cast<size_t>(Profile::CalcIndex(2, 3))];
    EXPECT_FLOAT_EQ(slot.mStarTimes[0], 100);
    EXPECT_FLOAT_EQ(slot.mStarTimes[1], 90);
    EXPECT_FLOAT_EQ(slot.mStarTimes[2], 80);
    EXPECT_EQ(p.mLastCompletedRegion, -1);  // star 0 was held already
    EXPECT_EQ(p.CalcNewStars(2, 3, second), 0);
    EXPECT_EQ(p.CalcTotalStars(), 3);

    // Lower is better: 200 is recorded as the first time, 250 is slower and ignored, and 150
    // replaces it.
    p.SetTimeInMission(2, 3, 200);
    p.SetTimeInMission(2, 3, 250);
    EXPECT_FLOAT_EQ(slot.mBestTime, 200);
    p.SetTimeInMission(2, 3, 150);
    EXPECT_FLOAT_EQ(slot.mBestTime, 150);

    // Outside the slots and the ten stars: logged, nothing changes, no out-of-range access.
    log.Clear();
    // Twelve flags are more than a slot has stars, and three times are fewer. Region 59, sequence
    // 4 is slot 299, the last one.
    const std::array<bool, 12> tooMany = {true, true, true, true, true, true,
                                          true, true, true, true, true, true};
    p.AwardStars(59, 4, tooMany, std::array<float, 3>{1, 2, 3});
    EXPECT_TRUE(p.HasStar(59, 4, 9));
    EXPECT_FALSE(p.HasStar(60, 0, 0));
    EXPECT_FALSE(p.HasStar(-1, 0, 0));
    p.AwardStar(0, 0, 10);
    p.AwardStar(0, 300, 0);
    // 3 stars from before plus 10 in slot 299. The two surplus flags added nothing, and neither
    // did star 10 or sequence 300. Stars 3 to 9 were awarded although no time came with them.
    EXPECT_EQ(p.CalcTotalStars(), 13);
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 4u);

    p.GiveAllStars();
    // 300 slots times 10 stars.
    EXPECT_EQ(p.CalcTotalStars(), 3000);
}

// Subtracting stops at zero: 250 gold less 300 gives 0 and not -50, and 2 drops less 3 gives 0.
TEST_F(ProfileTest, CurrenciesClampSubtractionsOnly) {
    Profile p;
    p.DecGold(300);
    EXPECT_EQ(p.GetGold(), 0);
    p.IncSilver(5000);
    EXPECT_EQ(p.GetSilver(), 6000);
    p.DecSilver(1);
    EXPECT_EQ(p.GetSilver(), 5999);
    p.SetDrops(2);
    p.DecDrops(3);
    EXPECT_EQ(p.GetDrops(), 0);
    // 2147483000 + 1000 would be 2147484000, past what an int32 can hold, so the sum is held at
    // the maximum and does not wrap to a negative balance.
    p.SetSilver(2147483000);
    p.IncSilver(1000);
    EXPECT_EQ(p.GetSilver(), 2147483647);  // stops at the int32 end
    p.IncPctBonus(25);
    p.DecPctBonus(10);
    EXPECT_EQ(p.GetPctBonus(), 15);
}

TEST_F(ProfileTest, StickRadiusFollowsTheSensitivity) {
    const std::pair<float, float> rows[] = {{-0.5f, 200}, {0.0f, 200}, {0.66f, 101}, {1.0f, 50}, {1.5f, 50}};
    for (const auto& [sensitivity, radius] : rows) {
        Profile p;
        p.mTouchJoystickSensitivity = sensitivity;
        // 0.66 has no exact float form, so the comparison needs a small tolerance.
        EXPECT_NEAR(p.GetStickRadius(), radius, 1e-4f) << sensitivity;
    }
    Profile p;
    // Both fields are moved off their defaults first; otherwise a reset that did nothing would
    // pass.
    p.mAccelXSens = 0.9f;
    p.mHudMarginWidth = 0.3f;
    p.DefaultControlOptions();
    p.DefaultHudMargins();
    EXPECT_FLOAT_EQ(p.mAccelXSens, 0.4f);
    EXPECT_FLOAT_EQ(p.mHudMarginWidth, 0.1f);
}

// Adding never overwrites: a repeated uuid keeps its first record, including the seen flag, and a
// repeated stats entry keeps its counters.
TEST_F(ProfileTest, OwnedItemsAndAircraftStats) {
    Profile p;
    p.AddPurchasable(13001000, false);
    p.AddPurchasable(13001000, true);  // held already
    ASSERT_EQ(p.mOwnedUUID.size(), 1u);
    EXPECT_FALSE(p.mOwnedUUID[0].seen);
    p.IncPurchasable(13001000);
    // Raising an item that is not held adds it with quantity 1 and already marked as seen.
    p.IncPurchasable(27000000);
    EXPECT_EQ(p.GetPurchasable(13001000)->qty, 2);
    EXPECT_EQ(p.GetPurchasable(27000000)->qty, 1);
    EXPECT_TRUE(p.GetPurchasable(27000000)->seen);
    EXPECT_EQ(p.GetPurchasable(5), nullptr);
    // Index 1 is the entry added by IncPurchasable and index 2 is this repeat. Setting the
    // quantity has to reach both, and the call returns false here although both changed.
    p.mOwnedUUID.push_back({27000000, 4, true});  // a list from a file may repeat a uuid
    EXPECT_FALSE(p.SetPurchasableQty(27000000, 0));
    EXPECT_EQ(p.mOwnedUUID[1].qty, 0);
    EXPECT_EQ(p.mOwnedUUID[2].qty, 0);

    EXPECT_FALSE(p.HasAircraftStats(13001000));
    EXPECT_EQ(p.GetAircraftStats(13001000), nullptr);
    p.AddAircraftStats(13001000);
    ASSERT_NE(p.GetAircraftStats(13001000), nullptr);
    // The pointer leads to the stored record, so writing through it changes the profile. It is
    // null until AddAircraftStats has created the entry.
    p.GetAircraftStats(13001000)->mShipsDestroyedPerAircraft = 3;
    p.AddAircraftStats(13001000);  // logged, kept
    EXPECT_EQ(p.GetAircraftStats(13001000)->mShipsDestroyedPerAircraft, 3);
    EXPECT_EQ(p.mMissionsAircraftStats.count("13001000"), 1u);

    // Valid achievement indices are 0 to 99. Asking for 100 gives false, and adding -1 must pass
    // without touching the array.
    EXPECT_FALSE(p.HasAchievement(100));
    p.AddAchievement(-1);
    p.AddAchievement(99);
    EXPECT_TRUE(p.HasAchievement(99));
}

// One function serves both directions, so applying it twice must give back the input. The texts
// range over one to four byte UTF-8 sequences up to the last code point.
TEST_F(ProfileTest, ScramblingIsItsOwnInverseOnAnyText) {
    // The text with a NUL is built with its length of 12, since construction from a plain literal
    // would stop at the NUL and test only the first four characters.
    const std::string texts[] = {
        "",
        R"({"mName":"Pilot","mSilver":5})",
        "Ñandú über Åland, ça va",
        "飛行機 とり 新しい",
        "plane \xF0\x9F\x9B\xA9 and rocket \xF0\x9F\x9A\x80 \xF4\x8F\xBF\xBF",  // surrogate pairs, U+10FFFF
        std::string("nul \0 inside", 12),
        "\xEF\xBF\xBF\xEF\xBF\xBE",  // U+FFFF, U+FFFE
    };
    for (const std::string& text : texts) {
        const std::string scrambled = Profile::Scramble(text);
        EXPECT_EQ(Profile::Scramble(scrambled), text) << text;
        // An empty text has nothing to alter, so only the others must come out different.
        if (!text.empty()) {
            EXPECT_NE(scrambled, text);
        }
    }
    // ASCII JSON scrambles to ASCII without control characters (no NUL, no line break).
    const std::string json = Profile().ToJsonString();
    // Both bounds are needed because the signedness of char depends on the platform: a byte above
    // 0x7F is negative and fails the first, or positive and fails the second. ASSERT stops at the
    // first bad character instead of reporting each one.
    for (char c : Profile::Scramble(json))
        ASSERT_TRUE(c >= 0x20 && c <= 0x7F) << static_cast<int>(c);
    // Bytes that are not UTF-8 read as U+FFFD and never crash.
    EXPECT_EQ(Profile::Scramble(Profile::Scramble("a\xFF\xC3")), "a\xEF\xBF\xBD\xEF\xBF\xBD");
}

// The form is month/day/year with a 24-hour clock, each part padded with zeros to a fixed width.
// The setters store that text in the profile, and ParseDateTime turns it back into the same six
// numbers.
TEST_F(ProfileTest, DatesUseOneFixedForm) {
    const Profile::DateTime when{2026, 2, 28, 7, 5, 9};
    EXPECT_EQ(Profile::FormatDateTime(when), "02/28/2026 07:05:09");
    Profile p;
    p.SetLastAdForGold(when);
    p.SetLastBonusDate({2024, 2, 29, 0, 0, 0});
    p.SetLastSyncDate({1999, 12, 31, 23, 59, 59});
    EXPECT_EQ(p.mLastBonusDate, "02/29/2024 00:00:00");
    Profile::DateTime back;
    ASSERT_TRUE(Profile::ParseDateTime(p.mLastAdForGold, back));
    EXPECT_EQ(back, when);
    ASSERT_TRUE(Profile::ParseDateTime(p.mLastSyncDate, back));
    EXPECT_EQ(back, (Profile::DateTime{1999, 12, 31, 23, 59, 59}));

    // Besides wrong widths and separators, the list covers impossible calendar dates: 2025 has no
    // February 29, while 2024 above does, and April ends on the 30th. Year 0, hour 24, minute 60
    // and trailing text are refused too.
    const char* bad[] = {"",
                         "2/28/2026 07:05:09",
                         "02/28/2026 7:05:09",
                         "28.02.2026 07:05:09",
                         "13/01/2026 00:00:00",
                         "02/29/2025 00:00:00",
                         "04/31/2026 00:00:00",
                         "01/01/2026 24:00:00",
                         "01/01/2026 00:60:00",
                         "01/01/0000 00:00:00",
                         "01/01/2026 00:00:00 PM",
                         "01/01/2026T00:00:00"};
    for (const char* text : bad) {
        // Six distinct values, so that a partial write would show. In the row with hour 24, for
        // instance, the date part is valid but must not reach the output.
        Profile::DateTime out{1, 2, 3, 4, 5, 6};
        EXPECT_FALSE(Profile::ParseDateTime(text, out)) << text;
        EXPECT_EQ(out, (Profile::DateTime{1, 2, 3, 4, 5, 6}));
    }
}

}  // namespace
