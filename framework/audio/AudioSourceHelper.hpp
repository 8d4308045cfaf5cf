#pragma once
// Zenn::AudioSourceHelper: plays a random clip (or an AudioEffect) on its object's source each
// time it is enabled.
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "framework/audio/AudioEffect.hpp"
#include "framework/core/FloatRange.hpp"

namespace Zenn {

class AudioSourceHelper : public engine::Component {
public:
    bool mStartDisabled = false;                         // deactivates its object when it wakes
    bool mPlayOnEnable = true;                           // plays each time it is enabled
    engine::Ref<AudioEffect> mAudioEffect;               // played instead of the fields below when set
    std::vector<engine::Ref<engine::AudioClip>> mClips;  // one is chosen uniformly per play
    FloatRange mVolume{0.75f, 1.0f};                     // linear volume range
    FloatRange mPitch{0.75f, 1.25f};                     // pitch range (1 = normal speed)
    engine::Ref<engine::AudioSource> mAudioSource;       // the source on its object, taken on waking

    // Plays through mAudioEffect, or a random clip of mClips at a random pitch and volume (drawn
    // clip, pitch, volume); nothing without a source or clips.
    void Play();

    void Awake() override;
    void OnEnable() override;
};

}  // namespace Zenn
