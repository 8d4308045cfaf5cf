#pragma once
// AudioEventPlayerRigidBody: sound events for a physics object's triggers and contacts. Enter and
// exit events play once at the object's position; the contact-stay event plays while the contact
// slides faster than onTriggerStayMinVel, following the object, its volume rising linearly to
// full at onTriggerStayMaxVel, and stops when the contact slows below the minimum or ends. The
// held stay track is only touched while its allocation id is unchanged: a track the pool handed to
// another request since is forgotten, never stopped or turned down.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "framework/audio/AudioEvent.hpp"
#include "framework/audio/AudioEventTrack.hpp"

class AudioEventPlayerRigidBody : public engine::Component {
public:
    engine::Ref<AudioEvent> onTriggerEnter;           // played when an object enters the trigger volume
    engine::Ref<AudioEvent> onTriggerExit;            // played when an object leaves it
    engine::Ref<AudioEvent> onTriggerStay;            // kept for the record; staying plays nothing
    float onTriggerStayMinVel = 1;                    // contact speed where the stay sound starts, m/s
    float onTriggerStayMaxVel = 10;                   // contact speed of full stay volume, m/s
    engine::Ref<AudioEvent> onCollisionEnter;         // played when a contact begins
    engine::Ref<AudioEvent> onCollisionExit;          // played when a contact ends
    engine::Ref<AudioEvent> onCollisionStay;          // the sliding sound of a lasting contact
    engine::Event finishedCallback;                   // kept for the record; not fired
    engine::Ref<AudioEventTrack> trackCollisionStay;  // the stay track while held
    engine::Ref<AudioEventTrack> trackTriggerStay;    // kept for the record; not used
    int trackCollisionStayAllocId = 0;                // the stay track's allocation id when it was taken

    // The held stay track while it is still ours, else null (and forgotten).
    AudioEventTrack* HeldStayTrack();

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopStayTrack();
};
