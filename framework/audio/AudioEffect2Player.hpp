#pragma once
// Zenn::AudioEffect2Player: plays an AudioEffect2 on a source of its own, when enabled (at once,
// a frame later, or after a delay in engine frame time), from code, or on pointer events, and
// can cut the sound after a set duration. Delay and duration count down by the engine's frame
// delta, so they stand still while the world is paused.
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "framework/audio/AudioEffect2.hpp"

namespace Zenn {

class AudioEffect2Player : public engine::Component,
                           public engine::IPointerClickHandler,
                           public engine::IPointerDownHandler,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerUpHandler {
public:
    engine::Ref<AudioEffect2> mAudioEffect;            // effect played; none plays nothing
    bool mStartDisabled = false;                       // deactivates its object when it wakes
    bool mPlayOnEnable = true;                         // play when enabled
    float mDelay = 0.0f;                               // seconds of engine frame time before that play
    bool mFrameDelay = false;                          // that play waits for the next frame update instead
    bool mLimitDuration = false;                       // stop the source mDuration seconds after a play
    float mDuration = 1.0f;                            // seconds of engine frame time
    bool mUsePlayOneShot = false;                      // play as an overlapping one-shot
    bool mPlayOnUIClick = false;                       // play on a pointer click
    bool mPlayOnPointerDown = false;                   // play on pointer down
    bool mStopOnPointerUp = false;                     // stop on pointer up
    bool mPlayOnPointerEnter = false;                  // play when the pointer enters
    bool mPlayOnDrag = false;                          // kept with the settings; no event reads it
    engine::Ref<engine::AudioSource> mAudioSource;     // the source it adds to its object on waking
    bool mCheckForDelay = false;                       // the delay timer runs
    bool mCheckForFrameDelay = false;                  // a play is due at the next frame update
    float mDelayTimer = 0.0f;                          // seconds left of the delay
    float mDurationTimer = 0.0f;                       // seconds left until the stop
    bool mCheckForDuration = false;                    // the duration timer runs
    engine::Ref<engine::Component> mClickableElement;  // a button reference no operation reads

    // Plays the effect on the source (one-shot when mUsePlayOneShot); clears pending delays and
    // arms the duration stop when mLimitDuration is set. Nothing without an effect or a source.
    void Play();
    void _Play() { Play(); }
    // Stops the source.
    void Stop();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void OnPointerClick(engine::PointerEventData& data) override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
};

}  // namespace Zenn
