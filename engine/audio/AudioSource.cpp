/*
 * Keeps playback as plain state (flags, a clip position, a remaining delay and a list of
 * one-shots) and works out from it how loud the source is. Awake puts the source on AudioSystem's
 * list, whose Step then calls Advance to move that state on. Play and PlayOneShot pass through
 * CanStart, load the clip's data, change the state and add an entry to SoundLog.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_TYPE_AS(engine::AudioSource, "AudioSource", __COUNTER__) {
    using engine::AudioSource;
    type.ENGINE_FIELD(mClip)
        .ENGINE_FIELD(mOutputAudioMixerGroup)
        .ENGINE_FIELD(mPlayOnAwake)
        .ENGINE_FIELD(mLoop)
        .ENGINE_FIELD(mMute)
        .ENGINE_FIELD(mVolume)
        .ENGINE_FIELD(mPitch)
        .ENGINE_FIELD(mPriority)
        .ENGINE_FIELD(mSpatialBlend)
        .ENGINE_FIELD(mDopplerLevel)
        .ENGINE_FIELD(mRolloffMode)
        .ENGINE_FIELD(mMinDistance)
        .ENGINE_FIELD(mMaxDistance)
        .ENGINE_FIELD(mIgnoreListenerPause)
        .ENGINE_FIELD(mIgnoreListenerVolume)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

namespace engine {
namespace {

std::string OwnerPath(const Component* c) {
    return c->GetGameObject() ? c->GetGameObject()->GetPath() : std::string("?");
}

float Clamp01(float v) {
    return v > 0 ? std::min(v, 1.0f) : 0.0f;
}  // NaN gives 0

}  // namespace

// Setting the clip already held changes nothing, so it plays on. A different clip also cancels a
// start still waiting out its delay, while one-shots hold their own clip references and sound on.
void AudioSource::SetClip(AudioClip* clip) {
    if (mClip.Get() == clip) return;
    if (mPlaying) {
        mPlaying = false;
        mTime = 0;
        mDelay = 0;
    }
    mClip.Reset(clip);
}

void AudioSource::SetVolume(float volume) {
    mVolume = Clamp01(volume);
}

void AudioSource::SetPitch(float pitch) {
    // std::clamp would let NaN through, so non-finite values are caught first; infinity therefore
    // gives 1, not 3.
    mPitch = std::isfinite(pitch) ? std::clamp(pitch, -3.0f, 3.0f) : 1.0f;
}

void AudioSource::SetPriority(int priority) {
    mPriority = std::clamp(priority, 0, 256);
}

void AudioSource::SetSpatialBlend(float blend) {
    mSpatialBlend = Clamp01(blend);
}

bool AudioSource::CanStart(const char* what) const {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + OwnerPath(this) + "': " + what +
                     " ignored, the source is disabled or its object inactive");
        return false;
    }
    return true;
}

void AudioSource::Record(const AudioClip* clip, float volume, bool oneShot, float delay) const {
    SoundEvent e;
    e.clip = clip->GetPath().empty() ? clip->GetName() : clip->GetPath();
    e.source = OwnerPath(this);
    e.time = Time::UnscaledTime();
    e.frame = Time::FrameCount();
    e.volume = volume;
    e.pitch = mPitch;
    if (const AudioMixerGroup* g = mOutputAudioMixerGroup.Get()) e.group = g->GetPath();
    e.loop = mLoop && !oneShot;
    e.oneShot = oneShot;
    e.delay = delay;
    SoundLog::Record(std::move(e));
}

void AudioSource::Play() {
    PlayDelayed(0);
}

void AudioSource::PlayDelayed(float delay) {
    if (!CanStart("Play")) return;
    AudioClip* clip = mClip.Get();
    if (!clip) {
        Log::Warning("AudioSource on '" + OwnerPath(this) + "': Play without a clip");
        return;
    }
    clip->LoadAudioData();
    mPlaying = true;
    mPaused = false;
    mTime = 0;
    mDelay = delay > 0 ? delay : 0.0f;
    Record(clip, mVolume, false, mDelay);
}

void AudioSource::Stop() {
    mPlaying = false;
    mPaused = false;
    mTime = 0;
    mDelay = 0;
    mOneShots.clear();
}

void AudioSource::Pause() {
    // With nothing sounding the flag stays clear; otherwise a later PlayOneShot, which does not
    // reset it, would be held.
    if (mPlaying || !mOneShots.empty()) mPaused = true;
}

void AudioSource::UnPause() {
    mPaused = false;
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!CanStart("PlayOneShot")) return;
    if (!clip) {
        Log::Warning("AudioSource on '" + OwnerPath(this) + "': PlayOneShot without a clip");
        return;
    }
    clip->LoadAudioData();
    // Stores the scale, not the finished volume, so a later change of mVolume reaches one-shots
    // already sounding.
    mOneShots.push_back(OneShot{Ref<AudioClip>(clip), 0, volumeScale});
    Record(clip, mVolume * volumeScale, true, 0);
}

bool AudioSource::IsPlaying() const {
    return !mPaused && (mPlaying || !mOneShots.empty());
}

void AudioSource::SetTime(float seconds) {
    const AudioClip* clip = mClip.Get();
    float length = clip ? clip->GetLength() : 0.0f;
    mTime = seconds > 0 ? std::min(seconds, length) : 0.0f;
}

void AudioSource::Advance(float realDelta) {
    // The negated test turns away a NaN delta too, which would otherwise spoil mTime.
    if (!(realDelta > 0) || mPaused) return;
    if (AudioListener::GetPause() && !mIgnoreListenerPause) return;
    const float speed = mPitch > 0 ? mPitch : 0.0f;  // backward play is not modelled
    if (mPlaying) {
        float dt = realDelta;
        // The delay takes its share of the frame and the clip gets the rest. With 0.25 s of delay
        // left, a 0.5 s frame and pitch 2, the clip plays for 0.25 s and mTime becomes 0.5.
        if (mDelay > 0) {
            float used = std::min(mDelay, dt);
            mDelay -= used;
            dt -= used;
        }
        if (mDelay <= 0 && dt > 0) {
            const AudioClip* clip = mClip.Get();
            float length = clip ? clip->GetLength() : 0.0f;
            mTime += dt * speed;
            if (mTime >= length) {
                if (mLoop && length > 0) {
                    // Keeps the overshoot so loops stay in time: at length 2, a position of 2.2
                    // becomes 0.2. fmod also covers a frame that spans several loops.
                    mTime = std::fmod(mTime, length);
                } else if (!mLoop || !clip) {
                    mPlaying = false;
                    mTime = 0;
                } else {
                    mTime = 0;  // a looping clip of no length holds at 0
                }
            }
        }
    }
    // One-shots get the whole frame, since mDelay belongs to the clip alone.
    for (OneShot& s : mOneShots)
        s.time += realDelta * speed;
    std::erase_if(mOneShots, [](const OneShot& s) {
        const AudioClip* clip = s.clip.Get();
        return !clip || s.time >= clip->GetLength();
    });
}

float AudioSource::DistanceFade(float distance) const {
    float minD = std::max(mMinDistance, 1e-4f);
    float maxD = std::max(mMaxDistance, minD);
    if (distance <= minD) return 1.0f;
    // With min 1 and max 5, a distance of 2 gives (5 - 2) / (5 - 1) = 0.75. Equal limits would
    // divide by zero, so the fade then drops straight to 0.
    if (mRolloffMode == AudioRolloffMode::Linear)
        return maxD > minD ? Clamp01((maxD - distance) / (maxD - minD)) : 0.0f;
    // With min 1 and max 500, 4 m gives 0.25, and from 500 m on the fade stays at 0.002.
    return minD / std::min(distance, maxD);
}

float AudioSource::GetAudibleVolume() const {
    if (!IsPlaying() || mMute) return 0.0f;
    float level = 0;
    // A clip still in its delay adds nothing. The loop below takes the maximum, not a sum: mVolume
    // 0.5 with a playing clip and a one-shot scaled 1.5 gives 0.75.
    if (mPlaying && mDelay <= 0) level = mVolume;
    for (const OneShot& s : mOneShots)
        level = std::max(level, mVolume * s.volumeScale);
    if (!mIgnoreListenerVolume) level *= AudioListener::GetVolume();
    if (const AudioMixerGroup* g = mOutputAudioMixerGroup.Get()) level *= g->GetGain();
    if (mSpatialBlend > 0) {
        if (const AudioListener* listener = AudioListener::Current()) {
            float d = (GetTransform()->GetPosition() - listener->GetTransform()->GetPosition()).Magnitude();
            float fade = DistanceFade(d);
            // Moves from 1 towards fade: a fade of 0.2 at blend 0.5 gives 0.6. The blend is
            // clamped again because the public field can be set without its setter.
            level *= 1.0f + (fade - 1.0f) * Clamp01(mSpatialBlend);
        }
    }
    return level;
}

void AudioSource::Awake() {
    AudioSystem::Track(this);
    AudioSystem::EnsureHooked();
}

void AudioSource::OnEnable() {
    // Testing mClip here avoids Play's warning on a source that has no clip.
    if (mPlayOnAwake && mClip) Play();
}

// Stop also clears the pause flag and the one-shots, so enabling the source again resumes nothing.
void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
