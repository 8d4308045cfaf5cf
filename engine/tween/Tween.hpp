#pragma once
// Tween: a handle to one tween of the tween engine (engine::Tweens). A small value (slot plus
// generation): copies are cheap, and a handle whose tween was killed reads as inactive and
// ignores every call. Setters return the handle, so settings chain:
//
//   Tweens::To(&panel, &panel.mAlpha, 0.0f, 0.25f).SetEase(Ease::OutQuad).SetDelay(0.1f);
//
// The handle's calls are defined with the engine in Tweens.cpp.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.hpp"

namespace engine {

class Object;

// What a tween with more than one loop does at the end of each loop.
enum class LoopType {
    Restart = 0,  // jumps back to the start value and plays forward again
    Yoyo = 1,     // plays backwards to the start, then forwards again, ...
};

class Tween {
public:
    Tween() = default;

    // The tween exists (not killed; with auto-kill a finished tween is killed).
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Playing and not finished; true during its delay.
    bool IsPlaying() const;
    // All its loops are done (only seen when auto-kill is off).
    bool IsComplete() const;
    // Seconds of one loop, delay before the first one, time into the current loop, loops done.
    float Duration() const;
    float Delay() const;
    float Elapsed() const;
    int CompletedLoops() const;

    Tween SetEase(Ease ease) const;
    // Seconds of tween time before the first loop starts (Restart and Rewind replay it by default).
    Tween SetDelay(float seconds) const;
    // Number of loops (1 = play once; -1 = forever) and what happens between them.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // On (the default): the tween is killed once complete. Off: it stays for Rewind or Restart.
    Tween SetAutoKill(bool autoKill) const;
    // Links the tween to an object: it is killed (silently) once that object is destroyed.
    Tween SetTarget(Object* target) const;
    // Called after every value update, and once when the tween completes.
    Tween OnUpdate(std::function<void()> fn) const;
    Tween OnComplete(std::function<void()> fn) const;

    // Resumes a paused tween (a complete one stays complete: use Restart).
    void Play() const;
    void Pause() const;
    // Back to the start value, paused; with includeDelay the delay is played again.
    void Rewind(bool includeDelay = true) const;
    // Rewind, then play.
    void Restart(bool includeDelay = true) const;
    // Jumps to the end of the last loop: writes the end value, calls OnUpdate and OnComplete.
    // Ignored for an endless tween.
    void Complete() const;
    // Removes the tween without calling OnComplete (unless complete is true: it completes first).
    void Kill(bool complete = false) const;

    // Handles compare by slot and generation.
    friend bool operator==(const Tween& a, const Tween& b) = default;

private:
    friend class Tweens;
    Tween(uint32_t index, uint32_t generation) : mIndex(index), mGeneration(generation) {}
    uint32_t mIndex = 0;       // slot in the engine's table
    uint32_t mGeneration = 0;  // 0 = none
};

}  // namespace engine
