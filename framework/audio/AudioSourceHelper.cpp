/*
 * Looks up the object's AudioSource once on waking and plays through it on enable or on a direct
 * call. Play takes one of two paths: a set AudioEffect is given the source and does the rest,
 * otherwise a clip, pitch and volume are drawn here and written before the source starts.
 */
#include "framework/audio/AudioSourceHelper.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"

// mVolume and mPitch are ranges with no content form yet; they keep their defaults in content.
ENGINE_REGISTER_TYPE_AS(Zenn::AudioSourceHelper, "AudioSourceHelper", __COUNTER__) {
    using Zenn::AudioSourceHelper;
    type.ENGINE_FIELD(mStartDisabled)
        .ENGINE_FIELD(mPlayOnEnable)
        .ENGINE_FIELD(mAudioEffect)
        .ENGINE_FIELD(mClips)
        .ENGINE_FIELD(mVolume)
        .ENGINE_FIELD(mPitch)
        .Method("Play", &AudioSourceHelper::Play);
}

namespace Zenn {

void AudioSourceHelper::Awake() {
    mAudioSource = GetComponent<engine::AudioSource>();
    if (!mAudioSource)
        engine::Log::Warning("AudioSourceHelper on '" + GetGameObject()->GetPath() +
                             "': no AudioSource on the object");
    // Deactivation comes last, once the source is stored, so a later activation can play without
    // another lookup.
    if (mStartDisabled) GetGameObject()->SetActive(false);
}

void AudioSourceHelper::OnEnable() {
    if (mPlayOnEnable) Play();
}

void AudioSourceHelper::Play() {
    engine::AudioSource* source = mAudioSource.Get();
    if (!source) return;
    if (const AudioEffect* effect = mAudioEffect.Get()) {
        effect->Play(source);
        return;
    }
    // PickClip is reached only with at least one clip to choose from.
    if (mClips.empty()) return;
    source->SetClip(detail::PickClip(mClips));
    source->SetPitch(mPitch.Random());
    source->SetVolume(mVolume.Random());
    source->Play();
}

}  // namespace Zenn
