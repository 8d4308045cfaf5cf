#pragma once
// AudioEventPlayer: plays a sound event from a scene object, when it is enabled (playOnEnable) or
// when Play is called (bindable). Stop stops only the track this player started, and only while
// that track has not been handed to another request since (its allocation id is unchanged).
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "framework/audio/AudioEvent.hpp"
#include "framework/audio/AudioEventTrack.hpp"

class AudioEventPlayer : public engine::Component {
public:
    engine::Ref<AudioEvent> audioEvent;  // the event played (none: Play does nothing)
    bool playOnEnable = true;            // Play whenever the component is enabled
    bool disableWhenDone = false;        // kept for the record; no effect
    float initialDelay = 0;              // real seconds before the clip
    bool ignoreTimeScale = false;        // kept for the record; the delay always runs on real time
    bool limitDuration = false;          // stop after `duration`
    float duration = 1;                  // scaled seconds of a limited play
    bool updatePosition = false;         // the track follows this object while playing
    engine::Event finishedCallback;      // kept for the record; not fired
    engine::Ref<AudioEventTrack> track;  // the track it started last
    int allocId = 0;                     // that track's allocation id at the start

    void Play();
    void Stop();

    void OnEnable() override;
};
