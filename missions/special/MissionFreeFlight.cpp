/*
 * Registers the free-flight script and carries its flow. MainScript is a coroutine that waits,
 * then switches menu, camera, HUD, input and physics over to flight before it sets the RUNNING
 * phase; the Handle overrides raise the failure menus.
 */
#include "missions/special/MissionFreeFlight.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "flight/aircraft/AircraftBase.hpp"

ENGINE_REGISTER_COMPONENT(MissionFreeFlight) {
    type.Base<MissionBase>();
}

void MissionFreeFlight::StartRestart() {
    MissionBase::StartRestart();
}

engine::Routine MissionFreeFlight::MainScript() {
    ActivateCamera("CamPreMission");
    co_await engine::WaitForSeconds{1};
    co_await StartCoroutine(WaitForTapOrTime(10));
    co_await engine::WaitUntil([this] { return MissionReady() && PlayerAircraftCreated(); });
    ActivateMenuGameRunning();
    ActivateCamera("CamPlayer");
    ShowGameplayHud(true);
    EnablePlayerInput(true);
    EnableAircraftPhysics();
    StartStopwatch();
    SetMissionPhase(PHASE::RUNNING);
}

void MissionFreeFlight::HandlePlayerDamaged(float damage) {
    if (damage <= 0 && !PlayerCrashing()) ActivateMenuFailed(FailState::FF_HEALTHZERO);
}

void MissionFreeFlight::HandlePlayerCrashed(engine::GameObject*) {
    ActivateMenuFailed(FailState::FF_CRASHED);
}

// Zones are told apart by object name, so renaming "PlayArea" or "LegalArea" in the scene silences
// that test. Leaving the first only warns; leaving the second fails the mission.
void MissionFreeFlight::HandlePlayerExitZone(engine::GameObject*, engine::GameObject* zone) {
    if (!mPlayAreaTestsEnabled || !zone) return;
    if (zone->GetName() == "PlayArea") {
        ActivatePlayAreaWarning(true);
    } else if (zone->GetName() == "LegalArea") {
        ActivateMenuFailed(FailState::FF_OUTOFBOUNDS);
        if (AircraftBase* aircraft = PlayerAircraft()) aircraft->SelfDestruct();
    }
}
