/*
 * Drives one AudioEffect2 from component life-cycle calls and pointer events. Awake creates the
 * source, OnEnable plays at once or arms a wait, and Update runs the waits down. Every trigger
 * ends in Play, which cancels pending waits and may arm the timed stop that Update later carries
 * out.
 */
#include "framework/audio/AudioEffect2Player.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_TYPE_AS(Zenn::AudioEffect2Player, "AudioEffect2Player", __COUNTER__) {
    using Zenn::AudioEffect2Player;
    // Only the settings are registered; the timers and their flags are run-time state that
    // OnEnable and Play set.
    type.ENGINE_FIELD(mAudioEffect)
        .ENGINE_FIELD(mStartDisabled)
        .ENGINE_FIELD(mPlayOnEnable)
        .ENGINE_FIELD(mDelay)
        .ENGINE_FIELD(mFrameDelay)
        .ENGINE_FIELD(mLimitDuration)
        .ENGINE_FIELD(mDuration)
        .ENGINE_FIELD(mUsePlayOneShot)
        .ENGINE_FIELD(mPlayOnUIClick)
        .ENGINE_FIELD(mPlayOnPointerDown)
        .ENGINE_FIELD(mStopOnPointerUp)
        .ENGINE_FIELD(mPlayOnPointerEnter)
        .ENGINE_FIELD(mPlayOnDrag)
        .ENGINE_FIELD(mClickableElement)
        .Method("Play", &AudioEffect2Player::Play)
        .Method("_Play", &AudioEffect2Player::_Play)
        .Method("Stop", &AudioEffect2Player::Stop);
}

namespace Zenn {

void AudioEffect2Player::Awake() {
    mAudioSource = GetGameObject()->AddComponent<engine::AudioSource>();
    if (const AudioEffect2* effect = mAudioEffect.Get()) effect->SetupAudioSource(mAudioSource.Get());
    // Comes last, so the source already exists and is configured when the object is activated
    // later.
    if (mStartDisabled) GetGameObject()->SetActive(false);
}

void AudioEffect2Player::OnEnable() {
    // Drops waits left from an earlier enabling; otherwise a delay with 0.2 seconds left would
    // resume and play even with mPlayOnEnable off.
    mCheckForDelay = false;
    mCheckForFrameDelay = false;
    mCheckForDuration = false;
    if (!mAudioEffect || !mPlayOnEnable) return;
    // The frame wait wins over mDelay: with both set and mDelay at 2, the sound plays at the next
    // update, not after two seconds.
    if (mFrameDelay) {
        mCheckForFrameDelay = true;
    } else if (mDelay <= 0) {
        Play();
    } else {
        mCheckForDelay = true;
        mDelayTimer = mDelay;
    }
}

void AudioEffect2Player::Play() {
    const AudioEffect2* effect = mAudioEffect.Get();
    engine::AudioSource* source = mAudioSource.Get();
    if (!effect || !source) return;
    // A play from any trigger replaces the waiting one: with a delay of 2, a click after 1 second
    // plays then, and nothing more follows at 2.
    mCheckForDelay = false;
    mCheckForFrameDelay = false;
    if (mLimitDuration) {
        mCheckForDuration = true;
        // Each play restarts the full time: with a duration of 1 and a second play at 0.6, the
        // stop comes at about 1.6.
        mDurationTimer = mDuration;
    }
    if (mUsePlayOneShot) {
        effect->PlayOneShot(source);
    } else {
        effect->Play(source);
    }
}

void AudioEffect2Player::Stop() {
    if (engine::AudioSource* source = mAudioSource.Get()) source->Stop();
}

void AudioEffect2Player::Update() {
    const float dt = engine::Time::DeltaTime();  // engine frame delta: 0 while the world is paused
    if (mCheckForFrameDelay) Play();
    if (mCheckForDelay) {
        mDelayTimer -= dt;
        // Fires on the first update that reaches zero: a delay of 0.05 with steps of 0.02 goes
        // 0.03, 0.01, -0.01 and plays on the third.
        if (mDelayTimer <= 0) Play();
    }
    if (mCheckForDuration) {
        mDurationTimer -= dt;
        if (mDurationTimer <= 0) {
            Stop();
            // Disarmed so that the stop happens once and does not cut a sound started later.
            mCheckForDuration = false;
        }
    }
}

void AudioEffect2Player::OnPointerClick(engine::PointerEventData&) {
    if (mPlayOnUIClick) Play();
}

void AudioEffect2Player::OnPointerDown(engine::PointerEventData&) {
    if (mPlayOnPointerDown) Play();
}

void AudioEffect2Player::OnPointerEnter(engine::PointerEventData&) {
    if (mPlayOnPointerEnter) Play();
}

void AudioEffect2Player::OnPointerUp(engine::PointerEventData&) {
    if (mStopOnPointerUp) Stop();
}

}  // namespace Zenn
