#include "engine/core/RuntimeHook.hpp"

#include <memory>

namespace engine {

// Owned by the hook's function, so it is destroyed with the hook: on purpose (moved to another
// runtime: detached) or because the runtime went.
struct RuntimeHook::Guard {
    RuntimeHook* owner = nullptr;  // the hook this guard reports to
    Runtime* runtime = nullptr;    // the runtime the hook was added to
    bool detached = false;         // removed on purpose, or the owner is gone: nothing to report
    ~Guard() {
        if (detached || owner->mInstalledOn != runtime) return;
        owner->mInstalledOn = nullptr;
        owner->mHookId = 0;
        owner->mGuard = nullptr;
        if (owner->mOnRuntimeGone) owner->mOnRuntimeGone();
    }
};

// A hook that goes before its runtime takes its function off the runtime (the runtime is alive:
// had it gone, the guard would have cleared mInstalledOn).
RuntimeHook::~RuntimeHook() {
    if (!mInstalledOn || !mGuard) return;
    mGuard->detached = true;
    mInstalledOn->RemoveHook(mHookId);
}

void RuntimeHook::Install(Runtime& runtime) {
    if (mInstalledOn == &runtime) return;
    if (mInstalledOn && mGuard) {
        mGuard->detached = true;
        mInstalledOn->RemoveHook(mHookId);
    }
    auto guard = std::make_shared<Guard>();
    guard->owner = this;
    guard->runtime = &runtime;
    mGuard = guard.get();
    mInstalledOn = &runtime;
    mHookId = runtime.AddHook(mPhase, [guard, run = mRun] {
        (void)guard;  // kept alive by the hook; its destructor tells us the runtime went
        run();
    });
}

void RuntimeHook::EnsureOnCurrent() {
    Runtime* rt = Runtime::Current();
    if (rt && rt != mInstalledOn) Install(*rt);
}

}  // namespace engine
