#pragma once
// AudioSource: plays clips on a game object. Headless, a source keeps what a player would hear:
// which clip plays, where in it (play time), how loud and how fast, which mixer group it feeds,
// and the overlapping one-shots it is sounding.
//
// Timing (see AudioSystem): the play time advances once a frame by the frame's unscaled delta x
// pitch (real time; a pitch of 0 or below holds it), ends at the clip's length (the source stops
// and its time reads 0) or wraps there when looping. A PlayDelayed delay counts down in real
// seconds first. The listener pause holds sources unless mIgnoreListenerPause is set. One-shots
// run on the same clock and are dropped when they reach their clip's end.
//
// A source that is disabled or on an inactive object cannot start (logged) and stops when it is
// disabled; with mPlayOnAwake set it plays its clip each time it becomes enabled.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixerGroup.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

// How a spatial source fades with its distance to the listener.
enum class AudioRolloffMode : int32_t {
    Logarithmic = 0,  // full volume up to the min distance, then min/distance, held beyond the max
    Linear = 1,       // full volume up to the min distance, falling in a line to 0 at the max
};

class AudioSource : public Component {
public:
    Ref<AudioClip> mClip;                         // clip that Play starts; none plays nothing
    Ref<AudioMixerGroup> mOutputAudioMixerGroup;  // group fed; none goes straight to the listener
    bool mPlayOnAwake = true;                     // plays mClip whenever the source becomes enabled
    bool mLoop = false;                           // wrap at the clip's end instead of stopping
    bool mMute = false;                           // keeps playing, heard at volume 0
    float mVolume = 1.0f;                         // linear 0..1
    float mPitch = 1.0f;                          // speed factor -3..3 (1 = normal)
    int mPriority = 128;                          // 0 (most important) .. 256 (least)
    float mSpatialBlend = 0.0f;                   // 0 = flat (2D), 1 = fully positional (3D)
    float mDopplerLevel = 1.0f;                   // Doppler scale for a moving source (kept, not modelled)
    AudioRolloffMode mRolloffMode = AudioRolloffMode::Logarithmic;  // distance fade curve
    float mMinDistance = 1.0f;           // metres: full volume inside this distance
    float mMaxDistance = 500.0f;         // metres: where the fade ends
    bool mIgnoreListenerPause = false;   // keeps playing while the listener is paused
    bool mIgnoreListenerVolume = false;  // not scaled by the listener volume

    // Setters clamp to the ranges above. SetClip with a different clip stops the current play.
    void SetClip(AudioClip* clip);
    AudioClip* GetClip() const { return mClip.Get(); }
    void SetVolume(float volume);
    void SetPitch(float pitch);
    void SetPriority(int priority);
    void SetSpatialBlend(float blend);
    void SetOutputAudioMixerGroup(AudioMixerGroup* group) { mOutputAudioMixerGroup.Reset(group); }

    // Starts mClip from the beginning (a playing or paused clip restarts). Logged and ignored
    // without a clip or while the source is not active and enabled.
    void Play();
    // As Play, after `delay` real seconds (reads as playing, time 0, meanwhile).
    void PlayDelayed(float delay);
    // Stops the clip and every one-shot; time goes back to 0.
    void Stop();
    // Holds the clip and the one-shots where they are; UnPause resumes them.
    void Pause();
    void UnPause();
    // Sounds `clip` once on top of whatever the source plays, at mVolume x volumeScale; several
    // overlap. Logged and ignored without a clip or while the source is not active and enabled.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

    // True while the clip plays or waits for its delay, or any one-shot sounds; false while paused.
    bool IsPlaying() const;
    bool IsPaused() const { return mPaused; }
    // Position in the clip, seconds (0 when stopped). SetTime clamps to the clip's length.
    float GetTime() const { return mTime; }
    void SetTime(float seconds);
    // One-shots still sounding.
    size_t OneShotCount() const { return mOneShots.size(); }

    // What a listener hears now, linear: volume (0 when muted or silent) x listener volume x the
    // output group's gain x the distance fade blended by mSpatialBlend. The loudest one-shot
    // counts when the clip is not playing.
    float GetAudibleVolume() const;
    // The distance fade alone at `distance` metres, for this source's rolloff settings.
    float DistanceFade(float distance) const;

    // Called by the audio pass once a frame.
    void Advance(float realDelta);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        Ref<AudioClip> clip;    // clip sounding
        float time = 0;         // seconds into it
        float volumeScale = 1;  // factor on mVolume
    };
    bool CanStart(const char* what) const;
    void Record(const AudioClip* clip, float volume, bool oneShot, float delay) const;

    bool mPlaying = false;           // the clip plays (or waits for its delay)
    bool mPaused = false;            // held by Pause
    float mTime = 0;                 // seconds into the clip
    float mDelay = 0;                // real seconds left before the clip starts
    std::vector<OneShot> mOneShots;  // overlapping one-shots, oldest first
};

}  // namespace engine
