/*
 * Takes a track from the shared pool, fills in its play settings from the component's fields and
 * starts it. The track and its allocation id are kept together, since the pointer alone cannot
 * tell this play from a later one on the same track. A second Play replaces both, so Stop then
 * reaches only the newer sound.
 */
#include "framework/audio/AudioEventPlayer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/audio/AudioEventManager.hpp"

ENGINE_REGISTER_COMPONENT(AudioEventPlayer) {
    type.ENGINE_FIELD(audioEvent)
        .ENGINE_FIELD(playOnEnable)
        .ENGINE_FIELD(disableWhenDone)
        .ENGINE_FIELD(initialDelay)
        .ENGINE_FIELD(ignoreTimeScale)
        .ENGINE_FIELD(limitDuration)
        .ENGINE_FIELD(duration)
        .ENGINE_FIELD(updatePosition)
        .ENGINE_FIELD(finishedCallback)
        .Method("Play", &AudioEventPlayer::Play)
        .Method("Stop", &AudioEventPlayer::Stop);
}

void AudioEventPlayer::OnEnable() {
    if (playOnEnable) Play();
}

void AudioEventPlayer::Play() {
    AudioEvent* event = audioEvent.Get();
    if (!event) return;
    AudioEventManager* pool = AudioEventManager::Instance();
    AudioEventTrack* t = pool ? pool->GetTrack() : nullptr;
    if (!t) return;
    // Assign resets the play settings, the owner and managed, so it has to come before the lines
    // below that set them.
    t->Assign(event);
    t->ignoreTimeScale = true;
    t->initialDelay = initialDelay;
    t->limitDuration = limitDuration;
    t->duration = duration;
    t->owner.Reset(GetGameObject());
    t->GetTransform()->SetPositionAndRotation(GetTransform()->GetPosition(), GetTransform()->GetRotation());
    t->managed = updatePosition;
    track.Reset(t);
    // Read after Assign, which raised the id; an earlier value would be one behind and Stop would
    // ignore the track.
    allocId = t->AllocId();
    t->Begin();
}

void AudioEventPlayer::Stop() {
    AudioEventTrack* t = track.Get();
    // A track reused by another request since is left alone.
    if (t && t->AllocId() == allocId) t->Stop();
}
