#pragma once
// AudioClip: a sound asset. Headless, it carries what the game reads of a clip: its length, rate
// and channel count, from the clip manifest content/audio/clips.json
// ({"clips": {"Path/Name": {"length": seconds, "frequency": Hz, "channels": n}}}).
#include "engine/core/Asset.hpp"

namespace engine {

class AudioClip : public Asset {
public:
    float mLength = 0;        // seconds
    int mFrequency = 44100;   // samples per second
    int mChannels = 1;        // 1 mono, 2 stereo

    float GetLength() const { return mLength; }
    // Registers the manifest loader with Assets (done once at start-up, idempotent).
    static void RegisterLoader();
};

}  // namespace engine
