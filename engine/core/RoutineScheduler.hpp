#pragma once
// Runs resumable routines (engine::Routine) for one runtime: starts them, resumes them in the frame's
// three routine passes (after each physics step, after Update, at the end of the frame) and ends them
// when they finish, throw, or are stopped.
//
// Rules every caller can rely on:
// - Start runs the body at once, inside the call, up to its first wait.
// - A wait never completes inside the pass that began it; waits begun before a pass in the same frame
//   are seen by it (an end-of-frame wait begun in Update resumes in this frame's end-of-frame pass).
// - A routine waiting for another continues right after that one ends (finishes, throws or is
//   stopped), in the same scheduler call, before the pass moves on.
// - Each pass resumes routines in the order they were started; routines started during a pass wait
//   for a later one.
// - Stop destroys a suspended routine's frame at once; a routine that is executing is only marked and
//   ends at its next wait, so a frame is never destroyed while it runs.
// Single-threaded; no allocation when a routine resumes.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.hpp"

namespace engine {

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();  // destroys every routine left
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait and returns its handle (not running when the body
    // ended without waiting). `owner` is a key for StopAll/CountFor; it is never dereferenced.
    RoutineHandle Start(const void* owner, Routine routine);
    // Ends the routine: at once when suspended, at its next wait when it is executing. No-op for a
    // handle that is none, already ended, or from another scheduler.
    void Stop(RoutineHandle handle);
    // Stop for every routine of the owner (the runtime calls it when the owner's object is
    // deactivated or destroyed).
    void StopAll(const void* owner);

    // Step 4: routines waiting for the physics step; called after each physics step.
    void ResumeAfterFixedStep();
    // Step 6: next frame, seconds, real seconds, conditions, asynchronous operations.
    void ResumeFrame();
    // Step 9: routines waiting for the end of the frame.
    void ResumeEndOfFrame();

    // Routines alive and not asked to stop.
    size_t Count() const { return mLive; }
    size_t CountFor(const void* owner) const;
    // Destroys every routine without resuming any (runtime shutdown).
    void Clear();

    // True while the handle's routine exists here and no stop was requested for it.
    bool IsRunning(RoutineHandle handle) const;

    // The scheduler of the current runtime (null when none); the runtime sets it.
    static RoutineScheduler* Current();
    static void SetCurrent(RoutineScheduler* scheduler);

private:
    friend class RoutineHandle;
    friend struct detail::RoutineAwaiter;
    using WaitKind = detail::WaitKind;

    // One started routine. Records live in a deque so references survive Start inside user code.
    struct Record {
        std::coroutine_handle<> frame;                     // the coroutine; null while the slot is free
        const void* owner = nullptr;                       // key given to Start
        uint32_t generation = 1;                           // bumped when the routine goes; never 0
        WaitKind kind = WaitKind::None;                    // what it waits for
        bool executing = false;                            // its body (or its condition) runs right now
        bool stopRequested = false;                        // end it at its next wait
        bool counted = false;                              // included in mLive and the owner count
        bool resumeWhen = true;                            // Condition: value that resumes
        uint64_t waitPass = 0;                             // pass serial when the wait began
        int64_t waitFrame = 0;                             // Time::FrameCount() when the wait began
        double deadline = 0;                               // Seconds / Realtime: clock value (seconds)
        const std::function<bool()>* condition = nullptr;  // Condition: in the routine's frame
        AsyncOperation* operation = nullptr;               // AsyncOp: kept alive by the frame
        uint32_t targetSlot = 0;                           // Routine: awaited record
        uint32_t targetGeneration = 0;                     // Routine: awaited generation
        uint32_t waiters = 0;                              // routines waiting for this one to end
    };
    // A routine in start order; stale once its record's generation moved on.
    struct Entry {
        uint32_t slot = 0;        // record index
        uint32_t generation = 0;  // record generation when started
    };
    // The pass being run, for IsDue.
    enum class Pass : uint8_t {
        Fixed,  // after a physics step
        Frame,  // after Update
        End,    // end of frame
    };

    static RoutineScheduler* FromSerial(uint32_t serial);

    Record* Find(uint32_t slot, uint32_t generation);
    const Record* Find(uint32_t slot, uint32_t generation) const;
    void RunPass(Pass pass);
    // True when the record's wait is over for this pass; may call its condition (and end it on throw).
    bool IsDue(uint32_t slot, Pass pass);
    // For await_ready: true when the wait is already over (condition holds, work done, routine gone).
    bool ContinuesAtOnce(const detail::RoutineAwaiter& awaiter);
    // Runs one step of the routine and ends it when it finished or was stopped meanwhile.
    void Resume(uint32_t slot);
    // Destroys the frame and frees the record; queues its waiters unless `wakeWaiters` is false.
    void End(uint32_t slot, bool wakeWaiters = true);
    void RequestStop(Record& record);
    void Uncount(Record& record);
    void SetWait(uint32_t slot, const detail::RoutineAwaiter& awaiter);
    void ClearWait(Record& record);
    void QueueWaitersOf(uint32_t slot, uint32_t generation);
    // Resumes queued waiters of ended routines, when no routine is executing.
    void DrainReady();
    void Compact();

    uint32_t mSerial = 0;                                        // this scheduler's id in handles
    std::deque<Record> mRecords;                                 // by slot
    std::vector<uint32_t> mFree;                                 // free slots
    std::vector<Entry> mOrder;                                   // every started routine, in start order
    std::vector<Entry> mReady;                                   // waiters to resume right away, in order
    std::unordered_map<const void*, size_t> mOwners;             // routines alive per owner
    size_t mLive = 0;                                            // routines alive and not asked to stop
    size_t mStale = 0;                                           // ended entries still in mOrder
    size_t mWaiting[static_cast<size_t>(WaitKind::Count)] = {};  // suspended routines per kind
    uint64_t mPassSerial = 0;                                    // bumped when a pass begins
    int mExecDepth = 0;                                          // routine bodies on the call stack
    int mIterating = 0;                                          // loops over mOrder on the call stack
    bool mDraining = false;                                      // DrainReady is running
};

}  // namespace engine
