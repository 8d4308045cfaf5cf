/*
 * Plays two pooled loops per engine and mixes them by one smoothed throttle shared by all engines.
 * Start borrows the sources and fills both lists, Update changes only the full-power volumes, and
 * StopAll returns the sources and empties the lists.
 */
#include "flight/parts/EngineSoundSystem.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "framework/audio/ZennUiAudioManager.hpp"

using Zenn::Audio::ZennUiAudioManager;

ENGINE_REGISTER_STRUCT(EngineAudio) {
    type.ENGINE_FIELD(mEngineIdleSnd).ENGINE_FIELD(mEngineFullSnd);
}

ENGINE_REGISTER_COMPONENT(EngineSoundSystem) {
    type.ENGINE_FIELD(mEngineAudio)
        .ENGINE_FIELD(mSmoothTime)
        .ENGINE_FIELD(mInputState)
        .ENGINE_FIELD(mEngineRPM)
        .ENGINE_FIELD(mRPMVelocity);
}

void EngineSoundSystem::Start() {
    ZennUiAudioManager* pool = ZennUiAudioManager::Instance();
    // Without a pool both lists stay empty, and the loops in Update and StopAll have nothing to
    // visit.
    if (!pool) return;
    for (const EngineAudio& e : mEngineAudio) {
        mIdleAudioSource.emplace_back(pool->PlayClipLoop(e.mEngineIdleSnd.Get(), 1.0f));
        // Starts silent; Update then sets the volume from mEngineRPM.
        mFullAudioSource.emplace_back(pool->PlayClipLoop(e.mEngineFullSnd.Get(), 0.0f));
    }
}

void EngineSoundSystem::Update() {
    const AircraftState* st = mInputState.Get();
    const float throttle = st ? st->throttle : 0.0f;
    mEngineRPM =
        engine::Mathf::SmoothDamp(mEngineRPM, throttle, mRPMVelocity, mSmoothTime, engine::Time::DeltaTime());
    for (const auto& ref : mFullAudioSource)
        if (engine::AudioSource* s = ref.Get()) s->SetVolume(mEngineRPM);
}

void EngineSoundSystem::OnDisable() {
    StopAll();
}

void EngineSoundSystem::OnDestroy() {
    StopAll();
}

void EngineSoundSystem::StopAll() {
    // Never creates a pool while stopping: the live one (if any) takes its sources back.
    ZennUiAudioManager* pool = ZennUiAudioManager::gInstance.Get();
    // Iterating over pointers makes the clear below empty the member lists, not copies.
    for (auto* list : {&mIdleAudioSource, &mFullAudioSource}) {
        for (const auto& ref : *list) {
            engine::AudioSource* s = ref.Get();
            if (!s) continue;
            if (pool) {
                pool->StopClipLoop(s);
            } else {
                s->Stop();
            }
        }
        // Dropping the references keeps Update from changing sources already given back, and makes
        // a second StopAll, on destroy after disable, do nothing.
        list->clear();
    }
}
