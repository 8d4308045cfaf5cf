/*
 * Starts a mission scene without the game controller. Awake() decides whether the harness is
 * wanted and records that in mRemoved, which Start() reads before launching the routine. That
 * routine spawns the aircraft, prepares it and points the camera at it, with a frame between the
 * steps.
 */
#include "missions/MissionTestHarness.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/aircraft/AircraftSpawner.hpp"
#include "flight/cameras/CamAircraft.hpp"
#include "framework/camera/CameraHelper.hpp"
#include "framework/camera/CameraManager.hpp"
#include "game/GameLogic.hpp"

ENGINE_REGISTER_COMPONENT(MissionTestHarness) {
    type.ENGINE_FIELD(test);
}

namespace {

// The chase camera rig: its object stays inactive until the camera registry shows it, so the
// registry's cameras are searched too.
CamAircraft* FindChaseCamera() {
    if (CamAircraft* cam = engine::FindInLiveScenes<CamAircraft>()) return cam;
    Zenn::CameraManager* cameras = Zenn::CameraManager::instance();
    if (!cameras) return nullptr;
    // Only the object that holds the CameraHelper is searched, so the chase camera must sit beside
    // its helper.
    for (const auto& ref : cameras->cameras)
        if (CameraHelper* helper = ref.Get())
            if (auto* cam = helper->GetGameObject()->GetComponent<CamAircraft>()) return cam;
    return nullptr;
}

}  // namespace

void MissionTestHarness::Awake() {
    if (!GetComponent<GameLogic>()) return;
    // The flag keeps Start() from launching the routine should it still be called after the object
    // was asked to be destroyed.
    mRemoved = true;
    engine::Destroy(GetGameObject());
}

void MissionTestHarness::Start() {
    if (!mRemoved) StartCoroutine(StartMission());
}

engine::Routine MissionTestHarness::StartMission() {
    co_await engine::WaitForNextFrame{};
    if (AircraftSpawner* spawner = engine::FindInLiveScenes<AircraftSpawner>()) spawner->SpawnAircraft();
    co_await engine::WaitForNextFrame{};
    // Held as a Ref because another frame passes before the camera uses it; the aircraft may be
    // gone by then, so Get() is tested again.
    engine::Ref<AircraftBase> aircraft = engine::FindInLiveScenes<AircraftBase>();
    if (AircraftBase* a = aircraft.Get()) {
        a->EnableInput(true);
        a->GetGameObject()->SetTag("Player");
    }
    co_await engine::WaitForNextFrame{};
    if (CamAircraft* cam = FindChaseCamera()) {
        if (AircraftBase* a = aircraft.Get()) cam->SetTarget(a->GetTransform());
        if (Zenn::CameraManager* cameras = Zenn::CameraManager::instance())
            if (CameraHelper* helper = cam->GetGameObject()->GetComponent<CameraHelper>())
                cameras->Activate(helper, Zenn::CameraManager::Transition::IMMEDIATE);
    }
    co_await engine::WaitForNextFrame{};
}
