#pragma once
// ZennMusicPlayer: asks the music manager for its clip each time it is enabled, from the
// playOnEnableCount-th enabling on. Without a music manager the request is dropped.
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class ZennMusicPlayer : public engine::Component {
public:
    engine::Ref<engine::AudioClip> clip;  // music to play
    float transitionTime = 2.0f;          // cross-fade length, real seconds
    float volume = 0.25f;                 // linear 0..1
    int playOnEnableCount = 1;            // first enabling (1-based) that plays
    bool mStartDisabled = false;          // disables itself when it wakes
    int count = 0;                        // how often it has been enabled

    void Awake() override;
    void OnEnable() override;
};
