// The results chain on its shipped layouts: the star states and the staged count-up of each star's
// silver (rank bonus rounded half to even, video bonus), the first-time gold, and the commit read
// back from the save file; the commit happens once whatever is tapped, and a failed save is
// reported. Then the rank-up (its emblem clamped, the catalogue untouched) and the scramble award.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/render/Sprite.hpp"
#include "game/profile/Profile.hpp"
#include "game/profile/ProfileFiles.hpp"
#include "tests/ui/support/FlightScreensTest.hpp"

namespace {

using Stars = std::array<bool, 4>;
const std::string kPanel = "MenuMissionResults/Canvas/Panel/";
// Four scrambles: requirements 0, 10, 10 (a later twin) and 30.
const char* kScrambles = R"([
    {"enabled": true, "uuid": "s1", "type": 3, "name": "Low", "reg": 20, "seq": 1, "starreq": 0},
    {"enabled": true, "uuid": "s2", "type": 3, "name": "Middle", "reg": 20, "seq": 2, "starreq": 10},
    {"enabled": true, "uuid": "s3", "type": 3, "name": "Twin", "reg": 20, "seq": 3, "starreq": 10},
    {"enabled": true, "uuid": "s4", "type": 3, "name": "High", "reg": 20, "seq": 4, "starreq": 30}])";

class MissionResultsTest : public FlightScreensTest {
protected:
    void SetUp() override {
        FlightScreensTest::SetUp();
        const int silver[4][2] = {{25, 10}, {35, 20}, {40, 16}, {50, 30}};
        for (size_t i = 0; i < 4; ++i) {
            campaign.mStarInfo[i].mSilverInitial = silver[i][0];
            campaign.mStarInfo[i].mSilverSubsequent = silver[i][1];
        }
        campaign.mGold = 5;
    }
    // A flight of the campaign mission that earned the given stars, with the given stars held before.
    // With otherMissions complete missions of regions 2 on (4 stars each) held as well.
    void Flight(const Stars& earned, const Stars& held, int pctBonus, int otherMissions = 0) {
        logic->GetProfile() = Profile();
        logic->GetProfile().mPctBonus = pctBonus;
        std::array<bool, PlayerStat::NUM_STARS> had{};
        std::array<float, PlayerStat::NUM_STARS> times{};
        const std::array<bool, PlayerStat::NUM_STARS> all{true, true, true, true, false};
        for (int m = 0; m < otherMissions; ++m)
            logic->GetProfile().AwardStars(2 + m / 5, 1 + m % 5, all, times);
        for (size_t i = 0; i < 4; ++i)
            had[i] = held[i];
        logic->GetProfile().AwardStars(campaign.mRegion, campaign.mSeq, had, times);
        logic->SaveProfile(false);
        stat->Reset();
        for (int i = 0; i < 4; ++i)
            if (earned[static_cast<size_t>(i)]) stat->AwardStar(i, 10.0f * static_cast<float>(i + 1));
        stat->mTimeInMission = 187;
    }
    std::string Reward(int i) const {
        return driver.GetText(kPanel + "Stars/Star" + std::to_string(i) + "/Reward");
    }
    bool StarShown(int i, const char* kind) const {
        return driver.IsActive(kPanel + "Stars/Star" + std::to_string(i) + "/" + kind);
    }
    void WaitForCommit() {
        for (int i = 0; i < 400 && !stat->mCommitted; ++i)
            driver.Wait();
        ASSERT_TRUE(stat->mCommitted);
        driver.Wait(30);  // the last rolls end
    }
};

// 140 stars held give the shipped rank factor 1.5: 25 -> 37.5 -> 38 and 35 -> 52.5 -> 52 (halves to even); a
// 10 % video bonus takes 38 to 41.8 -> 42. A star held and earned again pays its repeat value, a star held
// but not earned shows as previous and pays nothing; gold comes once, with the set of four completed.
TEST_F(MissionResultsTest, CountUpTableAndTheCommitReadBack) {
    struct Row {
        const char* name;
        Stars earned, held;
        int pct;
        std::array<const char*, 4> rewards;
        int total, gold;
        bool bonusReceived;
    };
    const Row rows[] = {
        {"first stars", {1, 1, 0, 0}, {0, 0, 0, 0}, 0, {"38", "52", "0", "0"}, 90, 0, false},
        {"video bonus", {1, 1, 0, 0}, {0, 0, 0, 0}, 10, {"42", "57", "0", "0"}, 99, 0, false},
        {"repeat and previous", {1, 0, 0, 0}, {1, 1, 0, 0}, 0, {"15", "0", "0", "0"}, 15, 0, false},
        {"completes the four", {0, 0, 1, 1}, {1, 1, 0, 0}, 0, {"0", "0", "60", "75"}, 135, 5, false},
        {"replay of all four", {1, 1, 1, 1}, {1, 1, 1, 1}, 0, {"15", "30", "24", "45"}, 114, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Flight(row.earned, row.held, row.pct, 35);
        ASSERT_FLOAT_EQ(logic->GetCurrentRankFactor(), 1.5f);
        ASSERT_NE(manager->Push(ScreenNames::MenuMissionResults), nullptr);
        EXPECT_EQ(driver.GetText(kPanel + "TotalTime"), "3:07");
        EXPECT_EQ(driver.GetText(kPanel + "MissionName"), "1-1 First Flight");
        for (int i = 0; i < 4; ++i) {
            const bool earned = row.earned[static_cast<size_t>(i)], held = row.held[static_cast<size_t>(i)];
            EXPECT_EQ(StarShown(i, "Initial"), earned && !held) << i;
            EXPECT_EQ(StarShown(i, "Subsequent"), earned && held) << i;
            EXPECT_EQ(StarShown(i, "Previous"), !earned && held) << i;
        }
        EXPECT_EQ(driver.IsActive(kPanel + "BonusReceived"), row.bonusReceived);
        WaitForCommit();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Reward(i), row.rewards[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(driver.GetText(kPanel + "TotalEarned"), std::to_string(row.total));
        EXPECT_EQ(driver.GetText(kPanel + "Gold"), std::to_string(row.gold));

        const Profile saved = Restarted();
        EXPECT_EQ(saved.mSilver, Profile().mSilver + row.total);
        EXPECT_EQ(saved.mGold, Profile().mGold + row.gold);
        EXPECT_EQ(saved.mPctBonus, 0);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(saved.HasStar(campaign.mRegion, campaign.mSeq, i),
                      row.earned[static_cast<size_t>(i)] || row.held[static_cast<size_t>(i)])
                << i;
        Tap(kPanel + "BtnContinue");
        EXPECT_EQ(TopName(), ScreenNames::MenuMissionCleanup);
        manager->Pop();
    }
}

// Continue during the count-up skips it and commits at once; the routine's own commit, a second
// tap and the screen's closing add nothing.
TEST_F(MissionResultsTest, TheFlightIsCommittedOnceWhateverIsTapped) {
    Flight({1, 1, 0, 0}, {0, 0, 0, 0}, 0);
    ASSERT_NE(manager->Push(ScreenNames::MenuMissionResults), nullptr);
    driver.Wait(10);
    ASSERT_FALSE(stat->mCommitted);
    Tap(kPanel + "BtnContinue");
    EXPECT_TRUE(stat->mCommitted);
    const int silver = logic->GetProfile().mSilver;
    EXPECT_EQ(silver, Profile().mSilver + 25 + 35);
    EXPECT_FALSE(driver.Tap(kPanel + "BtnContinue").ok) << "the results are gone";
    driver.Wait(400);
    EXPECT_EQ(logic->GetProfile().mSilver, silver);
    EXPECT_EQ(Restarted().mSilver, silver);
    EXPECT_EQ(logic->GetProfile().mMissionsCompleted, 1);
}

// A commit whose save fails is reported with the notice over the results; the progress stays in
// memory, and after the notice continue goes on.
TEST_F(MissionResultsTest, AFailedSaveIsReported) {
    Flight({1, 0, 0, 0}, {0, 0, 0, 0}, 0);
    BreakSaveFile();
    ASSERT_NE(manager->Push(ScreenNames::MenuMissionResults), nullptr);
    WaitForCommit();
    ASSERT_EQ(TopName(), ScreenNames::MenuDialogNotification);
    EXPECT_EQ(driver.GetText("MenuDialogNotification/Canvas/Panel/Message"),
              engine::Localization::Get("SaveFailed"));
    EXPECT_EQ(logic->GetProfile().mSilver, Profile().mSilver + 25) << "kept in memory";
    Tap("MenuDialogNotification/Canvas/Panel/BtnOK");
    ASSERT_EQ(TopName(), ScreenNames::MenuMissionResults);
    Tap(kPanel + "BtnContinue");
    EXPECT_EQ(TopName(), ScreenNames::MenuMissionCleanup);
}

// The rank-up after a flight that reached a rank beyond the emblems: the emblem is the last one,
// the texts name the real rank, and the ranks catalogue keeps its record as it was. 1.15 shows as
// 15 % here (rounded). Continue goes to the scramble award when one was unlocked.
TEST_F(MissionResultsTest, RankUpClampsTheEmblemAndLeavesTheCatalogue) {
    Flight({1, 1, 1, 1}, {0, 0, 0, 0}, 0);
    std::array<bool, PlayerStat::NUM_STARS> all{true, true, true, true, false};
    std::array<float, PlayerStat::NUM_STARS> times{};
    for (int seq = 1; seq <= 4; ++seq)
        logic->GetProfile().AwardStars(2, seq, all, times);
    const std::array<bool, PlayerStat::NUM_STARS> one{true, false, false, false, false};
    logic->GetProfile().AwardStars(3, 1, one, times);  // 17 held, 21 after
    const std::vector<engine::Sprite> emblems = engine::SpriteSheets::LoadAll("UI/Ranks");
    ASSERT_GE(emblems.size(), 3u);
    logic->mRankSprites.assign(emblems.begin(), emblems.begin() + 3);
    stat->mGotNewScramble = true;
    ASSERT_NE(MissionInfoList::CreateFromJson(kScrambles), nullptr);
    ASSERT_NE(manager->Push(ScreenNames::MenuRankUp), nullptr);
    const RanksInfo* rank = logic->GetRankInfo(21);
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->mRankId, 3) << "the catalogue record is not written";
    const std::string panel = "MenuRankUp/Canvas/Panel/";
    EXPECT_EQ(driver.GetText(panel + "Rank"), "Rank 4");
    EXPECT_EQ(driver.GetText(panel + "RankName"), rank->mRank);
    EXPECT_EQ(driver.GetSpriteName(panel + "RankImage"), emblems[2].name);
    EXPECT_EQ(driver.GetText(panel + "RankMult"), "15%");
    EXPECT_TRUE(driver.IsActive(panel + "SupplyDrops"));
    EXPECT_EQ(driver.GetText(panel + "SupplyDrops/DropsAward"), "+ " + std::to_string(rank->mDropsAward));
    Tap(panel + "BtnContinue");
    EXPECT_EQ(TopName(), ScreenNames::MenuScrambleAward);
}

// The scramble award shows the scramble with the highest requirement reached (the earlier of equal
// ones); without any scramble in the catalogue it goes on to the main menu.
TEST_F(MissionResultsTest, ScrambleAwardPicksTheHighestReachedAndFallsBackToTheMainMenu) {
    ASSERT_NE(MissionInfoList::CreateFromJson(kScrambles), nullptr);
    std::array<bool, PlayerStat::NUM_STARS> all{true, true, true, true, false};
    std::array<float, PlayerStat::NUM_STARS> times{};
    for (int seq = 1; seq <= 3; ++seq)
        logic->GetProfile().AwardStars(2, seq, all, times);  // 12 stars
    ASSERT_NE(manager->Push(ScreenNames::MenuScrambleAward), nullptr);
    EXPECT_EQ(driver.GetText("MenuScrambleAward/Canvas/Panel/Scramble/Name"), "Middle");
    Tap("MenuScrambleAward/Canvas/Panel/BtnContinue");
    EXPECT_EQ(TopName(), ScreenNames::MenuMissionCleanup);
    manager->Pop();

    ASSERT_NE(MissionInfoList::CreateFromJson(
                  R"([{"enabled": true, "uuid": "m1", "type": 0, "name": "Campaign"}])"),
              nullptr);
    ASSERT_NE(manager->Push(ScreenNames::MenuScrambleAward), nullptr);
    driver.Wait();
    EXPECT_EQ(TopName(), ScreenNames::MenuMain);
}

}  // namespace
