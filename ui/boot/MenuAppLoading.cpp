/*
 * Runs the boot as one coroutine, started once the screen is open. It waits in two ways: the world
 * load is polled through the world manager, while the aircraft load reports through a callback
 * that sets mAircraftReady. Steps that need the game are skipped when there is none, and the menus
 * are still switched.
 */
#include "ui/boot/MenuAppLoading.hpp"

#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "framework/environment/Environment.hpp"
#include "framework/menu/MenuManager.hpp"
#include "framework/world/WorldManager.hpp"
#include "game/GameLogic.hpp"
#include "game/profile/Profile.hpp"

using engine::Log;

ENGINE_REGISTER_COMPONENT(MenuAppLoading) {
    type.Base<MenuBaseGame>().ENGINE_FIELD(mLoadingMessage);
}

void MenuAppLoading::OpenComplete() {
    MenuBaseGame::OpenComplete();
    // Looked up by name only when no label is linked, and before the coroutine starts so that its
    // first message can be shown.
    if (!mLoadingMessage)
        if (engine::GameObject* line = engine::GameObject::Find("LoadingMessage"))
            mLoadingMessage = line->GetComponent<engine::TextLabel>();
    StartCoroutine(BootupProcess());
}

void MenuAppLoading::Message(const std::string& s) {
    Log::Info("  APPLOADING: " + s);
    if (engine::TextLabel* line = mLoadingMessage.Get()) line->SetText(s);
}

void MenuAppLoading::OnLoadComplete(bool success) {
    if (!success) Log::Warning("MenuAppLoading: the hangar aircraft could not be loaded; the boot goes on");
    mAircraftReady = true;
}

engine::Routine MenuAppLoading::BootupProcess() {
    Message("Loading hangar...");
    if (game) game->LoadHangarWorldAsync();
    co_await engine::WaitUntil{[] {
        Zenn::WorldManager* worlds = Zenn::WorldManager::Instance();
        // A missing world manager counts as done; otherwise this wait would never end.
        return !worlds || worlds->LoadDone();
    }};
    Message("Building Environment map...");
    Zenn::Environment::BuildEnvironmentMapHelper();
    co_await engine::WaitForNextFrame{};

    Message("Loading last aircraft...");
    // Cleared before the request, since a callback that ran at once would otherwise have its
    // result overwritten.
    mAircraftReady = false;
    if (game) {
        // The callback holds a Ref instead of the raw pointer, so a load that reports after the
        // screen has gone finds null and does nothing.
        engine::Ref<MenuAppLoading> self(this);
        game->LoadHangarAircraftAsync(game->GetProfile().mLastAircraft, [self](bool success) {
            if (MenuAppLoading* screen = self.Get()) screen->OnLoadComplete(success);
        });
    } else {
        // No load was requested, so no callback will come to end the wait below.
        mAircraftReady = true;
    }
    co_await engine::WaitUntil{[this] { return mAircraftReady; }};
    Message("Showing aircraft...");
    if (game) {
        game->ShowHangarAircraftLoaded();
        if (AircraftBase* aircraft = game->HangarAircraft()) aircraft->EngineOn(true, false);
        game->ShowHangarLocked(false);
    }
    co_await engine::WaitForNextFrame{};

    Message("Showing menu...");
    co_await engine::WaitForNextFrame{};

    // There is no co_await from here on, so the pop, the push, the overlay and the unload all run
    // in one go.
    MenuManager* menus = MenuManager::Instance();
    if (menus) menus->Pop();
    Message("Showing main menu...");
    if (menus) menus->Push("MenuMain");
    Message("Opening additional menus...");
    if (menus) menus->Open("MenuAchievementAward");
    Message("Cleaning up...");
    engine::SceneManager::UnloadSceneAsync("Bootup");
}
