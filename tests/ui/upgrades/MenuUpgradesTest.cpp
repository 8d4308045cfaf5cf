// The upgrades screen on its shipped layout with the shipped catalogues: one button per upgrade
// category of the current aircraft with its stars, short name and next price; buying the next step
// for silver or for gold (and the weapons re-fitted on the hangar aircraft), the notices of a short
// purchase, the Fly button locked by the mission's requirements, the unseen marks, and where Fly
// leads.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "flight/aircraft/AircraftBase.hpp"
#include "flight/weapons/AircraftWeaponSystem.hpp"
#include "flight/weapons/WeaponPackage.hpp"
#include "framework/carousel/ZennScrollRect2.hpp"
#include "tests/ui/support/HangarScreenTest.hpp"
#include "ui/upgrades/MenuUpgrades.hpp"

namespace {

using engine::UiDriver;
using CAT = PurchasablesInfo::CATEGORIES;

// Prices and titles in these tests come from the shipped catalogue, so an edit to one of these
// records there has to be followed here.
constexpr uint32_t kTexan = 13001000;
constexpr uint32_t kGuns1 = 14001000;    // owned from the start, "Guns I"
constexpr uint32_t kGuns2 = 14002000;    // 240 silver or 3 gold
constexpr uint32_t kBombs1 = 15001000;   // 180 silver or 2 gold
constexpr uint32_t kEngine1 = 17001000;  // 210 silver or 2 gold
constexpr uint32_t kEngine2 = 17002000;  // 510 silver or 6 gold

// kPanel is built from kScreen during static initialisation, which runs in order of definition
// within one source file, so kScreen has to stay first.
const std::string kScreen = "MenuUpgrades/Canvas/";
const std::string kPanel = kScreen + "ConfirmGroup/";

// Without rest this is the path of the button itself; with rest it goes through the button's
// Content child. Button("Guns", "Cost/Gold/Price") gives
// "MenuUpgrades/Canvas/View/Content/BtnGuns/Content/Cost/Gold/Price".
std::string Button(const std::string& category, const std::string& rest = "") {
    return kScreen + "View/Content/Btn" + category + (rest.empty() ? "" : "/Content/" + rest);
}

class UpgradesTest : public HangarScreenTest {
protected:
    // Mission and aircraft are set before the push, so the screen finds them when it opens. The
    // requirements replace those of the fixture's own mission copy, which leaves the catalogue
    // alone; the default is a mission that requires nothing. The result is null when the push
    // fails, hence the assertion at each call.
    MenuUpgrades* Open(const std::vector<int32_t>& requirements = {}) {
        UseMission("m0101");
        mission.mCatReq = requirements;
        UseAircraft(kTexan);
        return upgrades = OpenScreen<MenuUpgrades>(ScreenNames::MenuUpgrades);
    }
    static bool Shown(const std::string& path) { return UiDriver::IsActive(path); }

    MenuUpgrades* upgrades = nullptr;
};

TEST_F(UpgradesTest, EachCategoryOfTheAircraftHasAButtonWithItsStarsNameAndNextPrice) {
    ASSERT_NE(Open(), nullptr);
    for (const char* category : {"Engine", "Armor", "Guns", "Bombs"})
        EXPECT_TRUE(Shown(Button(category))) << category;
    for (const char* category : {"Camera", "Rockets", "Torpedos", "DepthCharges", "Radar", "Radio", "Drops"})
        EXPECT_FALSE(Shown(Button(category))) << category << " has no upgrades on this aircraft";
    EXPECT_EQ(upgrades->mScrollRect2->mNumPages, 0) << "four buttons fit the view";

    // Guns: step 0 owned, step 1 for sale at either price.
    EXPECT_EQ(UiDriver::GetText(Button("Guns", "ShortName")), "Guns I");
    // A slot is active for each step of the chain: Guns has two steps, so Slot2 stays off.
    EXPECT_TRUE(Shown(Button("Guns", "Stars/Slot0")));
    EXPECT_TRUE(Shown(Button("Guns", "Stars/Slot1")));
    EXPECT_FALSE(Shown(Button("Guns", "Stars/Slot2")));
    EXPECT_TRUE(UiDriver::IsVisible(Button("Guns", "Stars/Slot0/Owned")));
    EXPECT_FALSE(UiDriver::IsVisible(Button("Guns", "Stars/Slot1/Owned")));
    EXPECT_TRUE(UiDriver::IsVisible(Button("Guns", "Stars/Slot1/Opened")));
    EXPECT_EQ(UiDriver::GetText(Button("Guns", "Cost/Silver/Price")), "240");
    EXPECT_EQ(UiDriver::GetText(Button("Guns", "Cost/Gold/Price")), "3");
    // Nothing owned: the category's own term; the first step is opened.
    EXPECT_EQ(UiDriver::GetText(Button("Engine", "ShortName")), "Base engine");
    EXPECT_EQ(UiDriver::GetText(Button("Bombs", "ShortName")), "No bombs");
    // With no bombs owned the step for sale is the first one, so the opened mark sits on Slot0,
    // where Guns has it on Slot1.
    EXPECT_TRUE(UiDriver::IsVisible(Button("Bombs", "Stars/Slot0/Opened")));
    EXPECT_TRUE(Shown(kScreen + "BtnFly"));
    EXPECT_FALSE(Shown(kScreen + "BtnLocked"));
    EXPECT_FALSE(Shown(kScreen + "NoPlayWarning"));
}

TEST_F(UpgradesTest, TheNextStepIsBoughtWithSilverOrWithGoldAndSaved) {
    ASSERT_NE(Open(), nullptr);
    // Balances are compared by difference, so the test needs no particular starting amount, only
    // enough for 210 silver and then 6 gold.
    const int32_t silver = P().mSilver, gold = P().mGold;
    ASSERT_TRUE(driver.Tap(Button("Engine")));
    EXPECT_TRUE(Shown(kPanel + "BoxNext"));
    EXPECT_FALSE(Shown(kPanel + "BoxCur")) << "nothing owned yet";
    EXPECT_EQ(UiDriver::GetText(kPanel + "BoxNext/Title"), "Tuned engine");
    ASSERT_TRUE(driver.Tap(kPanel + "BoxNext/GrpSilver"));
    EXPECT_FALSE(Shown(kScreen + "ConfirmGroup"));
    EXPECT_TRUE(P().HasPurchasable(kEngine1));
    EXPECT_EQ(P().mSilver, silver - 210);
    EXPECT_EQ(P().mGold, gold) << "one price only";
    // Read back from the save folder: the purchase itself has to write the profile, as nothing in
    // the test saves it.
    EXPECT_TRUE(Saved().HasPurchasable(kEngine1));
    EXPECT_EQ(UiDriver::GetText(Button("Engine", "ShortName")), "Engine I");

    // The next step shows the owned one beside it; gold pays it.
    ASSERT_TRUE(driver.Tap(Button("Engine")));
    EXPECT_TRUE(Shown(kPanel + "BoxCur"));
    EXPECT_TRUE(Shown(kPanel + "Plus"));
    EXPECT_EQ(UiDriver::GetText(kPanel + "BoxCur/Title"), "Tuned engine");
    EXPECT_EQ(UiDriver::GetText(kPanel + "BoxNext/Title"), "Supercharger");
    ASSERT_TRUE(driver.Tap(kPanel + "BoxNext/GrpGold"));
    EXPECT_TRUE(P().HasPurchasable(kEngine2));
    // Still only the 210 of the first step: paying the second one with gold leaves the silver as
    // it was.
    EXPECT_EQ(P().mSilver, silver - 210);
    EXPECT_EQ(P().mGold, gold - 6);
    // A complete chain shows the maxed marker and opens no panel.
    EXPECT_TRUE(Shown(Button("Engine", "Maxed")));
    EXPECT_FALSE(Shown(Button("Engine", "Cost")));
    // The button of a complete chain still accepts the tap; what must not happen is the panel
    // opening.
    ASSERT_TRUE(driver.Tap(Button("Engine")));
    EXPECT_FALSE(Shown(kScreen + "ConfirmGroup"));
}

TEST_F(UpgradesTest, ABoughtWeaponIsFittedToTheHangarAircraft) {
    // The aircraft has to be in the hangar before the screen opens and sells, since the purchase
    // is checked on its weapon system.
    ASSERT_TRUE(logic->LoadHangarAircraftAsync(kTexan, nullptr));
    logic->ShowHangarAircraftLoaded();
    ASSERT_NE(logic->HangarAircraft(), nullptr);
    ASSERT_NE(Open(), nullptr);
    AircraftWeaponSystem* weapons = logic->HangarAircraft()->GetWeaponSystem();
    ASSERT_NE(weapons, nullptr);
    // Lists the packages anew on each call. The weapon system is fetched once, before the
    // purchase, so the refit has to change the packages of that same component.
    const auto names = [&] {
        std::string all;
        for (int32_t i = 0; i < weapons->GetNumWeaponPackages(); ++i)
            all += weapons->GetWeaponPackage(i)->GetGameObject()->GetName() + ";";
        return all;
    };
    // The starting state: without it, the last check would also pass on an aircraft that carried
    // the package all along.
    EXPECT_EQ(names().find("Guns2"), std::string::npos);
    ASSERT_TRUE(driver.Tap(Button("Guns")));
    ASSERT_TRUE(driver.Tap(kPanel + "BoxNext/GrpSilver"));
    ASSERT_TRUE(P().HasPurchasable(kGuns2));
    EXPECT_NE(names().find("Guns2"), std::string::npos) << names();
}

TEST_F(UpgradesTest, AShortPurchaseClosesThePanelAndOnlySilverShowsTheNotice) {
    ASSERT_NE(Open(), nullptr);
    // Both balances fall short of the first bombs step, which costs 180 silver or 2 gold. They are
    // set after opening, so the purchase has to go by the balance at the time of the tap.
    P().mSilver = 100;
    P().mGold = 1;
    ASSERT_TRUE(driver.Tap(Button("Bombs")));
    // Gold goes first because its refusal leaves the upgrades screen on top, ready for the second
    // attempt; the silver notice would cover it.
    ASSERT_TRUE(driver.Tap(kPanel + "BoxNext/GrpGold"));
    EXPECT_FALSE(Shown(kScreen + "ConfirmGroup"));
    EXPECT_EQ(TopName(), ScreenNames::MenuUpgrades) << "gold short: no notice";
    ASSERT_TRUE(driver.Tap(Button("Bombs")));
    ASSERT_TRUE(driver.Tap(kPanel + "BoxNext/GrpSilver"));
    EXPECT_FALSE(Shown(kScreen + "ConfirmGroup"));
    EXPECT_EQ(TopName(), ScreenNames::MenuDialogNotification);
    // The number looked for is the missing silver: 180 - 100 = 80.
    EXPECT_NE(UiDriver::GetParsedText("MenuDialogNotification/Canvas/Panel/Message").find("80"),
              std::string::npos);
    EXPECT_FALSE(P().HasPurchasable(kBombs1));
    EXPECT_EQ(P().mSilver, 100);
    EXPECT_EQ(P().mGold, 1);
}

TEST_F(UpgradesTest, AnUnmetRequirementLocksFlyUntilTheLastUnmetCategoryIsBought) {
    // Engine and bombs required: the text and the panel follow the later one.
    ASSERT_NE(Open({CAT::ENGINES, CAT::BOMBS}), nullptr);
    EXPECT_FALSE(Shown(kScreen + "BtnFly"));
    EXPECT_TRUE(Shown(kScreen + "BtnLocked"));
    EXPECT_EQ(UiDriver::GetText(kScreen + "BtnLocked/Text"), "Purchase bombs to continue");
    ASSERT_TRUE(driver.Tap(kScreen + "BtnLocked"));
    EXPECT_EQ(UiDriver::GetText(kPanel + "BoxNext/Title"), "100 lb bombs");
    ASSERT_TRUE(driver.Tap(kPanel + "BoxNext/GrpSilver"));
    // The text has to move on to the remaining category right after the purchase, with the screen
    // still open.
    EXPECT_EQ(UiDriver::GetText(kScreen + "BtnLocked/Text"), "Purchase an engine to continue");
    ASSERT_TRUE(driver.Tap(kScreen + "BtnLocked"));
    ASSERT_TRUE(driver.Tap(kPanel + "BoxNext/GrpSilver"));
    EXPECT_TRUE(Shown(kScreen + "BtnFly"));
    EXPECT_FALSE(Shown(kScreen + "BtnLocked"));
}

TEST_F(UpgradesTest, TheWarningShowsWhenARequirementCanNeitherBeOwnedNorAfforded) {
    P().mSilver = 0;
    P().mGold = 0;
    ASSERT_NE(Open({CAT::BOMBS}), nullptr);
    EXPECT_TRUE(Shown(kScreen + "NoPlayWarning"));
    manager->Pop();
    driver.Wait(30);
    // Exactly the silver price of the first bombs step, with gold still at 0: a balance equal to
    // the price counts as enough, and one currency suffices.
    P().mSilver = 180;
    ASSERT_NE(Open({CAT::BOMBS}), nullptr);
    EXPECT_FALSE(Shown(kScreen + "NoPlayWarning"));
}

TEST_F(UpgradesTest, OwnedUpgradesNotYetSeenAreMarkedOnceAndThenSeen) {
    // Cleared before opening, because showing the screen sets the flag again. The mark stays up
    // for that opening even though the profile already says seen, and is gone at the next one.
    P().GetPurchasable(kGuns1)->seen = false;
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Shown(Button("Guns", "Stars/Slot0/Unseen")));
    EXPECT_FALSE(UiDriver::IsVisible(Button("Guns", "Stars/Slot0/Owned")));
    EXPECT_TRUE(P().GetPurchasable(kGuns1)->seen) << "seen by being shown";
    manager->Pop();
    driver.Wait(30);
    ASSERT_NE(OpenScreen<MenuUpgrades>(ScreenNames::MenuUpgrades), nullptr);
    EXPECT_FALSE(Shown(Button("Guns", "Stars/Slot0/Unseen")));
}

TEST_F(UpgradesTest, FlyLeadsToTheFlightModeScreenTheFirstTimeAndToLoadingLater) {
    struct Case {
        int32_t visits;
        const char* next;
    };
    for (const Case& c : {Case{0, ScreenNames::MenuFlightMode}, Case{2, ScreenNames::MenuLoadMission}}) {
        SCOPED_TRACE(c.next);
        // The second pass starts with the first one's screens still on the stack; emptying it
        // gives both passes the same start.
        while (manager->menuRootStack.Count())
            manager->Pop();
        driver.Wait(30);
        P().mAppNavigation.mDialogControlStyleVisits = c.visits;
        // Reset so that each pass proves its own save; otherwise the value from the first pass
        // would satisfy the check in the second.
        P().mLastAircraft = 0;
        ASSERT_NE(Open(), nullptr);
        ASSERT_TRUE(driver.Tap(kScreen + "BtnFly"));
        EXPECT_EQ(TopName(), c.next);
        EXPECT_EQ(Saved().mLastAircraft, kTexan) << "saved as the last flown";
    }
    while (manager->menuRootStack.Count())
        manager->Pop();
    driver.Wait(30);
    ASSERT_NE(Open(), nullptr);
    // The stack was emptied before this opening, so no aircraft selection screen lies beneath:
    // Back has to bring it up itself.
    ASSERT_TRUE(driver.Tap(kScreen + "TopBar/BtnBack"));
    EXPECT_EQ(TopName(), ScreenNames::MenuAircraftSelect);
}

// A mission requiring supply drops on an aircraft that has drop upgrades: they are shown and sold
// like every other category, so the requirement can be met.
class UpgradesWithDropsTest : public UpgradesTest {
protected:
    // The base set-up loads the shipped catalogue and the profile first; the extended list then
    // takes over before a test opens the screen.
    void SetUp() override {
        UpgradesTest::SetUp();
        std::ifstream in(std::string(NIMBO_CONTENT_DIR) + "/resources/Databases/Purchasable.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string json = text.str();
        const size_t end = json.rfind(']');
        ASSERT_NE(end, std::string::npos);
        // Inserted just before the last closing bracket, with a leading comma that joins it to the
        // record before, so the shipped list must not be empty. The parent is the number of
        // kTexan, which ties the upgrade to the aircraft that Open selects.
        json.insert(end,
                    R"(,{"enabled": true, "uuid": 16101000, "parent": 13001000, "sortorder": 0, "cat": 16,
            "namee": "Flare pod", "shortnamee": "Flares", "descriptione": "Marks the drop zone.",
            "silver": 300, "gold": 4})");
        ASSERT_NE(PurchasablesInfoList::CreateFromJson(json), nullptr);
    }
};

TEST_F(UpgradesWithDropsTest, ADropRequirementCanBeBoughtAndUnlocksFly) {
    ASSERT_NE(Open({CAT::DROPS}), nullptr);
    EXPECT_TRUE(Shown(Button("Drops")));
    EXPECT_EQ(UiDriver::GetText(kScreen + "BtnLocked/Text"), "Purchase drops to continue");
    // The drops are not owned yet, so the warning stays away only because the starting balance
    // covers 300 silver or 4 gold.
    EXPECT_FALSE(Shown(kScreen + "NoPlayWarning"));
    ASSERT_TRUE(driver.Tap(kScreen + "BtnLocked"));
    EXPECT_EQ(UiDriver::GetText(kPanel + "BoxNext/Title"), "Flare pod");
    ASSERT_TRUE(driver.Tap(kPanel + "BoxNext/GrpSilver"));
    EXPECT_TRUE(P().HasPurchasable(16101000));
    EXPECT_TRUE(Shown(kScreen + "BtnFly"));
    EXPECT_FALSE(Shown(kScreen + "BtnLocked"));
    // The button shows the record's short name, while the panel title above came from its full
    // name, "Flare pod".
    EXPECT_EQ(UiDriver::GetText(Button("Drops", "ShortName")), "Flares");
}

}  // namespace
