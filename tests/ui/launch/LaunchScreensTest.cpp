// The screens between the menus and a flight on their shipped layouts: the first flight's two
// questions (their choices in force at once and saved), the loading screen with its hand-over to the
// pre-mission card two frames after the mission was prepared, the card itself, and the cleanup's
// way back to the menu the mission came from.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flight/weapons/GunAutoAim.hpp"
#include "framework/world/WorldManager.hpp"
#include "game/profile/Profile.hpp"
#include "game/profile/ProfileFiles.hpp"
#include "tests/ui/support/FlightScreensTest.hpp"
#include "ui/launch/MenuPreMission.hpp"

namespace {

class LaunchScreensTest : public FlightScreensTest {
protected:
    void TearDown() override {
        GunAutoAim::gAutoAimOn = true;
        FlightScreensTest::TearDown();
    }
};

// A first flight asks both questions and goes on to the loading screen and the card; each choice
// holds at once (auto-aim before any visit to the options) and survives a restart; the two visits
// are counted, which sends later flights straight to loading.
TEST_F(LaunchScreensTest, FirstFlightAsksBothQuestionsAndTheChoicesHoldAtOnce) {
    struct Row {
        const char* mode;
        const char* control;
        Profile::DIFF_MODE diff;
        bool autoAim;
        bool stick;
    };
    const Row rows[] = {
        {"BtnCasual", "BtnTilt", Profile::CASUAL, true, false},
        {"BtnAdvanced", "BtnStick", Profile::REAL, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        logic->GetProfile().mAppNavigation.mDialogControlStyleVisits = 0;
        GunAutoAim::gAutoAimOn = !row.autoAim;
        ASSERT_NE(manager->Push(ScreenNames::MenuFlightMode), nullptr);
        driver.Wait();
        Tap(std::string("MenuFlightMode/Canvas/Panel/") + row.mode);
        EXPECT_EQ(GunAutoAim::gAutoAimOn, row.autoAim) << "the auto-aim choice holds for this flight";
        ASSERT_EQ(TopName(), ScreenNames::MenuControlStyle);
        Tap(std::string("MenuControlStyle/Canvas/Panel/") + row.control);
        EXPECT_EQ(TopName(), ScreenNames::MenuLoadMission);
        EXPECT_EQ(logic->GetProfile().mAppNavigation.mDialogControlStyleVisits, 2);

        const Profile saved = Restarted();
        EXPECT_EQ(saved.mDiffMode, row.diff);
        EXPECT_EQ(saved.mAutoAim, row.autoAim);
        EXPECT_EQ(saved.mAutoGearUp, row.autoAim);
        EXPECT_EQ(saved.mIsUsingJoystick, row.stick);

        ASSERT_TRUE(WaitForTop(ScreenNames::MenuPreMission));
        EXPECT_EQ(driver.GetText("MenuPreMission/Canvas/Title"), "First Flight");
        EXPECT_EQ(driver.IsActive("MenuPreMission/Canvas/HoldYourDevice"), !row.stick)
            << "the hold-your-device picture shows with tilt control only";
        manager->Pop();
    }
}

// The loading screen replaces the worlds with the mission's, prepares the mission in the frame in
// which the load is found done (ready from then on) and pushes the card exactly two frames later,
// with the title and description in the profile's language.
TEST_F(LaunchScreensTest, LoadingPreparesTheMissionAndHandsOverTwoFramesLater) {
    logic->GetProfile().mLanguage = Profile::FRENCH;
    const int started = logic->GetProfile().mMissionsStarted;
    logic->SetMissionReady(true);
    ASSERT_NE(manager->Push(ScreenNames::MenuLoadMission), nullptr);
    EXPECT_FALSE(logic->MissionReady()) << "the mission world is still loading";
    int preparedAt = -1;
    int cardAt = -1;
    for (int frame = 0; frame < 300 && cardAt < 0; ++frame) {
        driver.Wait();
        if (preparedAt < 0 && logic->MissionReady()) preparedAt = frame;
        if (TopName() == ScreenNames::MenuPreMission) cardAt = frame;
        if (preparedAt >= 0) {
            EXPECT_TRUE(logic->MissionReady());
        }
    }
    ASSERT_GE(preparedAt, 0);
    EXPECT_EQ(cardAt, preparedAt + 2);
    EXPECT_EQ(logic->GetProfile().mMissionsStarted, started + 1) << "prepared once";
    EXPECT_NE(Zenn::WorldManager::Instance()->FindWorld(GameLogic::MISSION_WORLD), nullptr);
    EXPECT_EQ(Zenn::WorldManager::Instance()->FindWorld(GameLogic::HANGAR_WORLD), nullptr);
    EXPECT_EQ(driver.GetText("MenuPreMission/Canvas/Title"), campaign.mNameF);
    EXPECT_EQ(driver.GetText("MenuPreMission/Canvas/Background/Description"), campaign.mDescriptionF);
}

// A mission that queues no scene finds the load done at once and is prepared in the opening frame.
TEST_F(LaunchScreensTest, AMissionWithoutScenesIsPreparedAtOnce) {
    MissionInfo empty = campaign;
    empty.mScene0.clear();
    Fly(empty);
    ASSERT_NE(manager->Push(ScreenNames::MenuLoadMission), nullptr);
    EXPECT_TRUE(logic->MissionReady());
    driver.Wait(2);
    EXPECT_EQ(TopName(), ScreenNames::MenuPreMission);
}

// The card's background panel follows the description's preferred height plus 56 units, growing
// for a long text and shrinking again for a short one.
TEST_F(LaunchScreensTest, TheCardPanelFitsTheDescription) {
    auto* card = PushScreenAs<MenuPreMission>(ScreenNames::MenuPreMission);
    ASSERT_NE(card, nullptr);
    const std::string longText(900, 'w');
    float heights[2] = {};
    int i = 0;
    for (const std::string& text : {longText, std::string("Short.")}) {
        card->SetDescription(text);
        driver.Wait();
        const auto* panel =
            driver.Find("MenuPreMission/Canvas/Background")->GetComponent<engine::RectTransform>();
        heights[i] = panel->GetRect().height;
        EXPECT_FLOAT_EQ(heights[i], card->mSize.y + MenuPreMission::kBackgroundMargin);
        ++i;
    }
    EXPECT_GT(heights[0], heights[1]);
}

// The cleanup loads the hangar world and returns to the menu the mission came from.
TEST_F(LaunchScreensTest, CleanupReturnsToTheMenuOfTheMission) {
    const std::pair<const MissionInfo*, const char*> rows[] = {
        {&campaign, ScreenNames::MenuMissions},
        {&specialOps, ScreenNames::MenuSpecialOps},
        {&scramble, ScreenNames::MenuMain},
        {&freeFlight, ScreenNames::MenuMain},
    };
    for (const auto& [mission, screen] : rows) {
        SCOPED_TRACE(screen);
        Fly(*mission);
        ASSERT_NE(manager->Push(ScreenNames::MenuMissionCleanup), nullptr);
        ASSERT_TRUE(WaitForTop(screen));
        EXPECT_NE(Zenn::WorldManager::Instance()->FindSubWorld(GameLogic::HANGAR_WORLD, "Hangar"), nullptr);
        manager->Pop();
    }
}

}  // namespace
