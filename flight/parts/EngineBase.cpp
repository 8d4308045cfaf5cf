#include "flight/parts/EngineBase.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "framework/util/RigidBodyExtensions.hpp"

ENGINE_REGISTER_COMPONENT(EngineBase) {
    using T = EngineBase;
    type.Field("mRunning", &T::mRunning)
        .Field("mStartupPeriod", &T::mStartupPeriod)
        .Field("mShutdownPeriod", &T::mShutdownPeriod)
        .Field("mThrustMax", &T::mThrustMax)
        .Field("mUseCenterOfMass", &T::mUseCenterOfMass)
        .Field("throttle", &T::throttle)
        .Field("throttleBurner", &T::throttleBurner)
        .Field("spoolUpLag", &T::spoolUpLag)
        .Field("mAircraftRB", &T::mAircraftRB)
        .Field("curRpmPct", &T::curRpmPct)
        .Field("thrustCur", &T::thrustCur)
        .Field("spoolUpLagVel", &T::spoolUpLagVel);
}

void EngineBase::Awake() {
    if (!mAircraftRB) mAircraftRB = GetComponentInParent<engine::Rigidbody>();
}

void EngineBase::OnEnable() {
    StopCoroutine(mSoundStart);
    mSoundStart = StartCoroutine(DelayedSoundStart());
}

void EngineBase::OnDisable() {
    StopCoroutine(mSoundStart);
    StopSounds();
}

engine::Routine EngineBase::DelayedSoundStart() {
    co_await engine::WaitForSeconds{SOUND_START_DELAY};
    StartSounds();
}

void EngineBase::Spool() {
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
        rb->AddForceAtPosition(t->Forward() * thrust, t->GetPosition());
    }
}

bool EngineBase::OwnedTrack::Live(const engine::Ref<AudioEventTrack>& track) const {
    const AudioEventTrack* t = track.Get();
    return t && t->AllocId() == allocId && !t->IsAvailable();
}

void EngineBase::StartTrack(engine::Ref<AudioEventTrack>& track, OwnedTrack& own, AudioEvent* ev) {
    if (own.Live(track) && track->IsPlaying()) return;
    AudioEventTrack* t = AudioEvent::Play(ev, GetGameObject());
    track = t;
    own.allocId = t ? t->AllocId() : -1;
}

void EngineBase::StopTrack(engine::Ref<AudioEventTrack>& track, OwnedTrack& own) {
    if (own.Live(track)) track->Stop();
    track = nullptr;
    own.allocId = -1;
}

void EngineBase::SetTrack(const engine::Ref<AudioEventTrack>& track, const OwnedTrack& own, float volume,
                          float pitch) {
    if (!own.Live(track)) return;
    track->SetVolume(volume);
    track->SetPitch(pitch);
}
