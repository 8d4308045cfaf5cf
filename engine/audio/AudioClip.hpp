#pragma once
// AudioClip: a sound asset. Headless, it carries what the game reads of a clip: its length, rate
// and channel count, from the clip manifest content/audio/clips.json
// ({"clips": {"Path/Name": {"length": seconds, "frequency": Hz, "channels": n}}}), and whether its
// sample data counts as loaded (a clip loads on first play or when asked ahead).
#include <string_view>

#include "engine/core/Asset.hpp"

namespace engine {

class AudioClip : public Asset {
public:
    float mLength = 0;       // seconds
    int mFrequency = 44100;  // samples per second
    int mChannels = 1;       // 1 mono, 2 stereo

    float GetLength() const { return mLength; }
    // Length in samples per channel (length x frequency, rounded down).
    int GetSamples() const;

    // Sample data: loaded ahead by LoadAudioData, or on first play. Headless, loading only flips
    // the state; it never fails for a clip that exists.
    bool IsDataLoaded() const { return mDataLoaded; }
    bool LoadAudioData();
    void UnloadAudioData() { mDataLoaded = false; }

    // The clip of a manifest path, or null without a log line when the manifest has no such clip
    // (for callers whose failure path is silent). Assets::Load<AudioClip> logs the miss instead.
    static AudioClip* Find(std::string_view path);

    // Registers the manifest loader with Assets (done once at start-up, idempotent).
    static void RegisterLoader();

private:
    bool mDataLoaded = false;  // sample data present (headless: a flag)
};

}  // namespace engine
