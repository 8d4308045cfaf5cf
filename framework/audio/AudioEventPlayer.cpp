#include "framework/audio/AudioEventPlayer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/audio/AudioEventManager.hpp"

ENGINE_REGISTER_COMPONENT(AudioEventPlayer) {
    type.Field("audioEvent", &AudioEventPlayer::audioEvent)
        .Field("playOnEnable", &AudioEventPlayer::playOnEnable)
        .Field("disableWhenDone", &AudioEventPlayer::disableWhenDone)
        .Field("initialDelay", &AudioEventPlayer::initialDelay)
        .Field("ignoreTimeScale", &AudioEventPlayer::ignoreTimeScale)
        .Field("limitDuration", &AudioEventPlayer::limitDuration)
        .Field("duration", &AudioEventPlayer::duration)
        .Field("updatePosition", &AudioEventPlayer::updatePosition)
        .Field("finishedCallback", &AudioEventPlayer::finishedCallback)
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
    t->Assign(event);
    t->ignoreTimeScale = true;
    t->initialDelay = initialDelay;
    t->limitDuration = limitDuration;
    t->duration = duration;
    t->owner.Reset(GetGameObject());
    t->GetTransform()->SetPositionAndRotation(GetTransform()->GetPosition(), GetTransform()->GetRotation());
    t->managed = updatePosition;
    track.Reset(t);
    allocId = t->AllocId();
    t->Begin();
}

void AudioEventPlayer::Stop() {
    AudioEventTrack* t = track.Get();
    // A track reused by another request since is left alone.
    if (t && t->AllocId() == allocId) t->Stop();
}
