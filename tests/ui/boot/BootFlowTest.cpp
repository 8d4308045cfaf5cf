// The boot as the game runs it: the start-up scene loads the main scene, whose menu manager pushes
// the first screen; the loading screen brings up the hangar with the last flown aircraft and hands
// over to the main menu, with the achievement overlay open beside it. A first boot (no profile)
// runs the backend sync over the main menu; a second finds the sync of the day done. A last flown
// aircraft without a catalogue record must not hang the boot: the hangar shows the default one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend/BackendSdk.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiDriver.hpp"
#include "framework/menu/MenuManager.hpp"
#include "framework/menu/MenuRoot.hpp"
#include "game/Bootup.hpp"
#include "game/GameLogic.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/GameServices.hpp"
#include "server/InProcessTransport.hpp"
#include "tests/game/support/ControllerTest.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace {

constexpr uint32_t NO_SUCH_AIRCRAFT = 13999000;  // a uuid without an aircraft record

class BootFlowTest : public ControllerTest {
protected:
    BootFlowTest() {
        engine::BackendSdk::ResetForTests();
        server::InstallInProcessBackend(":memory:", std::string(NIMBO_CONTENT_DIR) + "/resources/Databases");
    }
    void TearDown() override {
        engine::BackendSdk::ResetForTests();
        ControllerTest::TearDown();
    }

    // One boot in a runtime of its own, up to the main menu with its sync decided (or a bound of
    // frames); what it reached.
    struct Outcome {
        bool mainMenu = false;         // "MenuMain" is the current screen, its sync decided
        bool syncShown = false;        // the sync screen came up on the way
        bool overlayOpen = false;      // the achievement overlay is open
        bool bootupGone = false;       // the start-up scene is unloaded
        bool firstScreenGone = false;  // the first screen destroyed itself after its one use
        uint32_t hangarUuid = 0;       // the aircraft the hangar shows
        bool hangarShown = false;
        std::string lastSyncDate;  // the profile's, afterwards
    };
    Outcome Boot() {
        Outcome out;
        engine::Runtime runtime;
        engine::UiDriver driver(&runtime);
        EXPECT_NE(engine::SceneManager::LoadScene("Bootup"), nullptr);
        bool standIn = false;
        for (int frame = 0; frame < 60 * 30; ++frame) {
            driver.Wait(1);
            MenuManager* menus = MenuManager::Instance();
            GameLogic* logic = GameLogic::Instance();
            if (!menus || !logic) continue;
            // The achievement overlay is built by its own screen group; a bare one stands in here
            // until it is shipped.
            if (!standIn && !menus->FindMenu("MenuAchievementAward")) AddOverlayStandIn(menus);
            standIn = true;
            if (menus->CurMenuName() == "MenuSyncDatabases") out.syncShown = true;
            if (menus->CurMenuName() == "MenuMain" && logic->mCanPushSavesToBackend) {
                out.mainMenu = true;
                Zenn::MenuRoot* overlay = menus->FindMenu("MenuAchievementAward");
                out.overlayOpen = overlay && overlay->Menu()->state != MenuBase::State::CLOSED;
                out.bootupGone = !Bootup::Instance() && !engine::UiDriver::Find("/Bootup");
                out.firstScreenGone = !menus->FindMenu("MenuDataDownload");
                out.hangarShown = logic->HangarAircraft() != nullptr;
                out.hangarUuid = logic->GetHangarAircraftUuid();
                out.lastSyncDate = logic->GetProfile().mLastSyncDate;
                break;
            }
        }
        return out;
    }
    static void AddOverlayStandIn(MenuManager* menus) {
        engine::GameObject* root = engine::GameObject::Create("MenuAchievementAward", menus->GetGameObject());
        engine::GameObject* canvas = engine::GameObject::Create("Canvas", root);
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasGroup>();
        canvas->AddComponent<MenuBaseGame>();
        root->AddComponent<Zenn::MenuRoot>();
    }
    // A saved profile whose last flown aircraft is the uuid.
    void SaveProfileWithLastAircraft(uint32_t uuid) {
        Profile profile;
        profile.mLastAircraft = uuid;
        WriteFile(Folder() + "profiles.json", GameLogic::Scramble(profile.ToJsonString()));
    }
};

TEST_F(BootFlowTest, FirstAndSecondBootReachTheMainMenuWithTheOverlayOpen) {
    const Outcome first = Boot();
    ASSERT_TRUE(first.mainMenu);
    EXPECT_TRUE(first.syncShown);  // no sync date yet
    EXPECT_TRUE(first.overlayOpen);
    EXPECT_TRUE(first.bootupGone);
    EXPECT_TRUE(first.firstScreenGone);
    EXPECT_TRUE(first.hangarShown);
    EXPECT_EQ(first.hangarUuid, GameLogic::TEXAN_UUID);
    EXPECT_FALSE(first.lastSyncDate.empty());

    // The second boot finds the first one's profile and its sync of today.
    const Outcome second = Boot();
    ASSERT_TRUE(second.mainMenu);
    EXPECT_FALSE(second.syncShown);
    EXPECT_TRUE(second.overlayOpen);
    EXPECT_TRUE(second.hangarShown);
    EXPECT_EQ(second.lastSyncDate, first.lastSyncDate);
}

TEST_F(BootFlowTest, ALastAircraftWithoutARecordStillEndsTheLoadingStep) {
    SaveProfileWithLastAircraft(NO_SUCH_AIRCRAFT);
    const Outcome boot = Boot();
    ASSERT_TRUE(boot.mainMenu);
    EXPECT_TRUE(boot.overlayOpen);
    // The hangar falls back to the default aircraft.
    EXPECT_TRUE(boot.hangarShown);
    EXPECT_TRUE(log.Contains("No aircraft found"));
}

}  // namespace
