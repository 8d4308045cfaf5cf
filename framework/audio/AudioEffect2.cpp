/*
 * Loads AudioEffect2 assets and plays them, pushing the asset's source settings onto the caller's
 * source before each play. Loading goes through detail::ReadEffectFile, with a callback that adds
 * the source settings to the clip, volume and pitch keys. Play and PlayOneShot both start with
 * SetupAudioSource, so a source can be shared between effects without keeping the settings of the
 * last one. The asset holds no playback state; that lives in the source.
 */
#include "framework/audio/AudioEffect2.hpp"

#include <memory>

#include "engine/core/FieldCodec.hpp"
#include "engine/json/Json.hpp"
#include "framework/audio/AudioEffect.hpp"

namespace Zenn {
namespace {

std::unique_ptr<engine::Asset> LoadEffect2(std::string_view path, std::string& error) {
    auto effect = std::make_unique<AudioEffect2>();
    AudioEffect2* e = effect.get();
    bool ok = detail::ReadEffectFile(
        path,
        [e](const std::string& key, const engine::Json& value, engine::LoadContext& ctx) {
            using engine::FieldCodec;
            // A new setting needs a branch here as well as a member; without one its key falls
            // through to false and is reported as unknown.
            if (key == "mClips") {
                FieldCodec<decltype(e->mClips)>::Read(value, e->mClips, ctx);
            } else if (key == "mVolume") {
                detail::ReadRange(value, e->mVolume, ctx);
            } else if (key == "mPitch") {
                detail::ReadRange(value, e->mPitch, ctx);
            } else if (key == "mOutput") {
                FieldCodec<decltype(e->mOutput)>::Read(value, e->mOutput, ctx);
            } else if (key == "mLoop") {
                FieldCodec<bool>::Read(value, e->mLoop, ctx);
            } else if (key == "mPriority") {
                FieldCodec<int>::Read(value, e->mPriority, ctx);
            } else if (key == "m3D") {
                FieldCodec<bool>::Read(value, e->m3D, ctx);
            } else if (key == "mDopplerLevel") {
                FieldCodec<float>::Read(value, e->mDopplerLevel, ctx);
            } else if (key == "mVolumeRolloff") {
                FieldCodec<engine::AudioRolloffMode>::Read(value, e->mVolumeRolloff, ctx);
            } else if (key == "mMinDistance") {
                FieldCodec<float>::Read(value, e->mMinDistance, ctx);
            } else if (key == "mMaxDistance") {
                FieldCodec<float>::Read(value, e->mMaxDistance, ctx);
            } else {
                return false;
            }
            return true;
        },
        error);
    // On failure the partly filled effect is destroyed with its unique_ptr, and the caller has the
    // reason in error.
    return ok ? std::move(effect) : nullptr;
}

const bool gRegistered = (engine::Assets::RegisterLoader(typeid(AudioEffect2), &LoadEffect2), true);

}  // namespace

void AudioEffect2::SetupAudioSource(engine::AudioSource* source) const {
    if (!source) return;
    source->SetOutputAudioMixerGroup(mOutput.Get());
    source->mLoop = mLoop;
    source->SetPriority(mPriority);
    // The flag becomes one of the two ends of the blend: true gives 1, false gives 0, with nothing
    // between.
    source->SetSpatialBlend(m3D ? 1.0f : 0.0f);
    source->mDopplerLevel = mDopplerLevel;
    source->mRolloffMode = mVolumeRolloff;
    source->mMinDistance = mMinDistance;
    source->mMaxDistance = mMaxDistance;
    source->mPlayOnAwake = false;
}

void AudioEffect2::Play(engine::AudioSource* source) const {
    // Checked before the setup, so an effect without clips leaves the source's settings and
    // current sound untouched.
    if (!source || mClips.empty()) return;
    SetupAudioSource(source);
    source->SetClip(detail::PickClip(mClips));
    source->SetPitch(mPitch.Random());
    source->SetVolume(mVolume.Random());
    source->Play();
}

void AudioEffect2::PlayOneShot(engine::AudioSource* source) const {
    if (!source || mClips.empty()) return;
    SetupAudioSource(source);
    source->SetPitch(mPitch.Random());
    // Drawn in a statement of its own because C++ does not fix the order in which call arguments
    // are evaluated; nested in the call below, clip and volume could be drawn in either order. The
    // source's own clip and volume are not set here.
    engine::AudioClip* clip = detail::PickClip(mClips);
    source->PlayOneShot(clip, mVolume.Random());
}

void AudioEffect2::Stop(engine::AudioSource* source) const {
    // Acts on the source whatever it is playing, even a sound started by another effect.
    if (source) source->Stop();
}

// Changes the asset object itself, so everything that refers to this effect plays at volume and
// pitch 1 afterwards.
void AudioEffect2::BtnReset() {
    mVolume = FloatRange(1, 1);
    mPitch = FloatRange(1, 1);
}

}  // namespace Zenn
