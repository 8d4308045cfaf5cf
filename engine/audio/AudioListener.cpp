/*
 * Keeps one process-wide list of enabled listeners, with a volume and a pause flag shared by them
 * all. OnEnable appends, OnDisable removes, and Current picks the earliest entry that is on an
 * active object.
 */
#include "engine/audio/AudioListener.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_TYPE_AS(engine::AudioListener, "AudioListener", __COUNTER__) {}

namespace engine {
namespace {

float gVolume = 1.0f;                      // linear 0..1
bool gPause = false;                       // sources that honour the pause are held
std::vector<Ref<AudioListener>> gEnabled;  // enabled listeners, in enabling order

}  // namespace

float AudioListener::GetVolume() {
    return gVolume;
}

void AudioListener::SetVolume(float volume) {
    // NaN fails the test for being above 0 and so becomes 0, like a negative volume.
    gVolume = volume > 0 ? std::min(volume, 1.0f) : 0.0f;
}

bool AudioListener::GetPause() {
    return gPause;
}

void AudioListener::SetPause(bool paused) {
    gPause = paused;
}

AudioListener* AudioListener::Current() {
    // Handles whose listener is gone are dropped first, because the loop below dereferences each
    // entry.
    std::erase_if(gEnabled, [](const Ref<AudioListener>& r) { return !r; });
    for (const Ref<AudioListener>& r : gEnabled)
        if (r->IsActiveAndEnabled()) return r.Get();
    return nullptr;
}

void AudioListener::OnEnable() {
    if (std::find(gEnabled.begin(), gEnabled.end(), this) == gEnabled.end()) gEnabled.emplace_back(this);
}

void AudioListener::OnDisable() {
    std::erase_if(gEnabled, [this](const Ref<AudioListener>& r) { return !r || r.Get() == this; });
}

}  // namespace engine
