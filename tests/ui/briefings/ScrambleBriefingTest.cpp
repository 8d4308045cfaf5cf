// The scramble and free-flight briefing on its shipped layout: the earning boost bought up to three
// times for gold, a gold-short purchase, free flight's plain accept, and Back.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Resources.hpp"
#include "engine/json/Json.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "tests/ui/support/ScreenTest.hpp"
#include "ui/briefings/MenuScrambleObjectives.hpp"
#include "ui/frame/ScreenNames.hpp"

namespace {

// Opens the briefing for a scramble or for free flight and follows the gold and the owned boost
// count in the shared profile as buttons are tapped. Open stores the mission in logic, then pushes
// MenuScramble and replaces it with the briefing. Expected prices come from the catalogue record
// in boost, so the tests hold whatever the boost costs.
class ScrambleBriefingTest : public ScreenTest {
protected:
    void SetUp() override {
        BuildMain();
        AddStandIn(ScreenNames::MenuScramble);
        AddStandIn(ScreenNames::MenuAircraftSelect);
        // The types the catalogue carries once the mission scenes ship.
        engine::JsonParseResult json =
            engine::Json::Parse(*engine::Resources::LoadText("Databases/Missions"));
        ASSERT_TRUE(json.ok);
        for (auto& m : json.value.Raw()) {
            const std::string uuid = m["uuid"].get<std::string>();
            // Each rfind at position 0 tests a prefix: sc01 becomes type 3, uuids starting with ff
            // become 5, and the rest become 0.
            m["type"] = uuid.rfind("sc", 0) == 0 ? 3 : uuid.rfind("ff", 0) == 0 ? 5 : 0;
        }
        missions = MissionInfoList::CreateFromJson(json.value.Dump());
        ASSERT_NE(missions, nullptr);
        boost = PurchasablesInfoList::CreateFromResource("Databases/Purchasable")
                    ->FindItemByUuid(MenuScrambleObjectives::SCRAMBLE_REWARD);
        ASSERT_NE(boost, nullptr);
    }
    Profile& P() { return logic->GetProfile(); }
    void Open(const MissionInfo* mission) {
        logic->mCurMissionInfo = mission;
        manager->Push(ScreenNames::MenuScramble);
        ReplaceScreen(ScreenNames::MenuScrambleObjectives);
        driver.Wait(5);
    }
    // A boost that was never bought has no record in the profile, which counts as 0.
    int Boosts() {
        const Purchaseable* owned = P().GetPurchasable(MenuScrambleObjectives::SCRAMBLE_REWARD);
        return owned ? owned->qty : 0;
    }
    const MissionInfoList* missions = nullptr;
    const PurchasablesInfo* boost = nullptr;
};

constexpr const char* kBtn = "MenuScrambleObjectives/Canvas/Boost/BtnIncrease";
constexpr const char* kOwned = "MenuScrambleObjectives/Canvas/Boost/Owned";

TEST_F(ScrambleBriefingTest, TheBoostIsBoughtForGoldUpToThreeTimes) {
    Open(missions->FindMissionInfoByUuid("sc01"));
    EXPECT_EQ(engine::UiDriver::GetText(kOwned), "0% Boost");
    EXPECT_EQ(engine::UiDriver::GetText(std::string(kBtn) + "/Header"), "10% Earning Boost");
    EXPECT_EQ(engine::UiDriver::GetText(std::string(kBtn) + "/Amount"), std::to_string(boost->mGold));
    // A scramble hides the plain accept button, which free flight uses.
    EXPECT_FALSE(engine::UiDriver::IsActive("MenuScrambleObjectives/Canvas/BtnAccept"));

    // Gold for two boosts only: the third tap changes nothing.
    P().mGold = 2 * boost->mGold;
    // With a price of g, the gold runs 2g, g, 0 and the last tap finds nothing to spend, so the
    // count stays at 2.
    for (int expected : {1, 2, 2}) {
        // The tap itself must succeed on the third round too: short gold leaves the button
        // touchable, and the purchase is what gets refused.
        ASSERT_TRUE(driver.Tap(kBtn).ok) << driver.CanTouch(kBtn).reason;
        driver.Wait(2);
        EXPECT_EQ(Boosts(), expected);
    }
    EXPECT_EQ(P().mGold, 0);
    EXPECT_EQ(engine::UiDriver::GetText(kOwned), "20% Boost");

    // The third boost, then the button is off and a fourth is refused even when called.
    P().mGold = 10 * boost->mGold;
    ASSERT_TRUE(driver.Tap(kBtn).ok);
    driver.Wait(2);
    EXPECT_EQ(Boosts(), 3);
    EXPECT_EQ(engine::UiDriver::GetText(kOwned), "30% Boost");
    // At three boosts the button stays visible but no longer reacts.
    EXPECT_FALSE(engine::UiDriver::IsInteractable(kBtn));
    // The handler is called directly because a tap cannot get through the disabled button; the
    // limit has to hold in the handler as well.
    ScreenAs<MenuScrambleObjectives>(manager->Top())->OnIncreaseBonus();
    EXPECT_EQ(Boosts(), 3);
    // One price has gone from the ten, for the third boost, so the refused fourth took no gold.
    EXPECT_EQ(P().mGold, 9 * boost->mGold);

    ASSERT_TRUE(driver.Tap("MenuScrambleObjectives/Canvas/TopBar/BtnBack").ok);
    driver.Wait(30);
    EXPECT_EQ(TopName(), ScreenNames::MenuScramble);
}

TEST_F(ScrambleBriefingTest, FreeFlightShowsOnlyThePlainAcceptAndBackGoesToTheMainMenu) {
    AddStandIn(ScreenNames::MenuMain);
    const MissionInfo* free = missions->GetFreeFlightMission();
    ASSERT_NE(free, nullptr);
    Open(free);
    EXPECT_EQ(engine::UiDriver::GetText("MenuScrambleObjectives/Canvas/Title"), free->mName);
    // Free flight hides the boost button altogether, unlike the limit of three, which only
    // disables it.
    EXPECT_FALSE(engine::UiDriver::IsActive(kBtn));
    EXPECT_FALSE(engine::UiDriver::IsActive("MenuScrambleObjectives/Canvas/BtnAcceptWithBonus"));
    ASSERT_TRUE(driver.Tap("MenuScrambleObjectives/Canvas/BtnAccept").ok);
    driver.Wait(5);
    EXPECT_EQ(TopName(), ScreenNames::MenuAircraftSelect);
    // Removes the aircraft screen that accepting led to, so the briefing can be opened again for
    // Back.
    manager->Pop();
    Open(free);
    ASSERT_TRUE(driver.Tap("MenuScrambleObjectives/Canvas/TopBar/BtnBack").ok);
    driver.Wait(30);
    // Open went through MenuScramble here too, so arriving at the main menu shows that the
    // free-flight mission decides where Back leads.
    EXPECT_EQ(TopName(), ScreenNames::MenuMain);
}

}  // namespace
