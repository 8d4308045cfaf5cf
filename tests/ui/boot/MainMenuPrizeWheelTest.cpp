// The main menu's way to the prize wheel: the top bar's video button. Only a video watched to the
// end opens the wheel; a skipped or failed one opens nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Advertisement.hpp"
#include "engine/platform/Platform.hpp"
#include "game/catalogue/AdsInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/AdManager2.hpp"
#include "game/services/GameServices.hpp"
#include "tests/ui/support/ScreenTest.hpp"

namespace {

class MainMenuPrizeWheelTest : public ScreenTest {
protected:
    void SetUp() override {
        engine::Platform::ResetForTests();
        BuildMain();
        // The advertising manager reads its game id when it wakes.
        engine::GameObject* adsObject = engine::GameObject::Create("Ads");
        adsObject->SetActive(false);
        adsObject->AddComponent<AdManager2>()->mGameId = "test-game";
        adsObject->SetActive(true);
        // The shipped wheel when the screen list holds it, else a stand-in.
        Zenn::MenuRoot* shipped = manager->FindMenu("MenuAdReward");
        wheel = shipped ? shipped->Menu() : AddStandIn("MenuAdReward");
        // Synced today, so the main menu opens alone.
        logic->GetProfile().mLastSyncDate = "01/01/2000 00:00:00";
        GameServices::OverrideDeviceTime(std::chrono::system_clock::from_time_t(946720800));  // 2000-01-01
        logic->mNeedsProfileSync = false;
        driver.Wait(2);
    }
    void TearDown() override {
        GameServices::ClearDeviceTimeOverride();
        engine::Platform::ResetForTests();
        ScreenTest::TearDown();
    }

    MenuBase* wheel = nullptr;
};

TEST_F(MainMenuPrizeWheelTest, OnlyAFinishedVideoOpensTheWheel) {
    struct Case {
        const char* name;
        engine::ShowResult result;
        bool opens;
    };
    const Case cases[] = {
        {"finished", engine::ShowResult::Finished, true},
        {"skipped", engine::ShowResult::Skipped, false},
        {"failed", engine::ShowResult::Failed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Advertisement::ScriptPlacement(AdManager2::REWARD_PLACEMENT, {true, c.result, 0.05});
        manager->Push("MenuMain");
        driver.Wait(2);
        ASSERT_EQ(TopName(), "MenuMain");
        logic->GetProfile().mLastAdForGold = "";  // the time between videos has passed
        const int shown = engine::Advertisement::ShowCount(AdManager2::REWARD_PLACEMENT);
        ASSERT_TRUE(driver.Tap("MenuMain/Canvas/TopBar/BtnWatchAdForGold"));
        driver.Wait(30);  // the video plays and ends
        EXPECT_EQ(engine::Advertisement::ShowCount(AdManager2::REWARD_PLACEMENT), shown + 1);
        EXPECT_EQ(wheel->state != MenuBase::State::CLOSED, c.opens);
        manager->Close("MenuAdReward");
        manager->Pop();
        driver.Wait(2);
    }
}

}  // namespace
