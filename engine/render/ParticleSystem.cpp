/*
 * Keeps particles as plain state that Step advances; Update and Simulate both reach it after
 * scaling their seconds by mSimulationSpeed. Play, Pause and Stop change the flags Step reads to
 * decide whether emission time passes, and Step hands whole particles to Emit. Ageing and movement
 * do not depend on mPlaying, so particles left by Stop or made by a bare Emit still live out their
 * time.
 */
#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem) {
    type.ENGINE_FIELD(mDuration)
        .ENGINE_FIELD(mLoop)
        .ENGINE_FIELD(mStartDelay)
        .ENGINE_FIELD(mStartLifetime)
        .ENGINE_FIELD(mStartSpeed)
        .ENGINE_FIELD(mStartSize)
        .ENGINE_FIELD(mStartColor)
        .ENGINE_FIELD(mGravityModifier)
        .ENGINE_FIELD(mMaxParticles)
        .ENGINE_FIELD(mSimulationSpeed)
        .ENGINE_FIELD(mPlayOnAwake)
        .ENGINE_FIELD(mUseUnscaledTime)
        .ENGINE_FIELD(mEmissionEnabled)
        .ENGINE_FIELD(mRateOverTime)
        .Method("Play", &ParticleSystem::Play)
        .Method("Pause", &ParticleSystem::Pause)
        .Method("Clear", &ParticleSystem::Clear)
        .Method("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::OnEnable() {
    // A paused system has mPlaying false, so enabling it again with mPlayOnAwake set resumes it.
    if (mPlayOnAwake && !mPlaying) Play();
}

void ParticleSystem::Play() {
    // Resuming leaves mTime, mEmitCarry and mEmitting alone, so the cycle goes on where it stopped
    // and a finished emission stays finished.
    if (mPaused) {
        mPaused = false;
        mPlaying = true;
        return;
    }
    if (mPlaying) return;
    mPlaying = true;
    mEmitting = true;
    mTime = 0;
    mEmitCarry = 0;
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
    mPlaying = false;
    mPaused = false;
    mEmitting = false;
    mEmitCarry = 0;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) mParticles.clear();
}

void ParticleSystem::Pause() {
    if (!mPlaying && mParticles.empty()) return;
    mPaused = true;
    mPlaying = false;
}

void ParticleSystem::Clear() {
    mParticles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the cap the new particle is dropped; a negative cap counts as zero.
    if (static_cast<int>(mParticles.size()) >= std::max(mMaxParticles, 0)) return;
    const Transform* t = GetTransform();
    Particle p;
    p.position = t ? t->GetPosition() : Vector3::zero();
    p.velocity = (t ? t->Forward() : Vector3::forward()) * mStartSpeed;
    p.startLifetime = mStartLifetime;
    p.size = mStartSize;
    p.color = mStartColor;
    mParticles.push_back(p);
}

float ParticleSystem::GetTime() const {
    const double active = std::max(0.0, mTime - mStartDelay);
    if (mDuration <= 0) return 0;
    // With a 5 s duration, 12 active seconds read as 2 when looping and as 5 when not.
    if (mLoop) return static_cast<float>(std::fmod(active, static_cast<double>(mDuration)));
    return static_cast<float>(std::min(active, static_cast<double>(mDuration)));
}

void ParticleSystem::Update() {
    if (mPaused) return;
    const float dt = mUseUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    Step(static_cast<double>(dt) * mSimulationSpeed);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds > 0) Step(static_cast<double>(seconds) * mSimulationSpeed);
}

void ParticleSystem::Step(double dt) {
    if (dt <= 0) return;
    const Vector3 gravity = Vector3(0, -9.81f, 0) * mGravityModifier;
    // Removal comes before the move and emission after it, so a new particle waits at its starting
    // point until the next step.
    std::erase_if(mParticles, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.startLifetime;
    });
    const float fdt = static_cast<float>(dt);
    for (Particle& p : mParticles) {
        p.velocity += gravity * fdt;
        p.position += p.velocity * fdt;
    }
    if (!mPlaying) return;
    if (mEmitting) {
        // Emission time inside this step: after the start delay and, without looping, before the
        // end of the duration.
        const double before = mTime - mStartDelay;
        mTime += dt;
        const double after = mTime - mStartDelay;
        // With a delay of 1 s, a step from 0.8 s to 1.3 s gives before -0.2 and after 0.3;
        // clamping leaves 0 to 0.3, which at 10 per second is 3 particles.
        double from = std::max(before, 0.0);
        double to = std::max(after, 0.0);
        if (!mLoop) {
            from = std::min(from, static_cast<double>(mDuration));
            to = std::min(to, static_cast<double>(mDuration));
        }
        if (mEmissionEnabled && mRateOverTime > 0 && to > from) {
            mEmitCarry += (to - from) * mRateOverTime;
            // A tiny tolerance keeps exact rates (10/s over 0.1 s) from losing a particle to rounding.
            const int n = static_cast<int>(std::floor(mEmitCarry + 1e-9));
            // The fraction carries over: 1.2 owed emits 1 and keeps 0.2. Particles refused at the
            // cap are subtracted too, so they are not made up later.
            mEmitCarry -= n;
            Emit(n);
        }
        if (!mLoop && after >= mDuration) mEmitting = false;
    }
    // A system whose emission has ended counts as playing until its last particle is gone.
    if (!mEmitting && mParticles.empty()) mPlaying = false;
}

}  // namespace engine
