#pragma once
// RuntimeHook: the frame hook of a process-wide subsystem (input, tweens) that lives on one runtime
// at a time, the current one when the subsystem is first needed. Installing it on another runtime
// moves it there (removed from the one before); when the runtime that carries it goes, the hook
// forgets that runtime and runs the subsystem's clean-up.
#include "engine/core/Runtime.hpp"

namespace engine {

class RuntimeHook {
public:
    using Fn = void (*)();

    // `run` is called at the phase of every frame; `onRuntimeGone` (may be null) when the runtime
    // that carries the hook is destroyed.
    constexpr RuntimeHook(Runtime::Hook phase, Fn run, Fn onRuntimeGone)
        : mPhase(phase), mRun(run), mOnRuntimeGone(onRuntimeGone) {}
    ~RuntimeHook();
    RuntimeHook(const RuntimeHook&) = delete;
    RuntimeHook& operator=(const RuntimeHook&) = delete;

    // Puts the hook on the runtime; nothing when it is already there.
    void Install(Runtime& runtime);
    // Installs it on the current runtime when there is one and the hook is elsewhere.
    void EnsureOnCurrent();
    // The runtime that carries the hook, or null.
    Runtime* InstalledOn() const { return mInstalledOn; }

private:
    struct Guard;
    Runtime::Hook mPhase;             // frame phase the hook runs at
    Fn mRun;                          // the subsystem's per-frame step
    Fn mOnRuntimeGone;                // the subsystem's clean-up when the carrying runtime goes
    Runtime* mInstalledOn = nullptr;  // runtime that carries the hook, or null
    int mHookId = 0;                  // the hook's id on that runtime
    Guard* mGuard = nullptr;          // lives inside the hook; its end says the runtime went
};

}  // namespace engine
