#include "engine/audio/AudioSystem.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

namespace engine {
namespace {

struct AudioState {
    std::vector<Ref<AudioSource>> sources;  // every source that has woken, in waking order
    std::vector<Ref<AudioMixer>> mixers;    // every mixer made, in making order
    std::deque<SoundEvent> log;             // sounds started, oldest first
};

AudioState& State() {
    static AudioState s;
    return s;
}

// One audio pass per runtime, hooked with the runtime's first sound user; it goes with the runtime.
struct AudioStepService {
    explicit AudioStepService(Runtime& rt) {
        rt.AddHook(Runtime::Hook::Input, [&rt] {
            // Only the current runtime's frames move sound (an outer runtime stays still).
            if (Runtime::Current() == &rt) AudioSystem::Step(Time::UnscaledDeltaTime());
        });
    }
};

}  // namespace

const std::deque<SoundEvent>& SoundLog::Entries() {
    return State().log;
}

void SoundLog::Clear() {
    State().log.clear();
}

void SoundLog::Record(SoundEvent event) {
    auto& log = State().log;
    log.push_back(std::move(event));
    while (log.size() > kMaxEntries)
        log.pop_front();
}

void AudioSystem::Track(AudioSource* source) {
    auto& sources = State().sources;
    if (std::find(sources.begin(), sources.end(), source) == sources.end()) sources.emplace_back(source);
}

void AudioSystem::Track(AudioMixer* mixer) {
    State().mixers.emplace_back(mixer);
}

void AudioSystem::EnsureHooked() {
    if (Runtime* rt = Runtime::Current()) rt->Service<AudioStepService>();
}

void AudioSystem::Step(float realDelta) {
    AudioState& s = State();
    std::erase_if(s.mixers, [](const Ref<AudioMixer>& m) { return !m; });
    std::erase_if(s.sources, [](const Ref<AudioSource>& a) { return !a; });
    for (size_t i = 0; i < s.mixers.size(); ++i)
        if (AudioMixer* m = s.mixers[i].Get()) m->Step(realDelta);
    for (size_t i = 0; i < s.sources.size(); ++i)
        if (AudioSource* a = s.sources[i].Get()) a->Advance(realDelta);
}

}  // namespace engine
