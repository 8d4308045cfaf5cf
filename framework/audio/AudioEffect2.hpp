#pragma once
// Zenn::AudioEffect2: an AudioEffect that also carries the settings of the source it plays on
// (output group, loop, priority, 2D or 3D, Doppler, distance fade). Loaded from
// content/audio/effects/<Path>.json as the asset "<Path>", with the keys of AudioEffect plus
// "mOutput" ("@Main/World"), "mLoop", "mPriority", "m3D", "mDopplerLevel", "mVolumeRolloff"
// (0 logarithmic, 1 linear), "mMinDistance" and "mMaxDistance".
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixerGroup.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/Ref.hpp"
#include "framework/core/FloatRange.hpp"

namespace Zenn {

class AudioEffect2 : public engine::Asset {
public:
    std::vector<engine::Ref<engine::AudioClip>> mClips;  // one is chosen uniformly per play
    FloatRange mVolume{0.75f, 1.0f};                     // linear volume range
    FloatRange mPitch{0.75f, 1.25f};                     // pitch range (1 = normal speed)
    engine::Ref<engine::AudioMixerGroup> mOutput;        // group the source feeds
    bool mLoop = false;                                  // source loops
    int mPriority = 128;                                 // source priority, 0 (highest) .. 256
    bool m3D = true;                                     // spatial blend 1 when set, else 0
    float mDopplerLevel = 1.0f;                          // source Doppler scale
    engine::AudioRolloffMode mVolumeRolloff = engine::AudioRolloffMode::Linear;  // distance fade
    float mMinDistance = 1.0f;                                                   // metres of full volume
    float mMaxDistance = 500.0f;                                                 // metres where the fade ends
    engine::Ref<engine::AudioSource> mAudioSource;  // kept with the data; no operation reads it

    // Copies the source settings above onto the source (and turns its play on awake off).
    void SetupAudioSource(engine::AudioSource* source) const;
    // Sets the source up, then a random clip, pitch and volume (drawn in that order), and plays,
    // replacing what the source played. Nothing without clips or a source.
    void Play(engine::AudioSource* source) const;
    // Sets the source up and a random pitch, then sounds a random clip as an overlapping
    // one-shot at a random volume scale (drawn pitch, clip, volume).
    void PlayOneShot(engine::AudioSource* source) const;
    // Stops the source.
    void Stop(engine::AudioSource* source) const;
    // Editor button: volume and pitch ranges to 1..1.
    void BtnReset();
};

}  // namespace Zenn
