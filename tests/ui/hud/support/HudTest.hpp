#pragma once
// HudTest: a flight on the shipped range with the HUD screen as the main scene holds it: the game
// controller over the range (MissionTest), the on-screen controller feeding the player's
// multiplexer, the menu manager, the UI event system (fed only by the driver) and the screen
// registry building every shipped screen layout. Screens of other groups that the HUD calls are
// stood in for by bare screens of their names. Fly() spawns the aircraft on the runway, hands the
// view to the player camera and pushes the HUD, as a mission's flight start does.
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiDriver.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "flight/input/AircraftControllerScreen.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/menu/MenuManager.hpp"
#include "framework/menu/MenuRoot.hpp"
#include "game/stats/PlayerStat.hpp"
#include "tests/game/support/ControllerHarness.hpp"
#include "tests/ui/support/StandInScreen.hpp"
#include "ui/frame/MenuBaseGame.hpp"
#include "ui/frame/ScreenRegistry.hpp"
#include "ui/hud/MenuGameRunning.hpp"

class HudTest : public MissionTest {
protected:
    static constexpr const char* kHud = "MenuGameRunning/Canvas/";

    void SetUp() override {
        MissionTest::SetUp();
        if (HasFatalFailure()) return;
        AircraftControllerScreen::gStick1X = AircraftControllerScreen::gStick1Y = 0;
        controls = engine::GameObject::Create("PlayerControls")->AddComponent<AircraftControllerScreen>();
        controls->inputMultiplexer = mLogic->mPlayerInputMultiplexer.Get();
        mLogic->mPlayerControllerScreen = controls;
        mLogic->GetGameObject()->AddComponent<PlayerStat>();  // the flight's statistics, as in the main scene
        manager = engine::GameObject::Create("MenuManager")->AddComponent<MenuManager>();
        engine::GameObject::Create("EventSystem")
            ->AddComponent<engine::EventSystem>()
            ->SetPointerFeed(nullptr);
        menus = engine::GameObject::Create("Menus");
        menus->AddComponent<ScreenRegistry>();
        for (const char* name :
             {"MenuPause", "MenuMissionCleanup", "MenuMain", "MenuFail", "MenuMissionResults"})
            AddStandIn(name);
        driver.Wait(3);
    }
    void TearDown() override {
        AircraftControllerScreen::gStick1X = AircraftControllerScreen::gStick1Y = 0;
        MissionTest::TearDown();
    }

    // A mission script of type T made before the flight, over the HUD (its link to it set) and told
    // the mission is ready, two frames on; null when the flight or the HUD did not come up.
    template <class T>
    T* FlyMission() {
        T* mission = engine::GameObject::Create("Mission")->AddComponent<T>();
        if (!Fly() || !hud) return nullptr;
        mission->mMgr = hud;
        mLogic->SetMissionReady(true);
        driver.Wait(2);
        return mission;
    }
    // The aircraft on the runway, the player camera on, the HUD pushed; the flown aircraft.
    NimboFlightModel* Fly(uint32_t aircraft = harness::TEXAN) {
        Select(aircraft);
        mLogic->SpawnAndSetupPlayerAircraft();
        mMission->ActivateCamera("CamPlayer");
        mLogic->EnablePlayerInput(true);
        hud = PushScreenAs<MenuGameRunning>(MenuGameRunning::NAME);
        driver.Wait(1);
        AircraftBase* a = mLogic->PlayerAircraft();
        return a ? a->GetComponent<NimboFlightModel>() : nullptr;
    }

    // A bare screen named name, registered with the manager.
    MenuBaseGame* AddStandIn(const std::string& name) { return uitest::AddStandInScreen(name, menus); }
    std::string TopName() const { return uitest::TopScreenName(manager); }
    // Game seconds until the named screen is on top; a negative value when it never comes.
    float SecondsUntilTop(const std::string& name, float limit = 15) {
        float t = 0;
        while (TopName() != name) {
            if (t > limit) return -1;
            driver.Wait();
            t += ZennTime::deltaGameTime;
        }
        return t;
    }
    static std::string Hud(const std::string& path) { return kHud + path; }
    AircraftState* State() const { return mLogic->mPlayerInputMultiplexer->GetState(); }

    AircraftControllerScreen* controls = nullptr;
    MenuManager* manager = nullptr;
    engine::GameObject* menus = nullptr;
    MenuGameRunning* hud = nullptr;
    engine::UiDriver driver{&rt, 0.02f};
};
