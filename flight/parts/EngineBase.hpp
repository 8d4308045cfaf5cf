#pragma once
// EngineBase: the spool-lagged engine of the modular aircraft components, base of EngineProp1 and
// EngineTurbojet1. The rpm fraction curRpmPct follows `throttle` with critically damped smoothing
// (spoolUpLag seconds, engine frame delta); the engines turn it into thrust every physics step and
// push the aircraft's body along its forward axis (through the centre of mass with
// mUseCenterOfMass, else along the engine's own forward axis at the engine).
//
// Sounds: every time the component is enabled, after 0.25 s of game time the engine's two loops
// start on pooled tracks attached to its object (unless they are still playing); disabling or
// destroying it stops them.
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "framework/audio/AudioEvent.hpp"
#include "framework/audio/AudioEventTrack.hpp"

class EngineBase : public engine::Component {
public:
    static constexpr float SOUND_START_DELAY = 0.25f;  // s of game time after enabling

    bool mRunning = false;         // not read
    float mStartupPeriod = 0;      // not used, s
    float mShutdownPeriod = 0;     // not used, s
    float mThrustMax = 10000;      // thrust at full rpm, N
    bool mUseCenterOfMass = true;  // push through the body's centre of mass along its forward axis
    float throttle = 0;            // throttle input, 0..1 (property Throttle)
    float throttleBurner = 0;      // afterburner input, 0..1
    float spoolUpLag = 0.25f;      // smoothing time of the rpm, s
    engine::Ref<engine::Rigidbody> mAircraftRB;  // the body pushed (found above when empty)
    float curRpmPct = 0;                         // spooled rpm fraction, 0..1 (property CurRPMPct)
    float thrustCur = 0;                         // thrust of the last physics step, N (property ThrustCur)
    float spoolUpLagVel = 0;                     // smoothing state of curRpmPct, 1/s

    void Throttle(float value) { throttle = value; }
    float CurRPMPct() const { return curRpmPct; }
    float ThrustCur() const { return thrustCur; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // curRpmPct toward throttle over this frame.
    void Spool();
    // Pushes the body with thrust (N) as configured; nothing without a body.
    void ApplyThrust(float thrust);

    // The engine's two loops.
    virtual void StartSounds() {}
    virtual void StopSounds() {}

    // A pooled track this engine started, remembered with its allocation id so that a track handed
    // to another request meanwhile is never touched.
    struct OwnedTrack {
        int allocId = -1;  // the track's allocation id when this engine started it
        bool Live(const engine::Ref<AudioEventTrack>& track) const;
    };
    // Starts ev on a track attached to this object unless the track is still ours and playing.
    void StartTrack(engine::Ref<AudioEventTrack>& track, OwnedTrack& own, AudioEvent* ev);
    static void StopTrack(engine::Ref<AudioEventTrack>& track, OwnedTrack& own);
    static void SetTrack(const engine::Ref<AudioEventTrack>& track, const OwnedTrack& own, float volume,
                         float pitch);

private:
    engine::Routine DelayedSoundStart();
    engine::RoutineHandle mSoundStart;  // the pending sound start
};
