#pragma once
// ShippedWorldTest: the game controller over a shipped region world, with what the main scene
// brings to a flight (the clocks, the player's input multiplexer and on-screen controller, the
// chase camera, the context stack, the bomb and gun rigs, the collision effects, the flight
// statistics, the menu manager with every shipped screen and the UI event system fed only by the
// driver). LoadMission loads a catalogue mission's scenes through the real loading screen, which
// prepares the mission as it does in the game.
#include <string>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UiDriver.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/cameras/CamAircraft.hpp"
#include "flight/input/AircraftControllerScreen.hpp"
#include "flight/weapons/WeaponPackage.hpp"
#include "flight/zones/ContextManager.hpp"
#include "framework/camera/CameraHelper.hpp"
#include "framework/camera/CameraManager.hpp"
#include "framework/interact/InterActManager.hpp"
#include "framework/menu/MenuManager.hpp"
#include "framework/world/WorldManager.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/stats/PlayerStat.hpp"
#include "tests/game/support/ControllerHarness.hpp"
#include "tests/ui/support/StandInScreen.hpp"
#include "ui/frame/ScreenRegistry.hpp"

class ShippedWorldTest : public ControllerHarnessTest {
protected:
    void SetUp() override {
        MakeController();
        AddClock();
        auto* input = engine::GameObject::Create("PlayerInput")->AddComponent<AircraftInputMultiplexer>();
        engine::GameObject::Create("InterActManager")->AddComponent<Zenn::InterActManager>();
        // Named as the main scene names them.
        const std::pair<const char*, const char*> rigs[] = {{"CamPlayer", "Cameras/CamPlayer"},
                                                            {"ContextManager", "Cameras/ContextRig"},
                                                            {"BombRigs", "Rigs/BombRigs"},
                                                            {"CamGuns", "Rigs/GunRig"}};
        for (const auto& [name, rig] : rigs) {
            engine::GameObject* tmpl = engine::Resources::LoadTemplate(rig);
            ASSERT_NE(tmpl, nullptr) << rig;
            engine::Instantiate(tmpl)->SetName(name);
        }
        mLogic->mPlayerInputMultiplexer = input;
        LinkFlightRigs();
        if (HasFatalFailure()) return;
        mLogic->GetGameObject()->AddComponent<PlayerStat>();

        AircraftControllerScreen::gStick1X = AircraftControllerScreen::gStick1Y = 0;
        controls = engine::GameObject::Create("PlayerControls")->AddComponent<AircraftControllerScreen>();
        controls->inputMultiplexer = input;
        mLogic->mPlayerControllerScreen = controls;
        manager = engine::GameObject::Create("MenuManager")->AddComponent<MenuManager>();
        engine::GameObject::Create("EventSystem")
            ->AddComponent<engine::EventSystem>()
            ->SetPointerFeed(nullptr);
        engine::GameObject::Create("Menus")->AddComponent<ScreenRegistry>();
        ASSERT_TRUE(mLogic->mCamPlayer && mLogic->mContextManager && mLogic->mInterActManager);
        driver.Wait(3);
    }
    void TearDown() override {
        AircraftControllerScreen::gStick1X = AircraftControllerScreen::gStick1Y = 0;
        ControllerHarnessTest::TearDown();
    }

    // The shipped catalogue's mission of that uuid, loaded as the launch screens load it: the
    // loading screen loads its scenes, prepares the mission (aircraft spawned at one of its start
    // points) and hands over to the pre-mission card. False when it did not get that far.
    bool LoadMission(const std::string& uuid, uint32_t aircraft = harness::TEXAN) {
        const MissionInfoList* missions = MissionInfoList::CreateFromResource("Databases/Missions");
        const MissionInfo* mission = missions ? missions->FindMissionInfoByUuid(uuid) : nullptr;
        EXPECT_NE(mission, nullptr) << uuid;
        if (!mission) return false;
        Select(aircraft);
        mLogic->SetCurMissionInfo(mission);
        if (!manager->Push("MenuLoadMission")) return false;
        for (int i = 0; i < 300 && TopName() != "MenuPreMission"; ++i)
            driver.Wait(1);
        return TopName() == "MenuPreMission" && mLogic->PlayerAircraft();
    }
    std::string TopName() const { return uitest::TopScreenName(manager); }

    AircraftControllerScreen* controls = nullptr;
    MenuManager* manager = nullptr;
    engine::UiDriver driver{&rt, 0.02f};
};
