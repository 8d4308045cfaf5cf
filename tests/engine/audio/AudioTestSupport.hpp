#pragma once
// Shared set-up of the audio tests: a runtime, the shipped content, a fresh asset cache (so
// mixer levels start from their files) and an empty sound log.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

class AudioTest : public ::testing::Test {
protected:
    // A frame length that sums exactly in binary floating point, seconds.
    static constexpr float kFrame = 0.125f;

    void SetUp() override {
        engine::Resources::SetContentRoot(NIMBO_CONTENT_DIR);
        engine::Assets::Clear();
        engine::SoundLog::Clear();
        engine::AudioListener::SetPause(false);
        engine::AudioListener::SetVolume(1);
        engine::Time::SetTimeScale(1);
    }
    // Cached assets are dropped while the object table still stands (not at process exit).
    void TearDown() override {
        engine::Assets::Clear();
        engine::AudioListener::SetPause(false);
        engine::AudioListener::SetVolume(1);
        engine::Time::SetTimeScale(1);
    }

    static engine::AudioClip* Clip(const char* path) { return engine::Assets::Load<engine::AudioClip>(path); }

    engine::AudioSource* MakeSource(const char* clipPath = nullptr, const char* name = "Source") {
        auto* source = engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
        if (clipPath) source->SetClip(Clip(clipPath));
        return source;
    }

    engine::Runtime rt;
};
