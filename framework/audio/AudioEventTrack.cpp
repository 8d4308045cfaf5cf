/*
 * Plays one audio event at a time on an AudioSource it finds or adds, using a coroutine that
 * starts clips and waits for them to end. Callers use Assign, then the play settings, then Begin,
 * since Assign resets the settings and Begin starts the routine that reads them. Begin marks the
 * track busy; the routine's end, Stop, a disable or a failed start all lead to DonePlaying, which
 * frees it.
 */
#include "framework/audio/AudioEventTrack.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Random.hpp"

ENGINE_REGISTER_COMPONENT(AudioEventTrack) {
    type.ENGINE_FIELD(audioEvent)
        .ENGINE_FIELD(finishedCallback)
        .ENGINE_FIELD(initialDelay)
        .ENGINE_FIELD(ignoreTimeScale)
        .ENGINE_FIELD(limitDuration)
        .ENGINE_FIELD(duration)
        .ENGINE_FIELD(managed);
}

void AudioEventTrack::Awake() {
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (!source) {
        source = GetGameObject()->AddComponent<engine::AudioSource>();
        source->Stop();  // a new source does not play on wake
    }
    source->mPlayOnAwake = false;
    audioSource.Reset(source);
}

void AudioEventTrack::OnDisable() {
    // Deactivation ends the player routine; the track must not stay busy behind it.
    if (available) return;
    if (engine::AudioSource* source = audioSource.Get()) source->Stop();
    DonePlaying();
}

void AudioEventTrack::SetVolume(float value) {
    // With a drawn volume of 0.8, a value of 0.5 sets the source to 0.4. The drawn volume itself
    // is kept, so repeated calls do not compound.
    if (engine::AudioSource* source = audioSource.Get()) source->SetVolume(volume * value);
}

void AudioEventTrack::SetPitch(float value) {
    if (engine::AudioSource* source = audioSource.Get()) source->SetPitch(pitch * value);
}

bool AudioEventTrack::IsPlaying() const {
    const engine::AudioSource* source = audioSource.Get();
    return source && source->IsPlaying();
}

void AudioEventTrack::Stop() {
    // The track is still busy while finished listeners run, so testing available alone could let a
    // listener's Stop cancel the very routine that is calling it.
    if (available || mFinishing) return;
    if (player.IsRunning()) StopCoroutine(player);
    if (engine::AudioSource* source = audioSource.Get()) source->Stop();
    DonePlaying();
}

void AudioEventTrack::Assign(AudioEvent* event) {
    audioEvent.Reset(event);
    // Raised even for a null event, so an id saved for the previous play no longer matches.
    ++allocId;
    if (engine::AudioSource* source = audioSource.Get(); source && event) {
        source->SetOutputAudioMixerGroup(event->mixerTrack.Get());
        source->mLoop = event->loop;
        source->SetPriority(128);
        source->SetSpatialBlend(event->is3d ? 1.0f : 0.0f);
        source->mDopplerLevel = event->dopplerLevel;
        // The engine has no custom curve: custom (2) fades logarithmically.
        source->mRolloffMode = event->volumeRolloff == 1 ? engine::AudioRolloffMode::Linear
                                                         : engine::AudioRolloffMode::Logarithmic;
        source->mMinDistance = event->minDistance;
        source->mMaxDistance = event->maxDistance;
        source->mPlayOnAwake = false;
    }
    initialDelay = 0;
    duration = 0;
    ignoreTimeScale = true;
    limitDuration = false;
    owner.Reset();
    managed = false;
}

void AudioEventTrack::Begin() {
    // Busy has to be set first: DonePlaying sets available again, and marking the track afterwards
    // would leave a finished one busy.
    available = false;
    const AudioEvent* event = audioEvent.Get();
    // Nothing to play: the request finishes at once and the track is free again.
    if (!event || event->items.empty() || !audioSource) {
        DonePlaying();
        return;
    }
    player = StartCoroutine(event->mode == AudioEvent::Mode::SEQUENCED ? SequencePlayer() : NormalPlayer());
    // A track that cannot run its routine (its object inactive) does not stay busy.
    if (!player.IsRunning() && !available) DonePlaying();
}

void AudioEventTrack::PlayItem(const AudioEvent::AudioItem& item) {
    engine::AudioSource* source = audioSource.Get();
    // The draws are stored in the fields because SetVolume and SetPitch scale from them during the
    // play.
    volume = engine::Random::Range(item.volume.x, item.volume.y);
    pitch = engine::Random::Range(item.pitch.x, item.pitch.y);
    engine::AudioClip* clip = item.clip.Get();
    source->SetClip(clip);
    source->SetPitch(pitch);
    source->SetVolume(volume);
    if (!clip) return;  // an item without a clip plays nothing and ends at once
    source->Play();
    if (item.randomStart) source->SetTime(engine::Random::Range(0.0f, clip->GetLength()));
}

void AudioEventTrack::FollowOwner() {
    if (!managed) return;
    // Only the position is copied, not the rotation. With an empty owner reference the track stays
    // where it is and plays on.
    if (engine::GameObject* o = owner.Get()) GetTransform()->SetPosition(o->GetTransform()->GetPosition());
}

engine::Routine AudioEventTrack::NormalPlayer() {
    if (initialDelay > 0) {
        if (ignoreTimeScale) {
            co_await engine::WaitForSecondsRealtime{initialDelay};
        } else {
            co_await engine::WaitForSeconds{initialDelay};
        }
    }
    // The event and source are looked up after the delay, because either reference may have
    // emptied during the wait.
    const AudioEvent* event = audioEvent.Get();
    const AudioEvent::AudioItem* item = event ? event->GetRandomAudioItem() : nullptr;
    engine::AudioSource* source = audioSource.Get();
    if (!item || !source) {
        DonePlaying();
        co_return;
    }
    PlayItem(*item);
    if (!limitDuration) {
        // A looping source does not end by itself, so without a limit this wait lasts until
        // something stops the track or the source.
        while (source->IsPlaying()) {
            FollowOwner();
            co_await engine::WaitForNextFrame{};
        }
    } else {
        // Scaled engine time; the owner is not followed in a limited play.
        const double end = engine::Time::TimeSinceStart() + duration;
        // The time counts from the end of the initial delay: at normal time scale, a delay of 2 s
        // and a duration of 1 s end the sound about 3 s after Begin. A shorter clip ends the play
        // earlier.
        while (source->IsPlaying() && engine::Time::TimeSinceStart() < end)
            co_await engine::WaitForNextFrame{};
        if (source->IsPlaying()) source->Stop();
    }
    DonePlaying();
}

engine::Routine AudioEventTrack::SequencePlayer() {
    // The sequence's delay always runs on scaled time.
    if (initialDelay > 0) co_await engine::WaitForSeconds{initialDelay};
    if (AudioEvent* event = audioEvent.Get()) event->RunPlayCallback();
    engine::AudioSource* source = audioSource.Get();
    for (size_t i = 0;; ++i) {
        // Fetched again for each item, since the reference can empty during the waits below; an
        // empty one ends the sequence.
        const AudioEvent* event = audioEvent.Get();
        if (!event || i >= event->items.size() || !source) break;
        PlayItem(event->items[i]);
        while (source->IsPlaying()) {
            FollowOwner();
            co_await engine::WaitForNextFrame{};
        }
        const AudioEvent* still = audioEvent.Get();
        // The pause follows the last item too: clips of 2 s and 3 s with a sequenceDelay of 1 s
        // keep the track busy for about 7 s, not 6.
        co_await engine::WaitForSeconds{still ? still->sequenceDelay : 0.0f};
    }
    DonePlaying();
}

void AudioEventTrack::OwnerGone(const engine::GameObject* object, bool destroyed) {
    // A null object is rejected before the comparison, as it would otherwise equal the empty owner
    // of a flat play.
    if (available || !object || owner.Get() != object) return;
    const AudioEvent* event = audioEvent.Get();
    if (!event) return;
    const AudioEvent::DestroyBehavior behavior = destroyed ? event->uponDestroy : event->uponDisable;
    if (behavior == AudioEvent::DestroyBehavior::STOP) Stop();
}

void AudioEventTrack::DonePlaying() {
    if (mFinishing) return;
    mFinishing = true;
    // Listeners run and are cleared before the track becomes available. A listener that starts
    // another sound therefore still sees this track as busy, and the next play does not inherit
    // these listeners.
    finishedCallback.Invoke();
    finishedCallback.RemoveAllListeners();
    available = true;
    mFinishing = false;
}
