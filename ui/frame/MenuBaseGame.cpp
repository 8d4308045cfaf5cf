/*
 * Gives the screens a shared link to the game controller and a few helpers for the top bar, the
 * hangar camera and UI navigation. Awake finds the controller, and Game() hands it to the derived
 * screens, which must allow for null.
 */
#include "ui/frame/MenuBaseGame.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/EventSystem.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/cameras/CamPreviewOrbit.hpp"
#include "flight/cameras/CamValues.hpp"
#include "game/GameLogic.hpp"
#include "ui/frame/MenuTopBar.hpp"

ENGINE_REGISTER_COMPONENT(MenuBaseGame) {
    type.Base<MenuBase>();
    type.Method("EnableTopBarBack", &MenuBaseGame::EnableTopBarBack)
        .Method("UpdateOrbitCamRadius", &MenuBaseGame::UpdateOrbitCamRadius)
        .Method("EnableNavigationEvents", &MenuBaseGame::EnableNavigationEvents);
}

// A derived screen that overrides Awake has to call this version, or Game() stays null.
void MenuBaseGame::Awake() {
    MenuBase::Awake();
    game = engine::FindInLiveScenes<GameLogic>();
}

GameLogic* MenuBaseGame::Game() const {
    return game.Get();
}

void MenuBaseGame::Update() {
    MenuBase::Update();
}

void MenuBaseGame::EnableTopBarBack(bool flag) {
    if (MenuTopBar* bar = GetComponentInChildren<MenuTopBar>()) bar->EnableBack(flag);
}

void MenuBaseGame::UpdateOrbitCamRadius() {
    CamPreviewOrbit* cam = engine::FindInLiveScenes<CamPreviewOrbit>();
    if (!cam) return;
    GameLogic* logic = game.Get();
    // Each step passes null on, so a missing controller, aircraft or CamValues all end in the zero
    // offset branch, which leaves the zoom limits and target untouched.
    AircraftBase* aircraft = logic ? logic->HangarAircraft() : nullptr;
    CamValues* values = aircraft ? aircraft->GetComponent<CamValues>() : nullptr;
    if (values) {
        // The offset is half the view radius: a radius of 12 gives 6.
        cam->SetOffsetZoom(values->mHangarViewRadius * 0.5f);
        cam->OverrideZoomExtents(values->mMinZoom, values->mMaxZoom);
        cam->SetTarget(values->mOrbitCentroid.Get());
    } else {
        cam->SetOffsetZoom(0);
    }
    cam->Update();
}

void MenuBaseGame::EnableNavigationEvents(bool flag) {
    if (engine::EventSystem* events = engine::FindInLiveScenes<engine::EventSystem>())
        events->sendNavigationEvents = flag;
}

// Returns null without a manager. The Pop comes first, so the old screen is not left beneath the
// new one.
Zenn::MenuRoot* ReplaceScreen(const std::string& name) {
    MenuManager* manager = MenuManager::Instance();
    if (!manager) return nullptr;
    manager->Pop();
    return manager->Push(name);
}
