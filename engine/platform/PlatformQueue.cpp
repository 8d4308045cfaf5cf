#include "engine/platform/PlatformQueue.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/core/RuntimeHook.hpp"
#include "engine/core/Time.hpp"

namespace engine {
namespace {

struct Entry {
    double due = 0;    // real time at which the task may run (seconds)
    uint64_t seq = 0;  // posting order
    PlatformQueue::Task task;
};

struct QueueState {
    std::mutex workerMutex;          // guards fromWorkers
    std::vector<Entry> fromWorkers;  // posted by other threads, moved in at the next pump
    std::vector<Entry> entries;      // main-thread tasks waiting for their due time
    uint64_t nextSeq = 0;            // sequence of the next main-thread post
};

QueueState& State() {
    static QueueState s;
    return s;
}

void PumpHook() {
    PlatformQueue::Pump();
}

// The next runtime's real time starts at 0 again: tasks still waiting keep the delay they had left.
void RebaseOnRuntimeGone() {
    const double now = Time::RealtimeSinceStartup();
    for (Entry& e : State().entries)
        e.due = std::max(0.0, e.due - now);
}

RuntimeHook gHook{Runtime::Hook::Input, &PumpHook, &RebaseOnRuntimeGone};

}  // namespace

void PlatformQueue::Post(Task task, double delaySeconds) {
    if (!task) return;
    gHook.EnsureOnCurrent();
    QueueState& s = State();
    const double delay = std::isfinite(delaySeconds) && delaySeconds > 0 ? delaySeconds : 0;
    s.entries.push_back({Time::RealtimeSinceStartup() + delay, s.nextSeq++, std::move(task)});
}

void PlatformQueue::EnsurePumped() {
    gHook.EnsureOnCurrent();
}

void PlatformQueue::PostFromWorker(Task task) {
    if (!task) return;
    QueueState& s = State();
    std::lock_guard<std::mutex> lock(s.workerMutex);
    s.fromWorkers.push_back({0, 0, std::move(task)});
}

void PlatformQueue::Pump() {
    QueueState& s = State();
    {
        std::lock_guard<std::mutex> lock(s.workerMutex);
        for (Entry& e : s.fromWorkers) {
            e.due = -1;  // due at once
            e.seq = s.nextSeq++;
            s.entries.push_back(std::move(e));
        }
        s.fromWorkers.clear();
    }
    const double now = Time::RealtimeSinceStartup();
    std::vector<Entry> due;
    std::vector<Entry> later;
    for (Entry& e : s.entries)
        (e.due <= now ? due : later).push_back(std::move(e));
    s.entries = std::move(later);
    std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (Entry& e : due)
        e.task();
}

size_t PlatformQueue::Pending() {
    QueueState& s = State();
    std::lock_guard<std::mutex> lock(s.workerMutex);
    return s.entries.size() + s.fromWorkers.size();
}

void PlatformQueue::Clear() {
    QueueState& s = State();
    std::lock_guard<std::mutex> lock(s.workerMutex);
    s.fromWorkers.clear();
    s.entries.clear();
}

}  // namespace engine
