#pragma once
// Resumable routines: C++20 coroutines that a component starts on the runtime's RoutineScheduler and
// that wait for frames, seconds, physics steps, conditions, other routines or asynchronous work.
//
//     engine::Routine Blink(Lamp* lamp) {
//         while (true) {
//             lamp->Toggle();
//             co_await engine::WaitForSeconds{0.5f};
//         }
//     }
//
// Only the waits declared here can be awaited inside a Routine. A routine's frame is owned by the
// scheduler once started; an unstarted Routine destroys its frame when it goes out of scope.
// A coroutine lambda keeps its captures in the lambda object, not in the frame: keep the lambda alive
// while the routine runs, or pass what it needs as parameters.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/AsyncOperation.hpp"

namespace engine {

class RoutineScheduler;

// Identifies one started routine. A small value: the scheduler's serial plus the routine's slot and
// generation, so it stays safe to hold and to test after the routine (or its scheduler) is gone.
class RoutineHandle {
public:
    RoutineHandle() = default;  // none

    // True while the routine exists and no stop has been requested for it.
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    // True for the default value (never referred to a routine).
    bool IsNone() const { return mScheduler == 0; }
    bool operator==(const RoutineHandle&) const = default;

private:
    friend class RoutineScheduler;
    RoutineHandle(uint32_t scheduler, uint32_t slot, uint32_t generation)
        : mScheduler(scheduler), mSlot(slot), mGeneration(generation) {}

    uint32_t mScheduler = 0;   // serial of the scheduler that ran it; 0 = none
    uint32_t mSlot = 0;        // index of the routine's record in that scheduler
    uint32_t mGeneration = 0;  // generation of that record when the routine started
};

// Resumes in the frame pass of a later frame (Time::FrameCount() greater than when it began).
struct WaitForNextFrame {};
// Resumes in the first frame pass of a later frame in which Time::TimeSinceStart() (scaled engine
// time, seconds) has reached its value at the wait plus `seconds`. Zero or less still waits a frame.
struct WaitForSeconds {
    float seconds = 0;  // scaled engine seconds to wait
};
// As WaitForSeconds, on Time::RealtimeSinceStartup() (real seconds, not scaled).
struct WaitForSecondsRealtime {
    float seconds = 0;  // real seconds to wait
};
// Resumes right after the next physics step (after its contacts and triggers).
struct WaitForFixedUpdate {};
// Resumes in the end-of-frame pass: this frame's when waited before it, else the next frame's.
struct WaitForEndOfFrame {};
// The two condition waits have constructors on purpose: g++ 12 destroys a member of an aggregate
// temporary built inside a co_await expression twice (a double free once the std::function holds its
// target on the heap). `co_await WaitUntil{[&] { return done; }};` reads the same either way.
// Inside a loop g++ 12 can still destroy such a temporary twice when its condition captures
// objects with destructors (a shared_ptr): there, name the wait first
// (`const WaitUntil ready(...); co_await ready;`).
//
// Continues at once when the condition already holds; else checked once in each later frame pass.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;  // resume when this returns true
};
// Continues at once when the condition is already false; else checked once in each later frame pass.
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;  // keep waiting while this returns true
};

namespace detail {

// What a suspended routine waits for.
enum class WaitKind : uint8_t {
    None = 0,    // not waiting: being created, executing, or gone
    NextFrame,   // frame pass of a later frame
    Seconds,     // scaled engine time deadline, frame pass
    Realtime,    // real time deadline, frame pass
    Condition,   // WaitUntil / WaitWhile, frame pass
    AsyncOp,     // AsyncOperation::IsDone(), frame pass
    FixedStep,   // after the next physics step
    EndOfFrame,  // end-of-frame pass
    Routine,     // another routine's end
    Ready,       // the awaited routine ended; queued to resume right away
    Count,       // number of kinds
};

// The one awaiter behind every wait: it records the wait in the scheduler on suspension.
struct RoutineAwaiter {
    RoutineScheduler* scheduler = nullptr;             // scheduler running the awaiting routine
    uint32_t slot = 0;                                 // the awaiting routine's record
    WaitKind kind = WaitKind::None;                    // what is awaited
    double seconds = 0;                                // Seconds / Realtime: duration (seconds)
    const std::function<bool()>* condition = nullptr;  // Condition: lives in the co_await expression
    bool resumeWhen = true;                            // Condition: value of the condition that resumes
    AsyncOperationPtr operation;                       // AsyncOp: kept alive while awaited
    RoutineHandle target;                              // Routine: the awaited routine

    // Decides "continue without suspending" (condition holds, work done, routine ended).
    bool await_ready();
    // Records the wait; always suspends (a stopped routine suspends to be ended).
    bool await_suspend(std::coroutine_handle<> self) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace detail

// Return type of a routine body. Move-only; hand it to RoutineScheduler::Start.
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;  // set by Start
        uint32_t slot = 0;                      // the routine's record in that scheduler

        Routine get_return_object() noexcept {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // The body runs only when the scheduler starts it.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // The scheduler destroys the frame once the body is over.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Logs the exception as an error; the routine then ends.
        void unhandled_exception() noexcept;

        detail::RoutineAwaiter await_transform(WaitForNextFrame) { return Make(detail::WaitKind::NextFrame); }
        detail::RoutineAwaiter await_transform(WaitForFixedUpdate) {
            return Make(detail::WaitKind::FixedStep);
        }
        detail::RoutineAwaiter await_transform(WaitForEndOfFrame) {
            return Make(detail::WaitKind::EndOfFrame);
        }
        detail::RoutineAwaiter await_transform(WaitForSeconds w);
        detail::RoutineAwaiter await_transform(WaitForSecondsRealtime w);
        // By reference: the condition stays in the co_await expression while the routine waits.
        detail::RoutineAwaiter await_transform(const WaitUntil& w);
        detail::RoutineAwaiter await_transform(const WaitWhile& w);
        detail::RoutineAwaiter await_transform(RoutineHandle handle);
        detail::RoutineAwaiter await_transform(AsyncOperationPtr operation);

    private:
        detail::RoutineAwaiter Make(detail::WaitKind kind) const;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : mHandle(other.mHandle) { other.mHandle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // False for a default or moved-from Routine.
    bool IsValid() const { return static_cast<bool>(mHandle); }

private:
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<promise_type> handle) : mHandle(handle) {}
    std::coroutine_handle<promise_type> Release() {
        auto h = mHandle;
        mHandle = {};
        return h;
    }

    std::coroutine_handle<promise_type> mHandle;  // frame not yet started; null once handed over
};

}  // namespace engine
