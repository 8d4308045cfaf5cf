/*
 * Connects the co_await expressions of a routine body to its RoutineScheduler. An await_transform
 * overload packs the wait into an awaiter stamped with the promise's scheduler and slot; the
 * awaiter asks the scheduler whether to go on at once and, if not, records the wait there on
 * suspension. The promise must therefore know its scheduler before the body first runs.
 */
#include "engine/core/Routine.hpp"

#include <exception>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/RoutineScheduler.hpp"

namespace engine {

bool RoutineHandle::IsRunning() const {
    // The handle carries a serial instead of a pointer, so a scheduler that can't be found simply
    // means "not running".
    const RoutineScheduler* scheduler = RoutineScheduler::FromSerial(mScheduler);
    return scheduler != nullptr && scheduler->IsRunning(*this);
}

void Routine::promise_type::unhandled_exception() noexcept {
    // The body is over once this returns; the scheduler ends the routine at its final suspension.
    try {
        // Rethrowing recovers the type of the exception in flight. The catch-all below matters
        // because an exception leaving this noexcept function would terminate the process.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine ended by an exception of unknown type");
    }
}

detail::RoutineAwaiter Routine::promise_type::Make(detail::WaitKind kind) const {
    detail::RoutineAwaiter awaiter;
    awaiter.scheduler = scheduler;
    awaiter.slot = slot;
    awaiter.kind = kind;
    return awaiter;
}

detail::RoutineAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    detail::RoutineAwaiter awaiter = Make(detail::WaitKind::Seconds);
    awaiter.seconds = w.seconds;
    return awaiter;
}

detail::RoutineAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    detail::RoutineAwaiter awaiter = Make(detail::WaitKind::Realtime);
    awaiter.seconds = w.seconds;
    return awaiter;
}

detail::RoutineAwaiter Routine::promise_type::await_transform(const WaitUntil& w) {
    detail::RoutineAwaiter awaiter = Make(detail::WaitKind::Condition);
    awaiter.condition = &w.condition;
    awaiter.resumeWhen = true;
    return awaiter;
}

detail::RoutineAwaiter Routine::promise_type::await_transform(const WaitWhile& w) {
    detail::RoutineAwaiter awaiter = Make(detail::WaitKind::Condition);
    awaiter.condition = &w.condition;
    // Shares the Condition kind with WaitUntil; false here makes the routine resume once the
    // callable returns false.
    awaiter.resumeWhen = false;
    return awaiter;
}

detail::RoutineAwaiter Routine::promise_type::await_transform(RoutineHandle handle) {
    detail::RoutineAwaiter awaiter = Make(detail::WaitKind::Routine);
    awaiter.target = handle;
    return awaiter;
}

detail::RoutineAwaiter Routine::promise_type::await_transform(AsyncOperationPtr operation) {
    detail::RoutineAwaiter awaiter = Make(detail::WaitKind::AsyncOp);
    awaiter.operation = std::move(operation);
    return awaiter;
}

bool detail::RoutineAwaiter::await_ready() {
    // A frame is only ever resumed by its scheduler, so `scheduler` is set here.
    return scheduler == nullptr || scheduler->ContinuesAtOnce(*this);
}

bool detail::RoutineAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    if (scheduler != nullptr) scheduler->SetWait(slot, *this);
    return true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // This object is the sole owner of its unstarted frame, so the old one must go before the
        // handle is overwritten.
        if (mHandle) mHandle.destroy();
        mHandle = other.mHandle;
        other.mHandle = {};
    }
    return *this;
}

Routine::~Routine() {
    // Release empties the handle, so a frame handed to the scheduler is not destroyed here.
    if (mHandle) mHandle.destroy();
}

}  // namespace engine
