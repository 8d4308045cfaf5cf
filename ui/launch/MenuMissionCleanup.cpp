/*
 * Brings the hangar back in a routine spread over frames, then uses the mission just flown to
 * choose the next menu. Each step needs the one before it: the environment map waits for the
 * loaded world, and the engine can start only once the aircraft is on show.
 */
#include "ui/launch/MenuMissionCleanup.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "framework/environment/Environment.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "ui/frame/LayoutCheck.hpp"
#include "ui/frame/ScreenNames.hpp"

ENGINE_REGISTER_COMPONENT(MenuMissionCleanup) {
    type.Base<MenuBaseGame>();
    type.ENGINE_FIELD(mProgressSpinner).ENGINE_FIELD(mTipTxt);
}

static const bool kCleanupLinks =
    LayoutCheck::RequireLinks("MenuMissionCleanup", {"mProgressSpinner", "mTipTxt"});

// Picks by mission type alone; a type not named here falls through to the campaign list.
const char* MenuMissionCleanup::ReturnScreen(const MissionInfo* mission) {
    if (!mission) return ScreenNames::MenuMain;
    switch (mission->mType) {
        case MissionInfo::FREEFLIGHT:
        case MissionInfo::SCRAMBLE:
            return ScreenNames::MenuMain;
        case MissionInfo::SPECIALOPS:
            return ScreenNames::MenuSpecialOps;
        default:
            return ScreenNames::MenuMissions;
    }
}

engine::Routine MenuMissionCleanup::Worker() {
    GameLogic* logic = Game();
    if (!logic) co_return;
    logic->LoadHangarWorldAsync();
    while (!WorldsLoaded())
        co_await engine::WaitForNextFrame{};
    Zenn::Environment::BuildEnvironmentMapHelper();
    co_await engine::WaitForNextFrame{};
    // Must come before HangarAircraft is asked for below, since this call is what puts the
    // aircraft there.
    logic->ShowHangarAircraftLoaded();
    logic->ShowHangarLocked(false);
    // Showing the aircraft can fail (no template): then there is no engine to start.
    if (AircraftBase* aircraft = logic->HangarAircraft())
        aircraft->EngineOn(true, false);
    else
        engine::Log::Warning("MenuMissionCleanup: no hangar aircraft on show; its engine stays off");
    co_await engine::WaitForNextFrame{};
    // The current mission is read only now, so it has to stay set throughout the hangar load; if
    // it is null, the player lands in the main menu.
    ReplaceScreen(ReturnScreen(logic->CurMissionInfo()));
}
