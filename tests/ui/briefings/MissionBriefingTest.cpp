// The mission briefing on its shipped layout over the shipped missions catalogue: the objectives
// and the count-up of each star's silver (first-time or repeat value, the rank factor, a video
// bonus), the all-stars gold, the bonus video and the way back and on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Device.hpp"
#include "engine/core/Resources.hpp"
#include "engine/json/Json.hpp"
#include "engine/platform/Advertisement.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/PlatformSettings.hpp"
#include "framework/core/ZennTime.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/AdsInfoList.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/catalogue/RanksInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/AdManager2.hpp"
#include "tests/ui/support/ScreenTest.hpp"
#include "ui/briefings/MenuMissionObjectives.hpp"
#include "ui/frame/ScreenNames.hpp"

namespace {

// Opens the briefing for a chosen mission through Open and compares its labels with figures worked
// out again from the same catalogue records. SetUp builds the screens, an ad service and a
// missions list with edited types. The tests set stars, language and mPctBonus on the shared
// profile before opening, since the briefing shows that state. Open pushes one screen and replaces
// it, so one Pop after each Open keeps the menu stack level between rounds.
class MissionBriefingTest : public ScreenTest {
protected:
    void SetUp() override {
        engine::Platform::ResetForTests();
        engine::Device::OverrideSystemMemoryMB(2048);
        engine::PlatformSettings::Current().adsGameId = "test-game";
        BuildMain();
        AddStandIn(ScreenNames::MenuAircraftSelect);
        engine::GameObject::Create("Time")->AddComponent<ZennTime>();
        engine::GameObject::Create("Ads")->AddComponent<AdManager2>();
        // Loaded only when BuildMain left it null; the count-up test depends on the rank factor.
        if (!logic->mRankInfoList)
            logic->mRankInfoList = RanksInfoList::CreateFromResource("Databases/Ranks");
        // The types the catalogue carries once the mission scenes ship: special operations SPECIALOPS.
        engine::JsonParseResult json =
            engine::Json::Parse(*engine::Resources::LoadText("Databases/Missions"));
        ASSERT_TRUE(json.ok);
        // rfind with position 0 can match only at the start, so this is a prefix test: so01 gets
        // type 6 and m0101 gets 0. The Back test opens one mission of each kind.
        for (auto& m : json.value.Raw())
            m["type"] = m["uuid"].get<std::string>().rfind("so", 0) == 0 ? 6 : 0;
        // The edited JSON is written out and parsed again, so the new types pass through the
        // catalogue's own loader.
        missions = MissionInfoList::CreateFromJson(json.value.Dump());
        ASSERT_NE(missions, nullptr);
        driver.Wait(2);
    }
    void TearDown() override {
        engine::Platform::ResetForTests();
        ScreenTest::TearDown();
    }
    Profile& P() { return logic->GetProfile(); }
    // The mission must be stored in logic before the briefing replaces MenuMain, because the
    // screen takes no mission argument.
    MenuMissionObjectives* Open(const char* uuid) {
        logic->mCurMissionInfo = missions->FindMissionInfoByUuid(uuid);
        manager->Push(ScreenNames::MenuMain);
        MenuMissionObjectives* screen =
            ScreenAs<MenuMissionObjectives>(ReplaceScreen(ScreenNames::MenuMissionObjectives));
        driver.Wait(240);  // the whole count-up
        return screen;
    }
    // Star indexes count from 0 but the layout's names count from 1: Reward(1) is the path ending
    // in Star2/Reward.
    static std::string Reward(int star) {
        return "MenuMissionObjectives/Canvas/Star" + std::to_string(star + 1) + "/Reward";
    }
    const MissionInfoList* missions = nullptr;
};

TEST_F(MissionBriefingTest, TheCountUpEndsOnTheCatalogueRewardsTimesRankAndVideoBonus) {
    // Enough stars elsewhere for a rank factor above 1; star 1 of m0102 already earned.
    for (int region = 10; region < 16 && logic->GetCurrentRankFactor() <= 1.0f; ++region)
        for (int seq = 1; seq <= 5; ++seq)
            for (int s = 0; s < 4; ++s)
                P().AwardStar(region, seq, s);
    // Region 1, sequence 2, star 0 is the first star of m0102, so that star alone should show its
    // repeat value.
    P().AwardStar(1, 2, 0);
    // Read after the last award, because each star can raise the rank.
    const float factor = logic->GetCurrentRankFactor();
    // At a factor of exactly 1 the rank multiplication would leave no trace in the labels, and the
    // test would prove nothing about it.
    ASSERT_GT(factor, 1.0f);
    P().mLanguage = Profile::SPANISH;
    struct Case {
        int pct;  // pending video bonus
    };
    for (const Case c : {Case{0}, Case{50}}) {
        SCOPED_TRACE(c.pct);
        P().mPctBonus = c.pct;
        MenuMissionObjectives* screen = Open("m0102");
        ASSERT_NE(screen, nullptr);
        const MissionInfo& m = *missions->FindMissionInfoByUuid("m0102");
        EXPECT_EQ(engine::UiDriver::GetText("MenuMissionObjectives/Canvas/Title"), m.mNameS);
        EXPECT_EQ(engine::UiDriver::GetText("MenuMissionObjectives/Canvas/Number"), "1-2");
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const MissionInfo::StarInfo& star = m.mStarInfo[static_cast<size_t>(i)];
            // Only index 0 was awarded above; the other three stars still pay the first-time
            // value.
            const int base = i == 0 ? star.mSilverSubsequent : star.mSilverInitial;
            // Rounding happens twice, after the rank and again after the bonus, with halves going
            // to the even number. With a factor of 1.25, a base of 50 and a 50% bonus, 62.5
            // becomes 62 and then 93; rounding once at the end would give 94.
            const float rank = std::nearbyint(factor * static_cast<float>(base));
            const int expected =
                static_cast<int>(std::nearbyint((static_cast<float>(c.pct) / 100.0f + 1.0f) * rank));
            EXPECT_EQ(engine::UiDriver::GetText(Reward(i)), std::to_string(expected));
            EXPECT_EQ(engine::UiDriver::GetText("MenuMissionObjectives/Canvas/Star" + std::to_string(i + 1) +
                                                "/Objective"),
                      star.mNameS);
        }
        EXPECT_EQ(engine::UiDriver::GetText("MenuMissionObjectives/Canvas/Gold/Amount"),
                  std::to_string(m.mGold));
        EXPECT_EQ(engine::UiDriver::GetText("MenuMissionObjectives/Canvas/BtnBonus/Reward"),
                  "+ " + std::to_string(c.pct) + "% MORE");
        // A pending bonus switches the video button off, so a second one cannot be added on top.
        EXPECT_EQ(engine::UiDriver::IsInteractable("MenuMissionObjectives/Canvas/BtnBonus"), c.pct == 0);
        // Closes the briefing so that the next case opens a new one with its own bonus.
        manager->Pop();
    }
}

TEST_F(MissionBriefingTest, TheBonusVideoRaisesTheValuesAndBackAndAcceptGoOn) {
    engine::Advertisement::ScriptPlacement("rewardedVideo", {true, engine::ShowResult::Finished, 0.2});
    // The button can be tapped only while no bonus is pending.
    P().mPctBonus = 0;
    Open("m0101");
    // Kept from before the video as the baseline; the second star is still unearned here, so it
    // shows its first-time value.
    const std::string before = engine::UiDriver::GetText(Reward(1));
    ASSERT_TRUE(driver.Tap("MenuMissionObjectives/Canvas/BtnBonus").ok)
        << driver.CanTouch("MenuMissionObjectives/Canvas/BtnBonus").reason;
    driver.Wait(300);  // the video, then the count-up again
    EXPECT_EQ(TopName(), ScreenNames::MenuMissionObjectives);
    EXPECT_EQ(P().mPctBonus, AdManager2::Instance()->GetAdInfo("rewardedVideo")->mPctBonus);
    EXPECT_EQ(engine::UiDriver::GetText("MenuMissionObjectives/Canvas/BtnBonus/Reward"),
              "+ " + std::to_string(P().mPctBonus) + "% MORE");
    // The comparison is strict and numeric, since as text "95" would sort after "142".
    EXPECT_GT(std::stoi(engine::UiDriver::GetText(Reward(1))), std::stoi(before));
    EXPECT_FALSE(engine::UiDriver::IsInteractable("MenuMissionObjectives/Canvas/BtnBonus"));

    ASSERT_TRUE(driver.Tap("MenuMissionObjectives/Canvas/BtnAccept").ok);
    driver.Wait(30);
    EXPECT_EQ(TopName(), ScreenNames::MenuAircraftSelect);
    manager->Pop();
    // Back: to the list the mission came from.
    for (const auto& [uuid, list] :
         {std::pair{"m0101", ScreenNames::MenuMissions}, std::pair{"so01", ScreenNames::MenuSpecialOps}}) {
        Open(uuid);
        SCOPED_TRACE(uuid);
        // A special operation shows its number alone, where an ordinary mission shows region and
        // number as in 1-2.
        if (std::string(uuid) == "so01") {
            EXPECT_EQ(engine::UiDriver::GetText("MenuMissionObjectives/Canvas/Number"), "1");
            EXPECT_TRUE(engine::UiDriver::IsActive("MenuMissionObjectives/Canvas/MapRed"));
        }
        ASSERT_TRUE(driver.Tap("MenuMissionObjectives/Canvas/TopBar/BtnBack").ok);
        driver.Wait(30);
        // Open put MenuMain on the stack, so reaching the list shows that Back chooses its target
        // from the mission and not from the screen opened earlier.
        EXPECT_EQ(TopName(), list);
        manager->Pop();
    }
}

}  // namespace
