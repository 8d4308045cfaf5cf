/*
 * Keeps the pool of tracks that AudioEvent plays on and finds or creates the manager when one is
 * first needed. Instance caches the manager in gInstance; Awake builds the tracks as child
 * objects, and GetTrack lends out the first idle one. Owner notifications are passed to the
 * tracks, which decide how to react. OnDestroy clears the cache, so a later Instance call can find
 * or make another pool unless the application is quitting.
 */
#include "framework/audio/AudioEventManager.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/audio/AudioEventTrack.hpp"

ENGINE_REGISTER_COMPONENT(AudioEventManager) {
    type.ENGINE_FIELD(poolSize);
}

engine::Ref<AudioEventManager> AudioEventManager::gInstance;
bool AudioEventManager::gAppQuitting = false;

AudioEventManager* AudioEventManager::Instance() {
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt) return nullptr;
    if (gAppQuitting && !rt->IsQuitting()) gAppQuitting = false;  // left by an earlier run
    // While the application quits no pool is handed out (and none is made).
    if (gAppQuitting || rt->IsQuitting()) return nullptr;
    if (AudioEventManager* known = gInstance.Get()) return known;
    if (AudioEventManager* found = engine::FindInLiveScenes<AudioEventManager>()) {
        // Cached so that later calls skip the scene search.
        gInstance.Reset(found);
        return found;
    }
    engine::GameObject* go =
        engine::GameObject::CreateIn(rt->PersistentScene(), "AudioEventManager (created automatically)");
    return go->AddComponent<AudioEventManager>();  // Awake builds the tracks and registers the pool
}

AudioEventManager* AudioEventManager::Existing() {
    return gInstance.Get();
}

void AudioEventManager::Awake() {
    // The first manager to wake stays registered; a second one builds its own tracks but does not
    // take over.
    if (!gInstance) gInstance.Reset(this);
    // Keeps a repeated call from adding a second set of tracks.
    if (!tracks.empty()) return;
    // A negative poolSize would turn into a huge size_t, so it reserves 0; the loop below then
    // builds nothing.
    tracks.reserve(static_cast<size_t>(poolSize > 0 ? poolSize : 0));
    for (int i = 0; i < poolSize; ++i) {
        engine::GameObject* child = engine::GameObject::Create("Track " + std::to_string(i), GetGameObject());
        tracks.emplace_back(child->AddComponent<AudioEventTrack>());
    }
}

void AudioEventManager::OnDestroy() {
    // Only the registered manager clears the reference, so destroying a spare one leaves the pool
    // in use.
    if (gInstance.Get() == this) gInstance.Reset();
    // Only the end of the application stops the pool for good; losing one instance does not.
    if (engine::Runtime* rt = engine::Runtime::Current(); rt && rt->IsQuitting()) gAppQuitting = true;
}

AudioEventTrack* AudioEventManager::GetTrack() const {
    // Skips tracks that no longer exist. The track found is not marked as taken here, so the
    // caller has to start it before asking for another.
    for (const engine::Ref<AudioEventTrack>& ref : tracks)
        if (AudioEventTrack* track = ref.Get(); track && track->available) return track;
    return nullptr;
}

void AudioEventManager::OwnerDestroyed(const engine::GameObject* object) {
    // All tracks are visited because one object can own several sounds at once; true tells them it
    // was destroyed, false in OwnerDisabled that it was disabled.
    for (const engine::Ref<AudioEventTrack>& ref : tracks)
        if (AudioEventTrack* track = ref.Get()) track->OwnerGone(object, true);
}

void AudioEventManager::OwnerDisabled(const engine::GameObject* object) {
    for (const engine::Ref<AudioEventTrack>& ref : tracks)
        if (AudioEventTrack* track = ref.Get()) track->OwnerGone(object, false);
}

void AudioEventManager::Stop(int) {}
