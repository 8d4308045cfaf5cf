#pragma once
// Set-up shared by the framework audio tests: a runtime with the shipped content, fresh assets
// (mixers at their file levels), an empty sound log and a seeded random source.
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

class FrameworkAudioTest : public ::testing::Test {
protected:
    // Frame length that sums exactly in binary floating point, seconds.
    static constexpr float kFrame = 0.125f;

    void SetUp() override {
        engine::Resources::SetContentRoot(NIMBO_CONTENT_DIR);
        engine::Assets::Clear();
        engine::SoundLog::Clear();
        engine::AudioListener::SetPause(false);
        engine::AudioListener::SetVolume(1);
        engine::Time::SetTimeScale(1);
        engine::Random::InitState(7);
    }
    // Cached assets are dropped while the object table still stands (not at process exit).
    void TearDown() override {
        engine::Assets::Clear();
        engine::Time::SetTimeScale(1);
    }

    static engine::AudioClip* Clip(const char* path) { return engine::Assets::Load<engine::AudioClip>(path); }
    static engine::AudioMixer* Mixer(const char* path) {
        return engine::Assets::Load<engine::AudioMixer>(path);
    }
    static engine::AudioMixerGroup* Group(const char* path) {
        return engine::Assets::Load<engine::AudioMixerGroup>(path);
    }
    static float Param(const char* mixer, const char* name) {
        float db = 12345;
        Mixer(mixer)->GetFloat(name, db);
        return db;
    }

    engine::Runtime rt;
};
