#pragma once
// ScreenTest: the screens as the main scene holds them. On top of the controller fixture (a game
// controller with a fresh save folder) it builds the menu manager, the UI event system (fed only by
// the driver) and the screen registry, which instantiates every shipped screen layout of
// content/resources/UI/ScreenList.json under the menu root; a UI driver works them as a player.
// Screens of other screen groups that a test needs but that are not shipped yet can be stood in
// for by AddStandIn (a bare screen under a root of that name).
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/text/Localization.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiDriver.hpp"
#include "framework/menu/MenuManager.hpp"
#include "framework/menu/MenuRoot.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/DatabaseSync.hpp"
#include "game/services/GameServices.hpp"
#include "tests/game/support/ControllerTest.hpp"
#include "tests/ui/support/StandInScreen.hpp"
#include "ui/frame/MenuBaseGame.hpp"
#include "ui/frame/ScreenRegistry.hpp"

class ScreenTest : public ControllerTest {
protected:
    // Controller, manager, event system and screens; the profile loaded from the empty save folder
    // and marked as synced with the backend now.
    void BuildMain() {
        logic = MakeLogic();
        logic->LoadProfile();
        // Synced with the backend just now, so the main menu opens without the sync screen.
        logic->GetProfile().mLastSyncDate = DatabaseSync::DateText(GameServices::GetDeviceTime());
        logic->mNeedsProfileSync = false;
        manager = engine::GameObject::Create("MenuManager")->AddComponent<MenuManager>();
        engine::GameObject* events = engine::GameObject::Create("EventSystem");
        events->AddComponent<engine::EventSystem>()->SetPointerFeed(nullptr);
        menus = engine::GameObject::Create("Menus");
        registry = menus->AddComponent<ScreenRegistry>();
        driver.Wait(3);
    }

    // A bare screen named name (a MenuBaseGame on a full-screen canvas), registered with the manager.
    MenuBaseGame* AddStandIn(const std::string& name) { return uitest::AddStandInScreen(name, menus); }

    // The name of the screen on top of the stack (empty when none).
    std::string TopName() const { return uitest::TopScreenName(manager); }

    GameLogic* logic = nullptr;
    MenuManager* manager = nullptr;
    engine::GameObject* menus = nullptr;
    ScreenRegistry* registry = nullptr;
    engine::UiDriver driver{&rt};
};
