#pragma once
// ZennUiAudioPlayer: plays one clip through the UI pool when it is enabled (after a delay in
// scaled seconds, at least one frame) or when Play is called.
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace Zenn::Audio {

class ZennUiAudioPlayer : public engine::Component {
public:
    engine::Ref<engine::AudioClip> mAudioClip;  // clip played; none plays nothing
    float mVolume = 1.0f;                       // linear 0..1
    float mDelay = 0.0f;                        // seconds of scaled time after enabling
    bool mPlayOnEnable = true;                  // play (after mDelay) each time it is enabled
    bool mLoadOnAwake = true;                   // load the clip's data when it wakes

    // Plays mAudioClip at mVolume through the pool at once.
    void Play();

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine PlayAfterDelay();
};

}  // namespace Zenn::Audio
