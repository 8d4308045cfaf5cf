#pragma once
// AudioSystem: the audio pass and the log of sounds started.
//
// The pass runs once a frame at the runtime's input step (step 2, right after the clocks), with
// the frame's unscaled delta: play positions follow real time, not the world's time scale, so
// slowing or pausing the world leaves sounds running. AudioListener::SetPause holds every source
// that does not ignore the listener pause. Mixer snapshot transitions advance in the same pass.
// A sound started during frame N is first advanced by frame N+1's delta, so it reads time 0
// until then. The pass attaches itself to the current runtime the first time a source wakes or
// a transition starts; tests may also call Step directly.
#include <cstdint>
#include <deque>
#include <string>

namespace engine {

class AudioMixer;
class AudioSource;

// One sound started by a source (Play, PlayDelayed or PlayOneShot).
struct SoundEvent {
    std::string clip;      // clip asset path ("Sounds/GearUp"), or its name for a clip made in code
    std::string source;    // path of the source's game object ("Root/Child")
    double time = 0;       // Time::UnscaledTime() when it was started, seconds
    int64_t frame = 0;     // Time::FrameCount() when it was started
    float volume = 0;      // source volume x one-shot volume scale, linear 0..1
    float pitch = 1;       // source pitch at the start (1 = normal speed)
    std::string group;     // path of the output mixer group ("Main/UI"), empty for none
    bool loop = false;     // started looping
    bool oneShot = false;  // an overlapping one-shot
    float delay = 0;       // PlayDelayed delay, real seconds
};

class SoundLog {
public:
    // Sounds started, oldest first; the log keeps the newest kMaxEntries.
    static constexpr size_t kMaxEntries = 4096;
    static const std::deque<SoundEvent>& Entries();
    static void Clear();
    static void Record(SoundEvent event);
};

class AudioSystem {
public:
    // Advances every playing source and every mixer transition by real seconds.
    static void Step(float realDelta);
    // Adds the audio pass to the current runtime unless it already has it.
    static void EnsureHooked();
    // Called by sources when they wake and by mixers when they are made.
    static void Track(AudioSource* source);
    static void Track(AudioMixer* mixer);
};

}  // namespace engine
