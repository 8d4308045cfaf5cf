#include "engine/core/RoutineScheduler.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/Time.hpp"

namespace engine {

namespace {

// Every scheduler ever made, by serial - 1; a slot reads null once its scheduler is gone, so handles
// that outlive their scheduler read as not running. One pointer per scheduler for the process.
std::vector<RoutineScheduler*>& Registry() {
    static std::vector<RoutineScheduler*> registry;
    return registry;
}

RoutineScheduler* gCurrent = nullptr;

// Bounds the sweeps of Clear when destructors of routine locals keep starting new routines.
constexpr int kClearRounds = 8;

size_t Index(detail::WaitKind kind) {
    return static_cast<size_t>(kind);
}

}  // namespace

RoutineScheduler::RoutineScheduler() {
    Registry().push_back(this);
    mSerial = static_cast<uint32_t>(Registry().size());
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
    Registry()[mSerial - 1] = nullptr;
    if (gCurrent == this) gCurrent = nullptr;
}

RoutineScheduler* RoutineScheduler::Current() {
    return gCurrent;
}
void RoutineScheduler::SetCurrent(RoutineScheduler* scheduler) {
    gCurrent = scheduler;
}

RoutineScheduler* RoutineScheduler::FromSerial(uint32_t serial) {
    const auto& registry = Registry();
    return serial == 0 || serial > registry.size() ? nullptr : registry[serial - 1];
}

RoutineScheduler::Record* RoutineScheduler::Find(uint32_t slot, uint32_t generation) {
    if (slot >= mRecords.size()) return nullptr;
    Record& r = mRecords[slot];
    return r.frame && r.generation == generation ? &r : nullptr;
}

const RoutineScheduler::Record* RoutineScheduler::Find(uint32_t slot, uint32_t generation) const {
    if (slot >= mRecords.size()) return nullptr;
    const Record& r = mRecords[slot];
    return r.frame && r.generation == generation ? &r : nullptr;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (handle.mScheduler != mSerial) return false;
    const Record* r = Find(handle.mSlot, handle.mGeneration);
    return r != nullptr && !r->stopRequested;
}

size_t RoutineScheduler::CountFor(const void* owner) const {
    auto it = mOwners.find(owner);
    return it == mOwners.end() ? 0 : it->second;
}

RoutineHandle RoutineScheduler::Start(const void* owner, Routine routine) {
    auto frame = routine.Release();
    if (!frame) {
        Log::Warning("RoutineScheduler::Start: empty routine; nothing started");
        return {};
    }
    // Drop ended entries now and then when no pass runs for a while (a loop of routines that end
    // inside Start would grow the order list without bound otherwise).
    if (mIterating == 0 && mStale > 64 && mStale * 2 > mOrder.size()) Compact();

    uint32_t slot = 0;
    if (!mFree.empty()) {
        slot = mFree.back();
        mFree.pop_back();
    } else {
        slot = static_cast<uint32_t>(mRecords.size());
        mRecords.emplace_back();
    }
    Record& r = mRecords[slot];
    r.frame = frame;
    r.owner = owner;
    r.counted = true;
    ++mLive;
    ++mOwners[owner];
    frame.promise().scheduler = this;
    frame.promise().slot = slot;
    mOrder.push_back({slot, r.generation});
    const RoutineHandle handle(mSerial, slot, r.generation);

    Resume(slot);
    DrainReady();
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (handle.mScheduler != mSerial) return;
    Record* r = Find(handle.mSlot, handle.mGeneration);
    if (r == nullptr || r->stopRequested) return;
    if (r->executing) {
        RequestStop(*r);
        return;
    }
    End(handle.mSlot);
    DrainReady();
}

void RoutineScheduler::StopAll(const void* owner) {
    if (mOwners.find(owner) == mOwners.end()) return;
    // Index loop over the start order: destructors of routine locals may start routines (appended,
    // left running) or stop others (marked stale, skipped); nothing is removed while this runs.
    ++mIterating;
    const size_t n = mOrder.size();
    for (size_t i = 0; i < n; ++i) {
        const Entry e = mOrder[i];
        Record* r = Find(e.slot, e.generation);
        if (r == nullptr || r->owner != owner || r->stopRequested) continue;
        if (r->executing) {
            RequestStop(*r);
        } else {
            End(e.slot);
        }
    }
    --mIterating;
    DrainReady();
}

void RoutineScheduler::Clear() {
    mReady.clear();
    ++mIterating;
    bool left = false;
    for (int round = 0; round < kClearRounds; ++round) {
        left = false;
        for (size_t s = 0; s < mRecords.size(); ++s) {
            Record& r = mRecords[s];
            if (!r.frame) continue;
            if (r.executing) {
                // Its body is on the call stack: it ends at its next wait.
                if (!r.stopRequested) RequestStop(r);
                continue;
            }
            End(static_cast<uint32_t>(s), false);
            left = true;
        }
        if (!left) break;
    }
    --mIterating;
    if (left)
        Log::Error("RoutineScheduler::Clear: routines kept starting while being cleared; some are left");
    mReady.clear();
    if (mIterating == 0) Compact();
}

void RoutineScheduler::ResumeAfterFixedStep() {
    RunPass(Pass::Fixed);
}
void RoutineScheduler::ResumeFrame() {
    RunPass(Pass::Frame);
}
void RoutineScheduler::ResumeEndOfFrame() {
    RunPass(Pass::End);
}

void RoutineScheduler::RunPass(Pass pass) {
    if (mIterating > 0 || mExecDepth > 0) {
        Log::Error("RoutineScheduler: a routine pass was run from inside a routine or another pass; ignored");
        return;
    }
    if (mStale > 0) Compact();
    size_t waiting = 0;
    switch (pass) {
        case Pass::Fixed:
            waiting = mWaiting[Index(WaitKind::FixedStep)];
            break;
        case Pass::End:
            waiting = mWaiting[Index(WaitKind::EndOfFrame)];
            break;
        case Pass::Frame:
            waiting = mWaiting[Index(WaitKind::NextFrame)] + mWaiting[Index(WaitKind::Seconds)] +
                      mWaiting[Index(WaitKind::Realtime)] + mWaiting[Index(WaitKind::Condition)] +
                      mWaiting[Index(WaitKind::AsyncOp)];
            break;
    }
    if (waiting == 0) return;

    // Waits begun from here on carry this serial and so are left for a later pass.
    ++mPassSerial;
    ++mIterating;
    // Routines started during the pass are appended beyond `n` and are not visited.
    const size_t n = mOrder.size();
    for (size_t i = 0; i < n; ++i) {
        const Entry e = mOrder[i];
        if (Find(e.slot, e.generation) == nullptr || !IsDue(e.slot, pass)) continue;
        Resume(e.slot);
        DrainReady();
    }
    --mIterating;
}

bool RoutineScheduler::IsDue(uint32_t slot, Pass pass) {
    Record& r = mRecords[slot];
    if (r.executing || r.waitPass >= mPassSerial) return false;
    switch (pass) {
        case Pass::Fixed:
            return r.kind == WaitKind::FixedStep;
        case Pass::End:
            return r.kind == WaitKind::EndOfFrame;
        case Pass::Frame:
            break;
    }
    switch (r.kind) {
        case WaitKind::NextFrame:
            return Time::FrameCount() > r.waitFrame;
        case WaitKind::Seconds:
            return Time::FrameCount() > r.waitFrame && Time::TimeSinceStart() >= r.deadline;
        case WaitKind::Realtime:
            return Time::FrameCount() > r.waitFrame && Time::RealtimeSinceStartup() >= r.deadline;
        case WaitKind::AsyncOp:
            return r.operation->IsDone();
        case WaitKind::Condition: {
            // The condition lives in the routine's frame: keep the frame alive while it runs (a stop
            // from inside it is only marked), and end the routine if it throws.
            const std::function<bool()>* condition = r.condition;
            const bool resumeWhen = r.resumeWhen;
            bool due = false;
            bool failed = false;
            r.executing = true;
            ++mExecDepth;
            try {
                due = (*condition)() == resumeWhen;
            } catch (const std::exception& e) {
                Log::Error(std::string("Routine wait condition threw; routine ended: ") + e.what());
                failed = true;
            } catch (...) {
                Log::Error("Routine wait condition threw; routine ended");
                failed = true;
            }
            --mExecDepth;
            r.executing = false;
            if (failed || r.stopRequested) {
                End(slot);
                DrainReady();
                return false;
            }
            return due;
        }
        default:
            return false;
    }
}

bool RoutineScheduler::ContinuesAtOnce(const detail::RoutineAwaiter& awaiter) {
    // A stopped routine suspends at its next wait so that Resume can end it.
    if (mRecords[awaiter.slot].stopRequested) return false;
    switch (awaiter.kind) {
        case WaitKind::Condition:
            if (awaiter.condition == nullptr || !*awaiter.condition) {
                Log::Warning("Routine: WaitUntil/WaitWhile without a condition; continuing");
                return true;
            }
            return (*awaiter.condition)() == awaiter.resumeWhen;
        case WaitKind::AsyncOp:
            if (!awaiter.operation) {
                Log::Warning("Routine: awaited a null AsyncOperation; continuing");
                return true;
            }
            return awaiter.operation->IsDone();
        case WaitKind::Routine: {
            const RoutineHandle& target = awaiter.target;
            if (target.mScheduler != mSerial) {
                if (target.IsRunning()) {
                    Log::Warning("Routine: awaited a routine of another scheduler; continuing");
                }
                return true;
            }
            if (target.mSlot == awaiter.slot && target.mGeneration == mRecords[awaiter.slot].generation) {
                Log::Warning("Routine: a routine cannot wait for itself; continuing");
                return true;
            }
            return !IsRunning(target);
        }
        default:
            return false;
    }
}

void RoutineScheduler::SetWait(uint32_t slot, const detail::RoutineAwaiter& awaiter) {
    Record& r = mRecords[slot];
    if (r.stopRequested) return;  // Resume ends it right after this suspension
    r.kind = awaiter.kind;
    r.waitPass = mPassSerial;
    r.waitFrame = Time::FrameCount();
    switch (awaiter.kind) {
        case WaitKind::Seconds:
            r.deadline = Time::TimeSinceStart() + std::max(0.0, awaiter.seconds);
            break;
        case WaitKind::Realtime:
            r.deadline = Time::RealtimeSinceStartup() + std::max(0.0, awaiter.seconds);
            break;
        case WaitKind::Condition:
            r.condition = awaiter.condition;
            r.resumeWhen = awaiter.resumeWhen;
            break;
        case WaitKind::AsyncOp:
            r.operation = awaiter.operation.get();
            break;
        case WaitKind::Routine:
            if (Record* target = Find(awaiter.target.mSlot, awaiter.target.mGeneration)) {
                r.targetSlot = awaiter.target.mSlot;
                r.targetGeneration = awaiter.target.mGeneration;
                ++target->waiters;
            } else {
                // Ended between the readiness check and here: resume as soon as possible.
                r.kind = WaitKind::Ready;
                mReady.push_back({slot, r.generation});
            }
            break;
        default:
            break;
    }
    ++mWaiting[Index(r.kind)];
}

void RoutineScheduler::ClearWait(Record& r) {
    if (r.kind == WaitKind::None) return;
    if (r.kind == WaitKind::Routine) {
        Record* target = Find(r.targetSlot, r.targetGeneration);
        if (target != nullptr && target->waiters > 0) --target->waiters;
    }
    --mWaiting[Index(r.kind)];
    r.kind = WaitKind::None;
    r.condition = nullptr;
    r.operation = nullptr;
}

void RoutineScheduler::Resume(uint32_t slot) {
    // mRecords is a deque only ever grown at the back: `r` survives routines started by the body.
    Record& r = mRecords[slot];
    ClearWait(r);
    std::coroutine_handle<> frame = r.frame;
    r.executing = true;
    ++mExecDepth;
    frame.resume();  // exceptions end in promise_type::unhandled_exception
    --mExecDepth;
    r.executing = false;
    if (frame.done() || r.stopRequested) End(slot);
}

void RoutineScheduler::RequestStop(Record& r) {
    r.stopRequested = true;
    Uncount(r);
}

void RoutineScheduler::Uncount(Record& r) {
    if (!r.counted) return;
    r.counted = false;
    --mLive;
    auto it = mOwners.find(r.owner);
    if (it != mOwners.end() && --it->second == 0) mOwners.erase(it);
}

void RoutineScheduler::End(uint32_t slot, bool wakeWaiters) {
    Record& r = mRecords[slot];
    if (!r.frame) return;
    const std::coroutine_handle<> frame = r.frame;
    const uint32_t generation = r.generation;
    const bool hadWaiters = r.waiters > 0;
    Uncount(r);
    ClearWait(r);
    // Free the record before destroying the frame: destructors of the body's locals may start or stop
    // routines, and must see this one as gone.
    r.frame = {};
    r.owner = nullptr;
    r.stopRequested = false;
    r.waiters = 0;
    r.generation = generation + 1 == 0 ? 1 : generation + 1;
    mFree.push_back(slot);
    ++mStale;
    frame.destroy();
    if (wakeWaiters && hadWaiters) QueueWaitersOf(slot, generation);
}

void RoutineScheduler::QueueWaitersOf(uint32_t slot, uint32_t generation) {
    // Scanned in start order, so waiters of one routine resume in the order they were started.
    for (const Entry& e : mOrder) {
        Record& w = mRecords[e.slot];
        if (!w.frame || w.generation != e.generation || w.kind != WaitKind::Routine) continue;
        if (w.targetSlot != slot || w.targetGeneration != generation) continue;
        --mWaiting[Index(WaitKind::Routine)];
        ++mWaiting[Index(WaitKind::Ready)];
        w.kind = WaitKind::Ready;
        mReady.push_back(e);
    }
}

void RoutineScheduler::DrainReady() {
    if (mDraining || mExecDepth > 0 || mReady.empty()) return;
    mDraining = true;
    // Resumed waiters may end and queue their own waiters; those are appended and resumed here too.
    for (size_t i = 0; i < mReady.size(); ++i) {
        const Entry e = mReady[i];
        Record* r = Find(e.slot, e.generation);
        if (r == nullptr || r->kind != WaitKind::Ready || r->executing) continue;
        Resume(e.slot);
    }
    mReady.clear();
    mDraining = false;
}

void RoutineScheduler::Compact() {
    size_t kept = 0;
    for (const Entry& e : mOrder) {
        if (Find(e.slot, e.generation) != nullptr) mOrder[kept++] = e;
    }
    mOrder.resize(kept);
    mStale = 0;
}

}  // namespace engine
