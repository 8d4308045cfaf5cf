#pragma once
// PlatformQueue: how the platform stand-ins answer on the main thread. A service posts a task
// (a completion callback, a result a worker thread produced) and the queue runs it at the first
// pump at or after its due time, never inside the call that posted it. Due times are in the
// runtime's real time (Time::RealtimeSinceStartup), so a "slow" answer of a scripted service is a
// number of real seconds and stays deterministic under the default frame clock. The runtime pumps
// the queue once per frame at the input step (before Update); tests may pump directly. When that
// runtime goes, tasks still waiting keep the delay they had left for the next one (whose real
// time starts at 0).
#include <cstddef>
#include <functional>

namespace engine {

class PlatformQueue {
public:
    using Task = std::function<void()>;

    // Main thread: runs task at the first pump at least delaySeconds of real time from now
    // (0 or less, NaN: the next pump).
    static void Post(Task task, double delaySeconds = 0);
    // Any thread: runs task at the next pump. A service that starts a worker calls EnsurePumped
    // on the main thread first.
    static void PostFromWorker(Task task);
    // Main thread: puts the pump on the current runtime (Post does this itself).
    static void EnsurePumped();
    // Runs every task that is due, earliest due first, then in posting order. Tasks posted while
    // pumping wait for a later pump.
    static void Pump();
    // Tasks not yet run.
    static size_t Pending();
    // Drops every task not yet run.
    static void Clear();
};

}  // namespace engine
