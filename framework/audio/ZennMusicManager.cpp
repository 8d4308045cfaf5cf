/*
 * Alternates music between two sources by means of one flag, which picks the source, its snapshot
 * and, by its opposite, the track counted as current. Loudness has two independent levels:
 * PlayClip sets the volume of one source, SetVolume the mixer's. Callers reach the manager through
 * a file-level reference that is filled on waking or by a search.
 */
#include "framework/audio/ZennMusicManager.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/audio/MixerChannelManager.hpp"

ENGINE_REGISTER_COMPONENT(ZennMusicManager) {
    type.ENGINE_FIELD(srcTrackA)
        .ENGINE_FIELD(srcTrackB)
        .ENGINE_FIELD(mMixer)
        .ENGINE_FIELD(mixTrackA)
        .ENGINE_FIELD(mixTrackB)
        .ENGINE_FIELD(mTrackB);
}

namespace {
engine::Ref<ZennMusicManager> gMusicManager;  // the manager last found or woken
}

ZennMusicManager* ZennMusicManager::instance() {
    // The scenes are searched only while the reference is empty; a failed search leaves it empty,
    // so the next call searches again.
    if (ZennMusicManager* known = gMusicManager.Get()) return known;
    ZennMusicManager* found = engine::FindInLiveScenes<ZennMusicManager>();
    gMusicManager = found;
    return found;
}

void ZennMusicManager::Awake() {
    if (!gMusicManager) gMusicManager = this;
}

void ZennMusicManager::OnDestroy() {
    // A second manager that goes away must not clear the reference to the first.
    if (gMusicManager.Get() == this) gMusicManager.Reset();
}

void ZennMusicManager::PlayClip(engine::AudioClip* clip, float transitionTime, float volume) {
    // The flag names the next target, so the current track is the other one: while it is clear, B
    // is current and A gets the next clip.
    engine::AudioSource* current = mTrackB ? srcTrackA.Get() : srcTrackB.Get();
    if (current && current->GetClip() == clip) {
        current->SetVolume(volume);
        return;
    }
    engine::AudioSource* next = mTrackB ? srcTrackB.Get() : srcTrackA.Get();
    const engine::AudioMixerSnapshot* snapshot = mTrackB ? mixTrackB.Get() : mixTrackA.Get();
    if (!next) {
        engine::Log::Warning("ZennMusicManager: no source for music track " +
                             std::string(mTrackB ? "B" : "A"));
        return;
    }
    next->SetClip(clip);
    next->SetVolume(volume);
    next->Play();  // from the beginning, also when the track had this clip already
    // Flipped only once a source has started, so a missing source leaves the roles as they were.
    // The snapshot was picked before the flip and belongs to the track just started.
    mTrackB = !mTrackB;
    if (snapshot) snapshot->TransitionTo(transitionTime);
}

void ZennMusicManager::SetVolume(float volume) {
    if (engine::AudioMixer* mixer = mMixer.Get())
        mixer->SetFloat("Master", MixerChannelManager::VolumeToDecibels(volume));
}
