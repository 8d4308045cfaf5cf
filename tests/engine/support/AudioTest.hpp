#pragma once
// AudioTest: the fixture of the engine and framework audio tests. On top of the engine state it
// gives a runtime with the shipped content, a fresh asset cache (so mixer levels start from their
// files), an empty sound log, an unpaused listener at full volume and the random source seeded
// with 7; assets are dropped again while the object table still stands.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Random.hpp"
#include "tests/engine/support/EngineTest.hpp"

class AudioTest : public EngineTest {
protected:
    // A frame length that sums exactly in binary floating point, seconds.
    static constexpr float kFrame = 0.125f;

    void SetUp() override {
        engine::Assets::Clear();
        engine::SoundLog::Clear();
        engine::AudioListener::SetPause(false);
        engine::AudioListener::SetVolume(1);
        engine::Random::InitState(7);
    }
    // Cached assets are dropped while the object table still stands (not at process exit).
    void TearDown() override {
        engine::Assets::Clear();
        engine::AudioListener::SetPause(false);
        engine::AudioListener::SetVolume(1);
        EngineTest::TearDown();
    }

    static engine::AudioClip* Clip(const char* path) { return engine::Assets::Load<engine::AudioClip>(path); }
    static engine::AudioMixer* Mixer(const char* path) {
        return engine::Assets::Load<engine::AudioMixer>(path);
    }
    static engine::AudioMixerGroup* Group(const char* path) {
        return engine::Assets::Load<engine::AudioMixerGroup>(path);
    }
    // The exposed parameter's value in dB; 12345 when the mixer has no such parameter.
    static float Param(const char* mixer, const char* name) {
        float db = 12345;
        Mixer(mixer)->GetFloat(name, db);
        return db;
    }

    engine::AudioSource* MakeSource(const char* clipPath = nullptr, const char* name = "Source") {
        auto* source = engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
        if (clipPath) source->SetClip(Clip(clipPath));
        return source;
    }

    engine::Runtime rt;
};

// The framework audio tests' name for the same fixture.
using FrameworkAudioTest = AudioTest;
