/*
 * Turns trigger and contact callbacks into sounds: enter and exit are one-off plays, while a
 * lasting contact holds one track across OnCollisionStay calls. Each stay call first asks
 * HeldStayTrack whether the track is still its own, then starts it, rescales its volume or stops
 * it by relative speed. The end of a contact stops the track, and disabling or destroying the
 * component notifies the pool about the object.
 */
#include "framework/audio/AudioEventPlayerRigidBody.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Collision.hpp"
#include "framework/audio/AudioEventManager.hpp"

ENGINE_REGISTER_COMPONENT(AudioEventPlayerRigidBody) {
    type.ENGINE_FIELD(onTriggerEnter)
        .ENGINE_FIELD(onTriggerExit)
        .ENGINE_FIELD(onTriggerStay)
        .ENGINE_FIELD(onTriggerStayMinVel)
        .ENGINE_FIELD(onTriggerStayMaxVel)
        .ENGINE_FIELD(onCollisionEnter)
        .ENGINE_FIELD(onCollisionExit)
        .ENGINE_FIELD(onCollisionStay)
        .ENGINE_FIELD(finishedCallback);
}

// The saved id shows that the track was not reassigned, and the busy test that its sound has not
// ended. A stay sound that ran out fails the second test, so the next fast enough stay call starts
// a new one.
AudioEventTrack* AudioEventPlayerRigidBody::HeldStayTrack() {
    AudioEventTrack* t = trackCollisionStay.Get();
    if (t && t->AllocId() == trackCollisionStayAllocId && !t->IsAvailable()) return t;
    trackCollisionStay.Reset();
    return nullptr;
}

void AudioEventPlayerRigidBody::StopStayTrack() {
    if (AudioEventTrack* t = HeldStayTrack()) t->Stop();
    trackCollisionStay.Reset();
}

void AudioEventPlayerRigidBody::OnTriggerEnter(engine::Collider*) {
    AudioEvent::Play(onTriggerEnter.Get(), GetTransform()->GetPosition());
}

void AudioEventPlayerRigidBody::OnTriggerExit(engine::Collider*) {
    AudioEvent::Play(onTriggerExit.Get(), GetTransform()->GetPosition());
}

void AudioEventPlayerRigidBody::OnCollisionEnter(const engine::Collision&) {
    AudioEvent::Play(onCollisionEnter.Get(), GetTransform()->GetPosition());
}

void AudioEventPlayerRigidBody::OnCollisionExit(const engine::Collision&) {
    AudioEvent::Play(onCollisionExit.Get(), GetTransform()->GetPosition());
    StopStayTrack();
}

void AudioEventPlayerRigidBody::OnCollisionStay(const engine::Collision& collision) {
    AudioEvent* event = onCollisionStay.Get();
    if (!event) return;
    const float speed = collision.relativeVelocity.Magnitude();
    AudioEventTrack* held = HeldStayTrack();
    if (!held) {
        // Starting needs a speed strictly above the minimum, while a track already held survives
        // at exactly the minimum, with volume 0.
        if (speed > onTriggerStayMinVel) {
            if (AudioEventTrack* t = event->Play(GetGameObject())) {
                trackCollisionStay.Reset(t);
                trackCollisionStayAllocId = t->AllocId();
            }
        }
        return;
    }
    if (speed >= onTriggerStayMinVel) {
        const float range = onTriggerStayMaxVel - onTriggerStayMinVel;
        // With the default limits 1 and 10, a speed of 5.5 gives (5.5 - 1) / 9 = 0.5, and 10 or
        // more gives 1. A maximum that is not above the minimum leaves no range to divide by, so
        // the sound plays at full volume.
        held->SetVolume(range > 0 ? engine::Mathf::Clamp01((speed - onTriggerStayMinVel) / range) : 1.0f);
    } else {
        StopStayTrack();
    }
}

void AudioEventPlayerRigidBody::OnDisable() {
    if (AudioEventManager* pool = AudioEventManager::Existing()) {
        // Both notices are sent, so a busy track of this object stops when its event says STOP for
        // either disabling or destroying.
        pool->OwnerDisabled(GetGameObject());
        pool->OwnerDestroyed(GetGameObject());
    }
}

void AudioEventPlayerRigidBody::OnDestroy() {
    if (AudioEventManager* pool = AudioEventManager::Existing()) {
        pool->OwnerDisabled(GetGameObject());
        pool->OwnerDestroyed(GetGameObject());
    }
}
