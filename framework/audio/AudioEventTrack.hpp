#pragma once
// AudioEventTrack: one source of the AudioEventManager pool, on a child object "Track <index>".
// A track is idle (available) or busy from the start of a play until its done-playing clean-up
// (the player routine's end, or Stop): the finished callback fires, its listeners are removed and
// the track is available again. allocId grows with every event assigned, so a caller holding a
// track can tell whether it was reused since.
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "framework/audio/AudioEvent.hpp"

class AudioEventTrack : public engine::Component {
public:
    engine::Ref<AudioEvent> audioEvent;            // the event it plays or last played
    engine::Ref<engine::AudioSource> audioSource;  // its own source (added when it wakes)
    engine::Event finishedCallback;                // fired by the done-playing clean-up
    float initialDelay = 0;                        // seconds before the first clip
    bool ignoreTimeScale = true;                   // the normal player's delay runs on real time
    bool limitDuration = false;                    // the normal player stops after `duration`
    float duration = 0;                            // scaled seconds of a limited play
    engine::Ref<engine::GameObject> owner;         // object the play belongs to, or none
    bool managed = false;                          // follows the owner's position while playing
    bool available = true;                         // idle
    float volume = 1;                              // volume drawn for the clip being played
    float pitch = 1;                               // pitch drawn for the clip being played
    engine::RoutineHandle coOneShot;               // kept for the record; not used
    engine::RoutineHandle player;                  // the running player routine
    int allocId = 0;                               // events assigned so far

    // Source volume = the drawn item volume x value.
    void SetVolume(float value);
    // Source pitch = the drawn item pitch x value.
    void SetPitch(float value);
    // Stops the player routine and the source and runs the clean-up (nothing when idle).
    void Stop();

    bool IsPlaying() const;
    bool IsAvailable() const { return available; }
    engine::AudioSource* Source() const { return audioSource.Get(); }
    int AllocId() const { return allocId; }
    void SetInitialDelay(float seconds) { initialDelay = seconds; }
    void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale = ignore; }
    void SetLimitDuration(bool limit) { limitDuration = limit; }
    void SetDuration(float seconds) { duration = seconds; }
    void SetOwner(engine::GameObject* object) { owner.Reset(object); }

    // Assigns an event: allocId grows and the source takes the event's settings. Play settings go
    // back to their defaults (no delay, no limit, real-time delay, no owner, not managed).
    void Assign(AudioEvent* event);
    // Marks the track busy and starts the player routine of the event's mode.
    void Begin();
    // Called by the pool for an owner that was destroyed (destroyed) or disabled: stops the track
    // when it is busy, belongs to that object and its event says STOP for that case.
    void OwnerGone(const engine::GameObject* object, bool destroyed);

    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine NormalPlayer();
    engine::Routine SequencePlayer();
    // Draws volume and pitch from the item, sets clip and random start, and plays.
    void PlayItem(const AudioEvent::AudioItem& item);
    void FollowOwner();
    void DonePlaying();

    bool mFinishing = false;  // the clean-up is running (a finished listener may call Stop)
};
