// The main menu on its shipped layout, worked through the UI driver: the sync decision on every
// opening (a table of sync dates, device times and the profile-sync flag), the first-visit hints,
// the routing buttons (a screen that is not there leaves the menu in place), free flight, the
// social-follow rewards paid once, and the quit confirmation.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>

#include "engine/core/Resources.hpp"
#include "engine/json/Json.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/GameServices.hpp"
#include "tests/ui/support/ScreenTest.hpp"
#include "ui/boot/MenuMain.hpp"

namespace {

// A local date and time.
GameServices::DeviceTime At(int year, int month, int day, int hour, int minute, int second) {
    // The structure starts zeroed and counts years from 1900 and months from 0, so March 17, 2026
    // is stored as 126, 2 and 17.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies on that date; a fixed
    // 0 or 1 could shift the time by an hour.
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

// Every test starts at a fixed noon with a sync already made that morning, so the main menu opens
// alone unless the test changes the date, the clock or the flag.
class MainMenuTest : public ScreenTest {
protected:
    void SetUp() override {
        BuildMain();
        engine::UrlOpener::ClearRecorded();
        // Synced earlier today, so the menu opens without the sync screen.
        GameServices::OverrideDeviceTime(At(2026, 3, 17, 12, 0, 0));
        // Month first, and the same day as the device time set above. Both have to move together,
        // or the sync screen would cover the menu in every test.
        logic->GetProfile().mLastSyncDate = "03/17/2026 09:00:00";
        // This flag asks for a sync whatever the date says, so it has to be off as well.
        logic->mNeedsProfileSync = false;
    }
    void TearDown() override {
        // The device time and the recorded addresses are static state that outlives the fixture,
        // so both are cleared for the next test.
        GameServices::ClearDeviceTimeOverride();
        engine::UrlOpener::ClearRecorded();
        ScreenTest::TearDown();
    }
    // Null when the push gives no screen or the screen is not a MenuMain. Tests that only need the
    // menu open ignore the result and go on through the driver.
    MenuMain* OpenMain() {
        Zenn::MenuRoot* root = manager->Push("MenuMain");
        driver.Wait(2);
        return root ? dynamic_cast<MenuMain*>(root->Menu()) : nullptr;
    }
};

TEST_F(MainMenuTest, TheSyncDecisionOnEveryOpening) {
    struct Case {
        const char* name;
        const char* lastSync;
        GameServices::DeviceTime now;
        bool profileSyncDue;
        bool syncs;
    };
    // The calendar day counts, not the hours passed: from 23:59:00 to 00:00:01 is 61 seconds and
    // syncs, while 08:00:00 to 23:59:59 is almost 16 hours and does not. Midnight itself still
    // belongs to the old day. The flag overrides the date, and a date that cannot be read is
    // treated like none.
    const Case cases[] = {
        {"no sync yet", "", At(2026, 3, 18, 10, 0, 0), false, true},
        {"the first instant of the next day", "03/17/2026 23:59:00", At(2026, 3, 18, 0, 0, 0), false, false},
        {"a second later", "03/17/2026 23:59:00", At(2026, 3, 18, 0, 0, 1), false, true},
        {"later the same day", "03/17/2026 08:00:00", At(2026, 3, 17, 23, 59, 59), false, false},
        {"same day, app version changed", "03/17/2026 08:00:00", At(2026, 3, 17, 9, 0, 0), true, true},
        {"clock set back before the sync", "03/17/2026 08:00:00", At(2026, 3, 10, 9, 0, 0), false, false},
        {"a damaged sync date", "17.03.2026", At(2026, 3, 17, 9, 0, 0), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logic->GetProfile().mLastSyncDate = c.lastSync;
        logic->mNeedsProfileSync = c.profileSyncDue;
        // Cleared for each row, since a true left by the row before would hide a menu that never
        // sets it.
        logic->mCanPushSavesToBackend = false;
        GameServices::OverrideDeviceTime(c.now);
        // The decision is made as the menu opens, inside the push.
        manager->Push("MenuMain");
        EXPECT_EQ(TopName(), c.syncs ? "MenuSyncDatabases" : "MenuMain");
        // Without a sync, backend pushes are allowed at once; with one, only once it has run.
        EXPECT_EQ(logic->mCanPushSavesToBackend, !c.syncs);
        // A row that syncs can leave more than one screen on the stack, so it is emptied
        // completely before the next row.
        while (manager->menuRootStack.Count() > 0)
            manager->Pop();
        driver.Wait(1);
    }
}

TEST_F(MainMenuTest, TutorialHintsShowOnTheFirstAndSeventhVisit) {
    // Visits count from 0 here, so the seventh is visit 6. The eighth pass shows that the second
    // hint goes away again.
    for (int visit = 0; visit < 8; ++visit) {
        SCOPED_TRACE(visit);
        OpenMain();
        EXPECT_EQ(engine::UiDriver::IsActive("MenuMain/Canvas/TutorialPlay"), visit == 0);
        EXPECT_EQ(engine::UiDriver::IsActive("MenuMain/Canvas/TutorialScramble"), visit == 6);
        // The profile counts the visit as the menu opens, so it already reads 1 during the first
        // pass.
        EXPECT_EQ(logic->GetProfile().mAppNavigation.mMenuMainVisits, visit + 1);
        manager->Pop();
        driver.Wait(1);
    }
}

TEST_F(MainMenuTest, RoutingButtonsReplaceTheMainMenu) {
    struct Case {
        const char* button;
        // A value other than 0 sends the missions button to the daily reward first.
        int pendingReward;
        const char* screen;
    };
    const Case cases[] = {
        {"BtnMissions", 0, "MenuMissions"}, {"BtnMissions", 2, "MenuDailyReward"},
        {"BtnScramble", 0, "MenuScramble"}, {"BtnSpecialOps", 0, "MenuSpecialOps"},
        {"BtnMedals", 0, "MenuMedals"},
    };
    for (const char* name :
         {"MenuMissions", "MenuDailyReward", "MenuScramble", "MenuSpecialOps", "MenuMedals"})
        if (!manager->FindMenu(name)) AddStandIn(name);
    driver.Wait(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " to " + c.screen);
        OpenMain();
        ASSERT_EQ(TopName(), "MenuMain");
        // Set after the menu has opened, so the button must read it at the moment of the tap.
        logic->mNeedAward = c.pendingReward;
        ASSERT_TRUE(driver.Tap(std::string("MenuMain/Canvas/Buttons/") + c.button)) << c.button;
        EXPECT_EQ(TopName(), c.screen);
        EXPECT_EQ(manager->menuRootStack.Count(), 1u);  // replaced, not covered
        manager->Pop();
        driver.Wait(1);
    }
}

TEST_F(MainMenuTest, FreeFlightNeedsAFreeFlightMission) {
    AddStandIn("MenuScrambleObjectives");
    driver.Wait(1);
    // The shipped catalogue with its free-flight record of the given type.
    const engine::Json shipped =
        engine::Json::Parse(*engine::Resources::LoadText("Databases/Missions")).value;
    // Copies the shipped records one by one and changes only the type of ff01, so the rest of the
    // catalogue stays as shipped. A record without a text uuid is copied unchanged.
    const auto offer = [&](int type) {
        engine::Json catalogue = engine::Json::Array();
        for (const engine::Json& record : shipped.Elements()) {
            engine::Json copy = record;
            std::string uuid;
            if (const engine::Json* u = copy.Find("uuid"); u && u->GetString(uuid) && uuid == "ff01")
                copy.Set("type", engine::Json(type));
            catalogue.PushBack(std::move(copy));
        }
        return MissionInfoList::CreateFromJson(catalogue.Dump());
    };
    // A catalogue whose free flight is still coming: the button does nothing.
    MissionInfoList* missions = offer(MissionInfo::COMINGSOON);
    ASSERT_NE(missions, nullptr);
    ASSERT_EQ(missions->GetFreeFlightMission(), nullptr);
    OpenMain();
    ASSERT_TRUE(driver.Tap("MenuMain/Canvas/Buttons/BtnFreeFlight"));
    EXPECT_EQ(TopName(), "MenuMain");
    // A tap without a mission must not leave one chosen either.
    EXPECT_EQ(logic->mCurMissionInfo, nullptr);

    // A catalogue that offers it: the mission is chosen and its briefing replaces the menu.
    missions = offer(MissionInfo::FREEFLIGHT);
    ASSERT_NE(missions, nullptr);
    ASSERT_NE(missions->GetFreeFlightMission(), nullptr);
    // The menu is still the one opened under the first catalogue, so the button has to look the
    // mission up at each tap instead of keeping what it found on opening.
    ASSERT_TRUE(driver.Tap("MenuMain/Canvas/Buttons/BtnFreeFlight"));
    EXPECT_EQ(TopName(), "MenuScrambleObjectives");
    EXPECT_EQ(logic->mCurMissionInfo, missions->GetFreeFlightMission());
}

TEST_F(MainMenuTest, AButtonToAScreenThatIsNotThereLeavesTheMenuInPlace) {
    // The special-operations list is not there.
    if (Zenn::MenuRoot* shipped = manager->FindMenu("MenuSpecialOps"))
        engine::DestroyImmediate(shipped->GetGameObject());
    // The object is destroyed immediately, not at the end of a frame, so the lookup must come back
    // empty right here.
    ASSERT_EQ(manager->FindMenu("MenuSpecialOps"), nullptr);
    OpenMain();
    ASSERT_TRUE(driver.Tap("MenuMain/Canvas/Buttons/BtnSpecialOps"));
    EXPECT_EQ(TopName(), "MenuMain");
    // A failed change of screen must not leave the menu visible but deaf to input.
    EXPECT_TRUE(manager->Top()->Menu()->IsInputActive());
    EXPECT_TRUE(log.Contains("MenuSpecialOps"));
    // The menu still works.
    ASSERT_TRUE(driver.Tap("MenuMain/Canvas/BtnExit"));
    EXPECT_TRUE(engine::UiDriver::IsActive("MenuMain/Canvas/ExitConfirmation"));
}

TEST_F(MainMenuTest, SocialFollowRewardsArePaidOnce) {
    PurchasablesInfoList::CreateFromResource("Databases/Purchasable");
    struct Case {
        const char* name;
        uint32_t uuid;
    };
    const Case cases[] = {{"Facebook", MenuMain::PURCH_FACEBOOK},
                          {"Instagram", MenuMain::PURCH_INSTAGRAM},
                          {"Discord", MenuMain::PURCH_DISCORD}};
    MenuMain* menu = OpenMain();
    ASSERT_NE(menu, nullptr);
    Profile& profile = logic->GetProfile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string button = std::string("MenuMain/Canvas/Social/Btn") + c.name;
        EXPECT_TRUE(engine::UiDriver::IsActive(button));
        EXPECT_FALSE(engine::UiDriver::IsActive(button + "Owned"));
        // Read again for each reward because the balance grows through the loop: after all three
        // it is 1500 silver and 30 gold above the start.
        const int silver = profile.GetSilver();
        const int gold = profile.GetGold();
        ASSERT_TRUE(driver.Tap(button));
        EXPECT_EQ(profile.GetSilver(), silver + 500);
        EXPECT_EQ(profile.GetGold(), gold + 10);
        EXPECT_TRUE(profile.HasPurchasable(c.uuid));
        EXPECT_FALSE(engine::UiDriver::IsActive(button));
        EXPECT_TRUE(engine::UiDriver::IsActive(button + "Owned"));
        // Stops here when nothing was recorded, since back() on an empty list is undefined.
        ASSERT_FALSE(engine::UrlOpener::Recorded().empty());
        EXPECT_NE(engine::UrlOpener::Recorded().back().find(c.name == std::string("Facebook")    ? "facebook"
                                                            : c.name == std::string("Instagram") ? "instagram"
                                                                                                 : "discord"),
                  std::string::npos);
        // Following again (the page opened once more) pays nothing.
        if (c.uuid == MenuMain::PURCH_FACEBOOK) menu->OnPurchaseFacebook();
        if (c.uuid == MenuMain::PURCH_INSTAGRAM) menu->OnPurchaseInstagram();
        if (c.uuid == MenuMain::PURCH_DISCORD) menu->OnPurchaseDiscord();
        // The handlers are called directly because the button is hidden after the first tap. The
        // amounts must still be one reward above those read at the start of this pass.
        EXPECT_EQ(profile.GetSilver(), silver + 500);
        EXPECT_EQ(profile.GetGold(), gold + 10);
    }
    // A later opening, and a later run reading the saved profile, keep the followed look.
    manager->Pop();
    driver.Wait(1);
    // Replaces the profile in memory with the saved one, so the checks below fail if a reward was
    // given but not written.
    logic->LoadProfile();
    OpenMain();
    for (const Case& c : cases) {
        EXPECT_TRUE(logic->GetProfile().HasPurchasable(c.uuid)) << c.name;
        EXPECT_FALSE(engine::UiDriver::IsActive(std::string("MenuMain/Canvas/Social/Btn") + c.name))
            << c.name;
    }
}

TEST_F(MainMenuTest, QuittingAsksFirst) {
    OpenMain();
    EXPECT_FALSE(engine::UiDriver::IsActive("MenuMain/Canvas/ExitConfirmation"));
    ASSERT_TRUE(driver.Tap("MenuMain/Canvas/BtnExit"));
    EXPECT_TRUE(engine::UiDriver::IsActive("MenuMain/Canvas/ExitConfirmation"));
    // The panel covers the menu's buttons.
    EXPECT_FALSE(driver.CanTouch("MenuMain/Canvas/Buttons/BtnMissions"));
    ASSERT_TRUE(driver.Tap("MenuMain/Canvas/ExitConfirmation/Panel/BtnCancel"));
    EXPECT_FALSE(engine::UiDriver::IsActive("MenuMain/Canvas/ExitConfirmation"));
    // Cancelling must not request the end, which is why this is checked before the panel is opened
    // a second time.
    EXPECT_FALSE(rt.QuitRequested());
    ASSERT_TRUE(driver.Tap("MenuMain/Canvas/BtnExit"));
    ASSERT_TRUE(driver.Tap("MenuMain/Canvas/ExitConfirmation/Panel/BtnQuit"));
    // Quitting is a request noted by the runtime, so the test carries on and can read it.
    EXPECT_TRUE(rt.QuitRequested());
}

}  // namespace
