/*
 * Keeps a fixed set of audio sources on one object and lends them out to sounds. Instance finds or
 * creates the pool, Awake fills it, and the play methods all pass through PlayOnFreeSource, which
 * differs for them only in the loop flag. A source counts as free simply when it is not playing,
 * so one-shots return by themselves, while loops have to be stopped by whoever holds the returned
 * pointer.
 */
#include "framework/audio/ZennUiAudioManager.hpp"

#include "engine/audio/AudioMixer.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/audio/MixerChannelManager.hpp"

ENGINE_REGISTER_TYPE_AS(Zenn::Audio::ZennUiAudioManager, "ZennUiAudioManager", __COUNTER__) {
    using Zenn::Audio::ZennUiAudioManager;
    type.ENGINE_FIELD(mNumTracks).ENGINE_FIELD(mOutputMixerChannel).ENGINE_FIELD(mMasterVolume);
}

namespace Zenn::Audio {

engine::Ref<ZennUiAudioManager> ZennUiAudioManager::gInstance;

ZennUiAudioManager* ZennUiAudioManager::Instance() {
    // Cheapest answer first: the known pool, then one already placed in a scene, and only then a
    // new object.
    if (ZennUiAudioManager* known = gInstance.Get()) return known;
    if (ZennUiAudioManager* found = engine::FindInLiveScenes<ZennUiAudioManager>()) {
        gInstance = found;
        return found;
    }
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt || rt->IsQuitting()) return nullptr;  // no pool is made while the application quits
    // In the persistent scene, so that scene changes never silence it; Awake makes it the instance.
    engine::GameObject* go = engine::GameObject::CreateIn(rt->PersistentScene(), "ZennUiAudioManager");
    return go->AddComponent<ZennUiAudioManager>();
}

void ZennUiAudioManager::Awake() {
    // A second pool removes its whole game object before making any sources. Its OnDestroy then
    // leaves gInstance alone, because that refers to the other pool.
    if (ZennUiAudioManager* other = gInstance.Get(); other && other != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    gInstance = this;
    mAudioSources.clear();
    for (int i = 0; i < mNumTracks; ++i) {
        auto* source = GetGameObject()->AddComponent<engine::AudioSource>();
        source->mPlayOnAwake = false;
        // Only sources routed to a group start at the master volume; the others keep the
        // component's own loop and volume settings until a play sets them.
        if (mOutputMixerChannel) {
            source->SetOutputAudioMixerGroup(mOutputMixerChannel.Get());
            source->mLoop = false;
            source->SetVolume(mMasterVolume);
        }
        mAudioSources.emplace_back(source);
    }
}

void ZennUiAudioManager::OnDestroy() {
    if (gInstance.Get() == this) gInstance.Reset();
}

// Walks the pool in creation order and skips sources that are gone or busy. With 16 tracks all
// playing, a 17th request gets null and no running sound is cut off.
engine::AudioSource* ZennUiAudioManager::PlayOnFreeSource(engine::AudioClip* clip, float volume, bool loop) {
    if (!clip) return nullptr;
    for (const engine::Ref<engine::AudioSource>& ref : mAudioSources) {
        engine::AudioSource* source = ref.Get();
        if (!source || source->IsPlaying()) continue;
        source->SetClip(clip);
        // Every setting is written anew because the source may come from an earlier use; one
        // released by StopClipLoop, for example, still has volume 0.
        source->SetVolume(volume);
        source->mLoop = loop;
        source->mMute = false;
        source->SetPitch(1);
        source->Play();
        return source;
    }
    return nullptr;
}

void ZennUiAudioManager::PlayClip(engine::AudioClip* clip, float volume) {
    PlayOnFreeSource(clip, volume, false);
}

void ZennUiAudioManager::PlayClip(std::string_view resourceName, float volume) {
    if (engine::AudioClip* clip = engine::AudioClip::Find(resourceName))
        PlayOnFreeSource(clip, volume, false);
}

// The returned source belongs to the caller only while this clip plays; after that another play
// may take it, and changes through an old pointer would affect that sound.
engine::AudioSource* ZennUiAudioManager::_PlayClip(engine::AudioClip* clip, float volume) {
    return PlayOnFreeSource(clip, volume, false);
}

engine::AudioSource* ZennUiAudioManager::PlayClipLoop(engine::AudioClip* clip, float volume) {
    return PlayOnFreeSource(clip, volume, true);
}

void ZennUiAudioManager::StopClipLoop(engine::AudioSource* source) {
    if (!source) return;
    source->Stop();
    source->mMute = false;
    source->mLoop = false;
    source->SetPitch(1);
    source->SetVolume(0);
}

void ZennUiAudioManager::SetVolume(engine::AudioSource* source, float volume) {
    if (source) source->SetVolume(volume);
}

void ZennUiAudioManager::SetVolume(float volume) {
    // Volumes of existing sources are not touched. The stored value is read again only when a pool
    // wakes, and without an output group nothing but this field changes.
    mMasterVolume = volume;
    const engine::AudioMixerGroup* group = mOutputMixerChannel.Get();
    if (engine::AudioMixer* mixer = group ? group->GetMixer() : nullptr)
        mixer->SetFloat("Master", MixerChannelManager::VolumeToDecibels(volume));
}

}  // namespace Zenn::Audio
