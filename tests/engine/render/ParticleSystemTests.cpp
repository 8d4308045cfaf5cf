#include "engine/render/ParticleSystem.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "tests/engine/support/RenderTestSupport.hpp"

namespace engine::rendertest {
namespace {

using Particles = RenderTest;

ParticleSystem* MakeSystem(bool playOnAwake) {
    GameObject* go = GameObject::Create("Smoke");
    go->SetActive(false);
    ParticleSystem* ps = go->AddComponent<ParticleSystem>();
    ps->mPlayOnAwake = playOnAwake;
    ps->mStartLifetime = 1;
    ps->mRateOverTime = 4;
    ps->mDuration = 1;
    ps->mLoop = false;
    go->SetActive(true);
    return ps;
}

// Frames of 0.25 s: 4 per second emits one particle per frame; each lives 1 s (four frames).
TEST_F(Particles, EmissionAndLifetimeFollowTheScaledClock) {
    ParticleSystem* ps = MakeSystem(true);
    EXPECT_TRUE(ps->IsPlaying());
    const int counts[] = {1, 2, 3, 4, 3, 2, 1, 0};  // emission ends after the 1 s duration
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        runtime.Frame(0.25f);
        EXPECT_EQ(ps->GetParticleCount(), counts[i]);
        EXPECT_EQ(ps->IsAlive(), counts[i] > 0);
    }
    EXPECT_FALSE(ps->IsPlaying());  // a one-shot system stops once its last particle goes
    EXPECT_TRUE(ps->IsStopped());

    // At time scale 0.5 four frames of 0.25 s are 0.5 s for the system; at 0 nothing moves.
    ps->Play();
    Time::SetTimeScale(0.5f);
    for (int i = 0; i < 4; ++i)
        runtime.Frame(0.25f);
    EXPECT_EQ(ps->GetParticleCount(), 2);
    Time::SetTimeScale(0);
    runtime.Frame(0.5f);
    EXPECT_EQ(ps->GetParticleCount(), 2);
    // The unscaled clock ignores the scale; the simulation speed multiplies either.
    ps->mUseUnscaledTime = true;
    ps->mSimulationSpeed = 2;
    runtime.Frame(0.125f);
    EXPECT_EQ(ps->GetParticleCount(), 3);
    Time::SetTimeScale(1);
}

TEST_F(Particles, EmitStopPauseAndClear) {
    ParticleSystem* ps = MakeSystem(false);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
    ps->GetTransform()->SetPosition({0, 10, 0});
    ps->mStartSpeed = 2;

    // Emit works while stopped, and the particles age and move.
    ps->Emit(3);
    EXPECT_EQ(ps->GetParticleCount(), 3);
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_FALSE(ps->IsPlaying());
    runtime.Frame(0.25f);
    EXPECT_EQ(ps->GetParticles()[0].position, Vector3(0, 10, 0.5f));  // forward at 2 m/s
    EXPECT_FLOAT_EQ(ps->GetParticles()[0].RemainingLifetime(), 0.75f);

    ps->mMaxParticles = 4;
    ps->Emit(5);
    EXPECT_EQ(ps->GetParticleCount(), 4);  // capped

    // Pause freezes everything; Play resumes.
    ps->Play();
    ps->Pause();
    EXPECT_TRUE(ps->IsPaused());
    runtime.Frame(0.25f);
    runtime.Frame(0.25f);
    EXPECT_EQ(ps->GetParticleCount(), 4);
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());

    // Stop lets particles live out their lifetime; stop-and-clear removes them.
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    ps->Play();
    ps->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->GetParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());

    // A looping system keeps emitting past its duration.
    ps->mLoop = true;
    ps->mMaxParticles = 100;
    ps->Play();
    for (int i = 0; i < 12; ++i)
        runtime.Frame(0.25f);
    EXPECT_EQ(ps->GetParticleCount(), 4);
    EXPECT_TRUE(ps->IsEmitting());
    EXPECT_FLOAT_EQ(ps->GetTime(), 0);  // three whole 1 s cycles
    ps->Clear();
    EXPECT_EQ(ps->GetParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying());
}

}  // namespace
}  // namespace engine::rendertest
