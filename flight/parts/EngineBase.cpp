/*
 * Supplies the common workings of an engine: delayed sound start, spooling, thrust and audio track
 * ownership. Enabling schedules StartSounds, and disabling cancels that and calls StopSounds. The
 * track helpers pair each track with the allocation id it had when played, so a track since given
 * to another sound is left alone.
 */
#include "flight/parts/EngineBase.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "framework/util/RigidBodyExtensions.hpp"

ENGINE_REGISTER_COMPONENT(EngineBase) {
    type.ENGINE_FIELD(mRunning)
        .ENGINE_FIELD(mStartupPeriod)
        .ENGINE_FIELD(mShutdownPeriod)
        .ENGINE_FIELD(mThrustMax)
        .ENGINE_FIELD(mUseCenterOfMass)
        .ENGINE_FIELD(throttle)
        .ENGINE_FIELD(throttleBurner)
        .ENGINE_FIELD(spoolUpLag)
        .ENGINE_FIELD(mAircraftRB)
        .ENGINE_FIELD(curRpmPct)
        .ENGINE_FIELD(thrustCur)
        .ENGINE_FIELD(spoolUpLagVel);
}

void EngineBase::Awake() {
    if (!mAircraftRB) mAircraftRB = GetComponentInParent<engine::Rigidbody>();
}

void EngineBase::OnEnable() {
    // Cancelling the earlier wait leaves at most one pending, so enabling again restarts the
    // delay.
    StopCoroutine(mSoundStart);
    mSoundStart = StartCoroutine(DelayedSoundStart());
}

void EngineBase::OnDisable() {
    // The wait is cancelled as well, or it could start the sounds on a disabled engine.
    StopCoroutine(mSoundStart);
    StopSounds();
}

engine::Routine EngineBase::DelayedSoundStart() {
    co_await engine::WaitForSeconds{SOUND_START_DELAY};
    StartSounds();
}

void EngineBase::Spool() {
    // spoolUpLagVel holds the easing speed between calls; resetting it would make the spool jerk.
    curRpmPct =
        engine::Mathf::SmoothDamp(curRpmPct, throttle, spoolUpLagVel, spoolUpLag, engine::Time::DeltaTime());
}

void EngineBase::ApplyThrust(float thrust) {
    engine::Rigidbody* rb = mAircraftRB.Get();
    if (!rb) return;
    if (mUseCenterOfMass) {
        Zenn::RigidBodyExtensions::AddForwardForce(*rb, thrust);
    } else {
        const engine::Transform* t = GetTransform();
        // Pushing at the engine's own position lets one mounted off the centre of mass also turn
        // the body.
        rb->AddForceAtPosition(t->Forward() * thrust, t->GetPosition());
    }
}

// A non-null reference is not enough, since the track may have been released or allocated again
// under another id.
bool EngineBase::OwnedTrack::Live(const engine::Ref<AudioEventTrack>& track) const {
    const AudioEventTrack* t = track.Get();
    return t && t->AllocId() == allocId && !t->IsAvailable();
}

void EngineBase::StartTrack(engine::Ref<AudioEventTrack>& track, OwnedTrack& own, AudioEvent* ev) {
    if (own.Live(track) && track->IsPlaying()) return;
    AudioEventTrack* t = AudioEvent::Play(ev, GetGameObject());
    track = t;
    // Recorded right after Play, the id ties ownership to this allocation; -1 marks that no track
    // was obtained.
    own.allocId = t ? t->AllocId() : -1;
}

void EngineBase::StopTrack(engine::Ref<AudioEventTrack>& track, OwnedTrack& own) {
    if (own.Live(track)) track->Stop();
    // The reference is dropped even when the track was no longer owned, without stopping it.
    track = nullptr;
    own.allocId = -1;
}

void EngineBase::SetTrack(const engine::Ref<AudioEventTrack>& track, const OwnedTrack& own, float volume,
                          float pitch) {
    if (!own.Live(track)) return;
    track->SetVolume(volume);
    track->SetPitch(pitch);
}
