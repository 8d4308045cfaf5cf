/*
 * Steps through a camera list on a random timer. Activate arms the cycle at index 0; Update then
 * counts the timer down, advances the index and draws a new hold time. Both switch through
 * ActivateCurrent, which needs camId to be a valid index.
 */
#include "framework/camera/CameraSwitcher.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Random.hpp"
#include "framework/camera/CameraHelper.hpp"

ENGINE_REGISTER_COMPONENT(CameraSwitcher) {
    type.ENGINE_FIELD(minTime)
        .ENGINE_FIELD(maxTime)
        .ENGINE_FIELD(cameras)
        .Method("Activate", &CameraSwitcher::Activate)
        .Method("Deactivate", &CameraSwitcher::Deactivate);
}

void CameraSwitcher::Start() {
    // Clears any earlier activation, so Activate has to come after Start.
    mActive = false;
}

void CameraSwitcher::ActivateCurrent() {
    // A camera destroyed since it was listed is skipped; the next switch moves on.
    if (CameraHelper* cam = cameras[static_cast<size_t>(camId)].Get()) cam->Activate();
}

void CameraSwitcher::Activate() {
    if (cameras.empty()) {
        engine::Log::Warning("CameraSwitcher on " + GetGameObject()->GetName() +
                             ": no cameras to switch between");
        return;
    }
    camId = 0;
    timer = engine::Random::Range(minTime, maxTime);
    ActivateCurrent();
    mActive = true;
}

void CameraSwitcher::Update() {
    if (!mActive) return;
    if (cameras.empty()) {  // emptied through SetCameras while cycling
        mActive = false;
        return;
    }
    timer -= engine::Time::DeltaTime();
    if (timer > 0) return;
    // The modulo also pulls the index into a list that has shrunk: from index 4 with 2 cameras
    // left, 5 % 2 gives 1.
    camId = (camId + 1) % static_cast<int>(cameras.size());
    timer = engine::Random::Range(minTime, maxTime);
    ActivateCurrent();
}
