#pragma once
// ParticleSystem: particles as state, simulated on the world (scaled) clock or, when asked, the
// unscaled one, times the simulation speed. Playing emits at the emission rate for the duration
// (again and again when looping); each particle lives its start lifetime, moving from the
// object's position along its forward axis at the start speed, pulled by gravity times the
// gravity modifier. Nothing random: runs repeat exactly.
//
// Each frame (Update): particles age by the frame's delta and those at or past their lifetime go,
// then the survivors move, then new particles are emitted (age 0).
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

// What Stop does with the particles already out.
enum class ParticleSystemStopBehavior {
    StopEmittingAndClear = 0,  // remove them at once
    StopEmitting = 1,          // let them live out their lifetime
};

struct Particle {
    Vector3 position;         // world position, metres
    Vector3 velocity;         // world velocity, metres per second
    double age = 0;           // seconds of the system's clock since it was emitted
    float startLifetime = 0;  // seconds it lives in total
    float size = 1;           // metres
    Color color;              // tint
    float RemainingLifetime() const { return startLifetime - static_cast<float>(age); }
};

class ParticleSystem : public Component {
public:
    // Starts (or resumes after Pause) emitting from time 0; nothing when already playing.
    void Play();
    // Ends emission; StopEmitting leaves the particles out to live their lifetime.
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Freezes emission and the particles until Play.
    void Pause();
    // Removes every particle (playing goes on).
    void Clear();
    // Emits count particles now, whether playing or not (up to the maximum).
    void Emit(int count);
    // Advances the system by seconds of its own clock (as a frame would, before the speed factor).
    void Simulate(float seconds);

    bool IsPlaying() const { return mPlaying; }
    bool IsPaused() const { return mPaused; }
    bool IsEmitting() const { return mPlaying && mEmitting; }
    // Neither playing, nor paused, nor any particle left.
    bool IsStopped() const { return !mPlaying && !mPaused && mParticles.empty(); }
    // Still emitting or still holding particles.
    bool IsAlive() const { return IsEmitting() || !mParticles.empty(); }
    int GetParticleCount() const { return static_cast<int>(mParticles.size()); }
    const std::vector<Particle>& GetParticles() const { return mParticles; }
    // Seconds of the system's clock since Play (within the current loop when looping).
    float GetTime() const;

    void OnEnable() override;
    void Update() override;

    // Main module.
    float mDuration = 5;                 // seconds of one emission cycle
    bool mLoop = true;                   // cycles repeat
    float mStartDelay = 0;               // seconds from Play to the first emission
    float mStartLifetime = 5;            // seconds each particle lives
    float mStartSpeed = 5;               // metres per second along the object's forward axis
    float mStartSize = 1;                // metres
    Color mStartColor = Color::white();  // tint of new particles
    float mGravityModifier = 0;          // multiple of gravity (9.81 m/s^2 down)
    int mMaxParticles = 1000;            // cap on live particles
    float mSimulationSpeed = 1;          // multiple of the clock
    bool mPlayOnAwake = true;            // Play whenever the component is enabled
    bool mUseUnscaledTime = false;       // run on the unscaled clock instead of the world clock
    // Emission module.
    bool mEmissionEnabled = true;  // emission by rate on or off
    float mRateOverTime = 10;      // particles per second while emitting

private:
    void Step(double dt);
    void EmitOne();

    std::vector<Particle> mParticles;  // live particles, oldest first
    bool mPlaying = false;             // Play ran and emission or particles are not over
    bool mPaused = false;              // frozen by Pause
    bool mEmitting = false;            // emission not ended by Stop or the end of the duration
    double mTime = 0;                  // seconds of the system's clock since Play
    double mEmitCarry = 0;             // fraction of a particle owed by the rate
};

}  // namespace engine
