/*
 * Runs a RoutineScheduler by hand and checks in which pass waiting coroutines resume, in what
 * order, and when their frames are destroyed. RunFrame names the current pass in `pass` before it
 * calls the scheduler; routine bodies write that name and the frame number into `trace`, which the
 * tests compare with an expected list. The lambda coroutines reach their captures through the
 * closure object, so a closure and the locals it refers to must live until the routine's last
 * step. Values a routine needs for itself are passed as parameters, which are copied into its
 * frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/AsyncOperation.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/Time.hpp"
#include "tests/engine/support/EngineTest.hpp"

namespace engine {
namespace {

// Sets a flag when destroyed: shows when a routine's frame goes.
struct FrameGuard {
    // Points at a local of the test, which must outlive the frame holding the guard.
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

// Drives a scheduler the way the runtime's frame does: clocks, two physics steps, Update, the frame
// pass, the end-of-frame pass. Each frame adds 0.25 s of scaled time and 0.5 s of real time.
class RoutineTest : public EngineTest {
public:
    // Both steps are exact in binary, so sums of them are too: two scaled steps make exactly 0.5,
    // and a wait of 0.5 s is not missed by a rounding error.
    static constexpr double kScaledStep = 0.25;
    static constexpr double kRealStep = 0.5;
    static constexpr int kFixedSteps = 2;

    // The clock is global state. It is saved for TearDown and reset so that the first RunFrame is
    // frame 1.
    void SetUp() override {
        mSavedTime = Time::Mutable();
        Time::Mutable() = Time::State{};
    }
    // Clears the scheduler first, so the frames of routines still waiting are destroyed while the
    // test's own clock is in place.
    void TearDown() override {
        sched.Clear();
        Time::Mutable() = mSavedTime;
        EngineTest::TearDown();
    }

    // The clocks move before the first pass, so everything within one frame sees the same time.
    // `update` stands for game code between the physics steps and the frame pass; without it that
    // step is skipped.
    void RunFrame(const std::function<void()>& update = {}) {
        Time::State& t = Time::Mutable();
        ++t.frameCount;
        t.time += kScaledStep;
        t.realtime += kRealStep;
        for (int i = 0; i < kFixedSteps; ++i) {
            pass = "fixed" + std::to_string(i);
            sched.ResumeAfterFixedStep();
        }
        pass = "update";
        if (update) update();
        pass = "frame";
        sched.ResumeFrame();
        pass = "end";
        sched.ResumeEndOfFrame();
        // Anything noted between two frames is stamped "after", so it can't be mistaken for a
        // resume in the end pass.
        pass = "after";
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i)
            RunFrame();
    }
    // "<frame>:<pass>" of the moment.
    std::string Stamp() const { return std::to_string(Time::FrameCount()) + ":" + pass; }
    void Note(const std::string& what) { trace.push_back(what + " " + Stamp()); }

    RoutineScheduler sched;
    std::vector<std::string> trace;
    std::string pass = "setup";
    Time::State mSavedTime;
};

using Trace = std::vector<std::string>;

// One wait of a scripted routine.
enum class Wait {
    Next,        // WaitForNextFrame
    Fixed,       // WaitForFixedUpdate
    End,         // WaitForEndOfFrame
    Seconds0,    // WaitForSeconds{0}
    ScaledHalf,  // WaitForSeconds{0.5}: two frames of scaled time
    RealHalf,    // WaitForSecondsRealtime{0.5}: one frame of real time
    UntilTrue,   // WaitUntil on a condition that already holds
    WhileFalse,  // WaitWhile on a condition already false
};

// Waits in turn for each of `waits`, noting the stamp after each.
Routine RunWaits(RoutineTest* test, std::vector<Wait> waits) {
    // `waits` is taken by value, so it lives in the coroutine frame. A reference could dangle
    // after the first suspension, when the caller's full expression is over.
    for (Wait w : waits) {
        switch (w) {
            case Wait::Next:
                co_await WaitForNextFrame{};
                break;
            case Wait::Fixed:
                co_await WaitForFixedUpdate{};
                break;
            case Wait::End:
                co_await WaitForEndOfFrame{};
                break;
            case Wait::Seconds0:
                co_await WaitForSeconds{0};
                break;
            case Wait::ScaledHalf:
                co_await WaitForSeconds{0.5f};
                break;
            case Wait::RealHalf:
                co_await WaitForSecondsRealtime{0.5f};
                break;
            case Wait::UntilTrue:
                // Already true, so the body runs on in the same pass and the next stamp equals the
                // one before.
                co_await WaitUntil{[] { return true; }};
                break;
            case Wait::WhileFalse:
                co_await WaitWhile{[] { return false; }};
                break;
        }
        test->trace.push_back(test->Stamp());
    }
}

// Each row starts its routine in Update of frame 1 and lists where each wait resumed.
TEST_F(RoutineTest, EachWaitResumesInItsPassOfTheRightFrame) {
    using enum Wait;
    struct Case {
        const char* name;
        std::vector<Wait> waits;
        Trace stamps;
    };
    // Frame 1's Update is at 0.25 s scaled and 0.5 s real time. ScaledHalf is thus due at 0.75 s,
    // reached in frame 3, and RealHalf at 1.0 s, reached in frame 2. In the {Fixed, Next} row the
    // second wait begins in 2:fixed0 with frame 2's frame pass still ahead, yet it resumes in
    // 3:frame: the next frame is counted by frame number, not by the next pass to come.
    const std::vector<Case> cases = {
        {"next frame, twice", {Next, Next}, {"2:frame", "3:frame"}},
        {"end of frame begun in Update is this frame's", {End, End}, {"1:end", "2:end"}},
        {"fixed update resumes after the next physics step",
         {Fixed, Fixed, Fixed},
         {"2:fixed0", "2:fixed1", "3:fixed0"}},
        {"zero seconds still waits for a later frame", {Seconds0, Seconds0}, {"2:frame", "3:frame"}},
        {"seconds count scaled time", {ScaledHalf}, {"3:frame"}},
        {"real seconds count real time", {RealHalf}, {"2:frame"}},
        {"satisfied conditions do not suspend",
         {UntilTrue, WhileFalse, Next},
         {"1:update", "1:update", "2:frame"}},
        {"a later pass of the same frame", {Fixed, End, Next}, {"2:fixed0", "2:end", "3:frame"}},
        {"next frame begun in a physics step is the next frame's", {Fixed, Next}, {"2:fixed0", "3:frame"}},
        {"mixed",
         {End, Next, Fixed, UntilTrue, End, Seconds0},
         {"1:end", "2:frame", "3:fixed0", "3:fixed0", "3:end", "4:frame"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the row at frame 1 again; without the reset its stamps would go on from the row
        // before.
        Time::Mutable() = Time::State{};
        trace.clear();
        RoutineHandle h;
        RunFrame([&] { h = sched.Start(this, RunWaits(this, c.waits)); });
        // Five frames in all; the longest row ends in frame 4, so a routine still counted below is
        // a failure.
        RunFrames(4);
        EXPECT_EQ(trace, c.stamps);
        EXPECT_FALSE(h.IsRunning());
        EXPECT_EQ(sched.Count(), 0u);
    }
}

TEST_F(RoutineTest, StartRunsTheBodyAtOnceUpToItsFirstWait) {
    auto waits = [&]() -> Routine {
        Note("begin");
        co_await WaitForNextFrame{};
        Note("resumed");
    };
    auto neverWaits = [&]() -> Routine {
        Note("whole body");
        co_return;
    };
    RoutineHandle h;
    RoutineHandle done;
    RunFrame([&] {
        h = sched.Start(this, waits());
        // The entry is there before Start returns, so the body ran inside the call.
        EXPECT_EQ(trace, Trace{"begin 1:update"});
        EXPECT_TRUE(h.IsRunning());
        EXPECT_TRUE(static_cast<bool>(h));
        done = sched.Start(this, neverWaits());
        // The routine ended within Start. Its handle is not running but not none either, which
        // tells an ended routine from one that was never started.
        EXPECT_FALSE(done.IsRunning());
        EXPECT_FALSE(done.IsNone());
        EXPECT_EQ(sched.Count(), 1u);
        EXPECT_EQ(sched.CountFor(this), 1u);
    });
    RunFrame();
    EXPECT_EQ(trace, (Trace{"begin 1:update", "whole body 1:update", "resumed 2:frame"}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(sched.Count(), 0u);
    EXPECT_EQ(sched.CountFor(this), 0u);
}

// A Routine never handed to Start destroys its frame (and the parameters copied into it) unrun.
TEST_F(RoutineTest, UnstartedAndEmptyRoutines) {
    bool ran = false;
    auto body = [&](std::shared_ptr<int> token) -> Routine {
        ran = token != nullptr;
        co_return;
    };
    auto token = std::make_shared<int>(0);
    {
        // Calling a coroutine copies its parameters into the frame but does not run the body: the
        // count is 2 while `ran` stays false. Destroying the Routine frees the copy.
        Routine unstarted = body(token);
        EXPECT_EQ(token.use_count(), 2);
    }
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_FALSE(ran);

    LogCapture log;
    Routine moved = body(token);
    // The move leaves `moved` empty, so Start has nothing to run, logs a warning and returns a
    // none handle. `taker` owns the unstarted frame and destroys it at the end of the test.
    Routine taker = std::move(moved);
    EXPECT_TRUE(sched.Start(this, std::move(moved)).IsNone());
    EXPECT_TRUE(log.Contains("empty routine", LogLevel::Warning));
}

// Conditions are evaluated once at the wait and once in every frame pass after it, never elsewhere.
TEST_F(RoutineTest, ConditionsAreCheckedInEachFramePass) {
    struct Case {
        const char* name;
        bool useWhile;
    };
    for (const Case& c : {Case{"WaitUntil", false}, Case{"WaitWhile", true}}) {
        SCOPED_TRACE(c.name);
        trace.clear();
        Time::Mutable() = Time::State{};
        bool released = false;
        int calls = 0;
        auto body = [&]() -> Routine {
            // The two conditions are opposites, so both variants hold the routine until `released`
            // turns true and must give the same counts.
            if (c.useWhile) {
                co_await WaitWhile{[&] {
                    ++calls;
                    return !released;
                }};
            } else {
                co_await WaitUntil{[&] {
                    ++calls;
                    return released;
                }};
            }
            Note("released");
        };
        RunFrame([&] { sched.Start(this, body()); });
        EXPECT_EQ(calls, 2);  // at the wait, then frame 1's frame pass
        RunFrames(2);
        // Two from frame 1 and one in each of frames 2 and 3 make 4. A check in a physics or end
        // pass would push the number higher.
        EXPECT_EQ(calls, 4);
        // Set in frame 4's Update, before its frame pass, so that same pass sees it with the fifth
        // call.
        RunFrame([&] { released = true; });
        EXPECT_EQ(trace, Trace{"released 4:frame"});
        EXPECT_EQ(calls, 5);
    }
}

TEST_F(RoutineTest, AsyncOperationsAreAwaitedUntilDone) {
    auto done = std::make_shared<AsyncOperation>();
    done->MarkDone();
    auto pending = std::make_shared<AsyncOperation>();
    LogCapture log;
    auto body = [&]() -> Routine {
        co_await AsyncOperationPtr(done);
        Note("done op");
        // A null operation gives a warning and no suspension, so its note carries the same stamp
        // as the one before.
        co_await AsyncOperationPtr();
        Note("null op");
        co_await pending;
        Note("pending op");
    };
    RunFrame([&] { sched.Start(this, body()); });
    RunFrame();
    // Marked done in frame 3's Update and noticed by the frame pass that follows, hence 3:frame.
    RunFrame([&] { pending->MarkDone(); });
    EXPECT_EQ(trace, (Trace{"done op 1:update", "null op 1:update", "pending op 3:frame"}));
    EXPECT_TRUE(log.Contains("null AsyncOperation", LogLevel::Warning));

    // The waiting routine keeps the operation alive, and lets go of it when stopped.
    auto waitsForever = [](AsyncOperationPtr op) -> Routine { co_await op; };
    auto never = std::make_shared<AsyncOperation>();
    RoutineHandle h = sched.Start(this, waitsForever(never));
    // Checks for more than one owner, not for a number, since the wait may hold further copies
    // beside the parameter.
    EXPECT_GT(never.use_count(), 1);
    sched.Stop(h);
    EXPECT_EQ(never.use_count(), 1);
}

// A waiter continues right after the awaited routine ends, before the pass moves on to later
// routines; a routine already gone (or none) is no wait at all.
TEST_F(RoutineTest, AwaitingARoutineContinuesRightAfterItEnds) {
    auto inner = [&]() -> Routine {
        co_await WaitForNextFrame{};
        co_await WaitForNextFrame{};
        Note("inner ends");
    };
    RoutineHandle innerHandle;
    auto outer = [&](RoutineHandle target, std::string name) -> Routine {
        co_await target;
        Note(name);
    };
    // Waits exactly as long as `inner` but is started after the two waiters. Its place at the end
    // of the trace shows that the whole chain has run before the pass goes on.
    auto later = [&]() -> Routine {
        co_await WaitForNextFrame{};
        co_await WaitForNextFrame{};
        Note("later");
    };
    RunFrame([&] {
        innerHandle = sched.Start(this, inner());
        RoutineHandle middle = sched.Start(this, outer(innerHandle, "middle"));
        // Both waiters wake in 3:frame: the end of `inner` resumes `middle`, whose own end resumes
        // `outer`.
        sched.Start(this, outer(middle, "outer"));  // a chain: outer -> middle -> inner
        sched.Start(this, later());
        sched.Start(this, outer(RoutineHandle(), "none"));
        // The inner Start runs its routine to the end before it returns, so the awaited handle is
        // already over and the body goes straight on to its note.
        sched.Start(this, outer(sched.Start(this, []() -> Routine { co_return; }()), "already ended"));
    });
    RunFrames(2);
    EXPECT_EQ(trace, (Trace{"none 1:update", "already ended 1:update", "inner ends 3:frame", "middle 3:frame",
                            "outer 3:frame", "later 3:frame"}));
}

TEST_F(RoutineTest, AwaitingARoutineThatIsStoppedOrThrows) {
    auto forever = [&]() -> Routine {
        while (true)
            co_await WaitForNextFrame{};
    };
    auto throws = [&]() -> Routine {
        co_await WaitForEndOfFrame{};
        throw std::runtime_error("boom");
    };
    auto waiter = [&](RoutineHandle target, std::string name) -> Routine {
        co_await target;
        Note(name);
        // Woken inside a pass, it still cannot be resumed again by that pass.
        co_await WaitForEndOfFrame{};
        Note(name + ", then end of frame");
    };
    LogCapture log;
    RoutineHandle stopped;
    RunFrame([&] {
        stopped = sched.Start(this, forever());
        sched.Start(this, waiter(stopped, "after stop"));
        sched.Start(this, waiter(sched.Start(this, throws()), "after throw"));
    });
    RunFrame([&] {
        // Wakes the waiter inside the call, which is why "after stop" comes before "Stop returned"
        // in the trace.
        sched.Stop(stopped);
        Note("Stop returned");
    });
    // "after throw" wakes in 1:end, and its next end-of-frame wait begins within that pass, so it
    // resumes in 2:end. The other waiter begins its wait in frame 2's Update and reaches the same
    // pass; it goes first because it was started first.
    EXPECT_EQ(trace, (Trace{"after throw 1:end", "after stop 2:update", "Stop returned 2:update",
                            "after stop, then end of frame 2:end", "after throw, then end of frame 2:end"}));
    EXPECT_EQ(sched.Count(), 0u);
    // The exception does not reach the waiter, which continues as after a normal end; the log is
    // where it shows up.
    EXPECT_TRUE(log.Contains("boom", LogLevel::Error));
}

TEST_F(RoutineTest, StopDestroysASuspendedRoutineAtOnce) {
    bool destroyed = false;
    auto body = [&]() -> Routine {
        FrameGuard guard{&destroyed};
        // 100 s are 400 frames at 0.25 s, so the wait cannot end by itself here.
        co_await WaitForSeconds{100};
        Note("never");
    };
    RoutineHandle h;
    RunFrame([&] { h = sched.Start(this, body()); });
    EXPECT_FALSE(destroyed);
    sched.Stop(h);
    // No pass and no routine is executing, so the frame is gone before Stop returns.
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(sched.Count(), 0u);
    sched.Stop(h);  // stale: no-op
    sched.Stop(RoutineHandle());
    RunFrames(2);
    EXPECT_TRUE(trace.empty());
}

// The record of an ended routine is reused; its old handle must neither see nor stop the new one.
TEST_F(RoutineTest, OldHandlesDoNotReachARoutineInTheSameSlot) {
    auto body = [&](std::string name) -> Routine {
        co_await WaitForNextFrame{};
        Note(name);
    };
    RoutineHandle first;
    RoutineHandle second;
    RunFrame([&] {
        first = sched.Start(this, body("first"));
        sched.Stop(first);
        // Start reuses the record that the stop above has freed. `first` and `second` may thus
        // name the same slot, and the handle needs more than the slot to tell them apart.
        second = sched.Start(this, body("second"));
        EXPECT_FALSE(first == second);
        // Stops through the stale handle while the record belongs to `second`; the checks below
        // show that `second` goes on.
        sched.Stop(first);
    });
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    RunFrame();
    EXPECT_EQ(trace, Trace{"second 2:frame"});
}

// A routine stopped while it executes finishes its step and ends at its next wait; its frame lives
// until then.
TEST_F(RoutineTest, AStopFromInsideTheRunningRoutineEndsItAtItsNextWait) {
    struct Case {
        const char* name;
        bool stopAllOfOwner;
    };
    for (const Case& c : {Case{"Stop(self)", false}, Case{"StopAll(owner)", true}}) {
        SCOPED_TRACE(c.name);
        trace.clear();
        Time::Mutable() = Time::State{};
        // The scheduler gets its address as the owner key; the value plays no part.
        int owner = 0;
        bool destroyed = false;
        RoutineHandle self;
        auto body = [&]() -> Routine {
            FrameGuard guard{&destroyed};
            co_await WaitForNextFrame{};
            if (c.stopAllOfOwner) {
                sched.StopAll(&owner);
            } else {
                sched.Stop(self);
            }
            // The stop counts at once for handles and owner counts, although the body is still
            // executing and its frame still exists.
            EXPECT_FALSE(self.IsRunning());
            EXPECT_EQ(sched.CountFor(&owner), 0u);
            Note(destroyed ? "destroyed early" : "step finishes");
            co_await WaitUntil{[] { return true; }};  // would not suspend, but a stopped routine does
            Note("never");
        };
        // `self` is assigned when Start returns. The body reads it after its first wait, so it is
        // set by then.
        RunFrame([&] { self = sched.Start(&owner, body()); });
        RunFrame();
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(trace, Trace{"step finishes 2:frame"});
        EXPECT_EQ(sched.Count(), 0u);
    }
}

// A condition is code of its routine: a stop from inside it is deferred until it returns, so the
// frame holding the condition is not destroyed under it.
TEST_F(RoutineTest, AConditionMayStopItsOwnRoutine) {
    RoutineHandle self;
    bool destroyed = false;
    int calls = 0;
    auto body = [&]() -> Routine {
        FrameGuard guard{&destroyed};
        co_await WaitUntil{[&] {
            // The first call happens inside Start, before `self` is assigned, so it must not stop
            // anything yet. The second comes in frame 1's frame pass, when the handle is valid.
            if (++calls == 1) return false;
            sched.Stop(self);
            // False at this moment because the frame still lives; the flag turns true once the
            // condition has returned.
            return destroyed;  // reads the frame's state after the stop
        }};
        Note("never");
    };
    RunFrame([&] { self = sched.Start(this, body()); });
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(self.IsRunning());
    RunFrame();
    EXPECT_TRUE(trace.empty());
}

// From inside a routine: stop one due later in this pass, one already resumed, and all routines of an
// owner whose frames stop and start routines as they are destroyed.
TEST_F(RoutineTest, StoppingOtherRoutinesFromInsideARoutineIsSafe) {
    int ownerA = 0;
    int ownerB = 0;
    auto ticker = [&](std::string name) -> Routine {
        while (true) {
            co_await WaitForNextFrame{};
            Note(name);
        }
    };
    RoutineHandle early;
    RoutineHandle late;
    RoutineHandle bystander;
    bool lateDestroyed = false;
    // Calls back into the scheduler while StopAll is still destroying frames, so the scheduler
    // must allow nested stops then.
    struct StopOnDestroy {
        RoutineScheduler* sched;
        RoutineHandle* target;
        ~StopOnDestroy() { sched->Stop(*target); }
    };
    // Of the three routines made from this, one also starts a ticker as its frame goes. Locals are
    // destroyed in reverse order, so `starter` acts before `stopper`.
    auto ownedByB = [&](bool startsOnDestroy) -> Routine {
        StopOnDestroy stopper{&sched, &bystander};
        struct StartOnDestroy {
            RoutineTest* test;
            bool enabled;
            std::function<Routine()> make;
            ~StartOnDestroy() {
                // Started without an owner, so the ticker does not belong to ownerB and the count
                // of zero checked after StopAll still holds.
                if (enabled) test->sched.Start(nullptr, make());
            }
        } starter{this, startsOnDestroy, [&] { return ticker("started by a destructor"); }};
        while (true)
            co_await WaitForNextFrame{};
    };
    auto stopper = [&]() -> Routine {
        co_await WaitForNextFrame{};
        Note("stopper");
        // Order in the pass follows the order of the starts below: `early` has resumed in frame 2
        // and left its note, `late` is still due and must not run. `bystander` is due too and is
        // stopped by the destructors that StopAll sets off.
        sched.Stop(early);
        sched.Stop(late);
        sched.StopAll(&ownerB);
        EXPECT_EQ(sched.CountFor(&ownerB), 0u);
    };
    auto guardedLate = [&]() -> Routine {
        FrameGuard guard{&lateDestroyed};
        while (true) {
            co_await WaitForNextFrame{};
            Note("late");
        }
    };
    RunFrame([&] {
        early = sched.Start(&ownerA, ticker("early"));
        sched.Start(&ownerB, ownedByB(false));
        sched.Start(&ownerA, stopper());
        sched.Start(&ownerB, ownedByB(true));
        late = sched.Start(&ownerA, guardedLate());
        sched.Start(&ownerB, ownedByB(false));
        bystander = sched.Start(&ownerA, ticker("bystander"));
    });
    RunFrames(2);
    EXPECT_TRUE(lateDestroyed);
    // The ticker is born in frame 2's frame pass, so its first wait ends in frame 3. It is also
    // the one routine still counted below.
    EXPECT_EQ(trace, (Trace{"early 2:frame", "stopper 2:frame", "started by a destructor 3:frame"}));
    EXPECT_EQ(sched.Count(), 1u);
}

TEST_F(RoutineTest, RoutinesStartedDuringAPassWaitForALaterPass) {
    // True from its second call on: a routine started in a frame pass would resume in that same pass
    // if the pass visited it.
    int calls = 0;
    auto second = [&]() -> Routine {
        co_await WaitUntil{[&] { return ++calls > 1; }};
        Note("started in frame pass");
    };
    auto fixedChild = [&]() -> Routine {
        co_await WaitForFixedUpdate{};
        Note("started in fixed pass");
    };
    auto endChild = [&]() -> Routine {
        co_await WaitForEndOfFrame{};
        Note("started in end pass");
    };
    // Frame 2, fixed0 starts fixedChild, which resumes in fixed1 and not in the pass that started
    // it. The parent's next wait ends in 3:frame, where `second` makes its first check and gets
    // false, so it is released in 4:frame. In 3:end the parent starts endChild, which resumes in
    // 4:end.
    auto parent = [&]() -> Routine {
        co_await WaitForFixedUpdate{};
        sched.Start(this, fixedChild());
        co_await WaitForNextFrame{};
        sched.Start(this, second());
        co_await WaitForEndOfFrame{};
        sched.Start(this, endChild());
    };
    RunFrame([&] { sched.Start(this, parent()); });
    RunFrames(3);
    EXPECT_EQ(trace, (Trace{"started in fixed pass 2:fixed1", "started in frame pass 4:frame",
                            "started in end pass 4:end"}));
}

TEST_F(RoutineTest, PassesResumeRoutinesInStartOrder) {
    auto viaEnd = [&](std::string name) -> Routine {
        co_await WaitForEndOfFrame{};
        co_await WaitForNextFrame{};
        Note(name);
    };
    auto direct = [&](std::string name) -> Routine {
        co_await WaitForNextFrame{};
        Note(name);
    };
    RoutineHandle b;
    RunFrame([&] {
        sched.Start(this, viaEnd("A"));  // started first, but enters its frame wait last
        b = sched.Start(this, direct("B"));
        sched.Start(this, direct("C"));
        sched.Stop(b);
        sched.Start(this, direct("D"));  // reuses B's record; still started after C
    });
    RunFrame();
    // Sorting by entry into the wait would put A last, and sorting by record would put D before C.
    EXPECT_EQ(trace, (Trace{"A 2:frame", "C 2:frame", "D 2:frame"}));
}

TEST_F(RoutineTest, ExceptionsAreLoggedAndEndTheRoutine) {
    LogCapture log;
    auto throwsAtOnce = [&]() -> Routine {
        throw std::runtime_error("at start");
        // Not reached, but needed: without a co_ keyword the lambda would be a plain function and
        // would throw in the test's own call, before Start got a Routine.
        co_return;
    };
    auto throwsLater = [&]() -> Routine {
        co_await WaitForNextFrame{};
        // Not derived from std::exception, so there is no message to log and the entry says
        // "unknown type" instead.
        throw 42;
    };
    int calls = 0;
    auto conditionThrows = [&]() -> Routine {
        co_await WaitUntil{[&]() -> bool {
            // The call at the wait returns false and suspends the routine. The second call, in
            // frame 1's frame pass, throws, so this routine is over by the checks after the first
            // frame.
            if (++calls > 1) throw std::runtime_error("in condition");
            return false;
        }};
        Note("never");
    };
    RoutineHandle atOnce;
    RoutineHandle later;
    RoutineHandle condition;
    RunFrame([&] {
        atOnce = sched.Start(this, throwsAtOnce());
        later = sched.Start(this, throwsLater());
        condition = sched.Start(this, conditionThrows());
    });
    EXPECT_FALSE(atOnce.IsRunning());
    EXPECT_TRUE(later.IsRunning());
    EXPECT_FALSE(condition.IsRunning());
    RunFrame();
    EXPECT_FALSE(later.IsRunning());
    EXPECT_EQ(sched.Count(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains("at start", LogLevel::Error));
    EXPECT_TRUE(log.Contains("unknown type", LogLevel::Error));
    EXPECT_TRUE(log.Contains("in condition", LogLevel::Error));
    EXPECT_TRUE(trace.empty());
}

TEST_F(RoutineTest, HandlesStayValidValues) {
    RoutineHandle none;
    EXPECT_TRUE(none.IsNone());
    EXPECT_FALSE(none.IsRunning());
    EXPECT_FALSE(static_cast<bool>(none));

    // Captures nothing, so its frames depend on no local of the test.
    auto forever = []() -> Routine {
        while (true)
            co_await WaitForNextFrame{};
    };
    RoutineHandle fromGone;
    RoutineHandle fromOther;
    {
        // Destroyed at the end of the block with `fromGone` and `fromOther` still waiting. The
        // handles outlive it and must answer without touching the dead scheduler.
        RoutineScheduler other;
        fromGone = other.Start(this, forever());
        fromOther = other.Start(this, forever());
        sched.Stop(fromOther);  // not this scheduler's: no effect
        EXPECT_TRUE(fromOther.IsRunning());
        // Asked through the wrong scheduler the answer is no, although the handle itself says that
        // the routine runs.
        EXPECT_FALSE(sched.IsRunning(fromOther));
    }
    EXPECT_FALSE(fromGone.IsRunning());
    EXPECT_FALSE(fromGone.IsNone());
}

TEST_F(RoutineTest, StopAllAndClearEndEveryRoutineOfTheirScope) {
    int ownerA = 0;
    int ownerB = 0;
    int destroyed = 0;
    // Counts destroyed frames, one for each routine started here, so a leaked frame or a double
    // destruction would change the totals.
    struct Counter {
        int* n;
        ~Counter() { ++*n; }
    };
    auto body = [&]() -> Routine {
        Counter counter{&destroyed};
        while (true)
            co_await WaitForEndOfFrame{};
    };
    RunFrame([&] {
        for (int i = 0; i < 3; ++i)
            sched.Start(&ownerA, body());
        for (int i = 0; i < 2; ++i)
            sched.Start(&ownerB, body());
    });
    EXPECT_EQ(sched.CountFor(&ownerA), 3u);
    EXPECT_EQ(sched.CountFor(&ownerB), 2u);
    sched.StopAll(&ownerA);
    // The three frames are gone when StopAll returns, without waiting for a pass; Clear then
    // brings the count from 3 to 5.
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(sched.CountFor(&ownerA), 0u);
    EXPECT_EQ(sched.Count(), 2u);
    sched.Clear();
    EXPECT_EQ(destroyed, 5);
    EXPECT_EQ(sched.Count(), 0u);
    RunFrame();  // nothing left to resume
}

TEST_F(RoutineTest, CurrentSchedulerIsSetByTheRuntime) {
    RoutineScheduler* saved = RoutineScheduler::Current();
    {
        RoutineScheduler local;
        RoutineScheduler::SetCurrent(&local);
        EXPECT_EQ(RoutineScheduler::Current(), &local);
    }
    EXPECT_EQ(RoutineScheduler::Current(), nullptr);  // a destroyed scheduler is not left current
    // Puts back what was current before, so later tests do not see a change made here.
    RoutineScheduler::SetCurrent(saved);
}

// Thousands of waiting routines of mixed kinds, ended in waves: every one resumes exactly as often
// as it waits, in start order within each pass.
TEST_F(RoutineTest, ManyWaitingRoutines) {
    constexpr int kCount = 3000;
    // Indexes with remainder 0 or 3 resume in the frame pass: 1500 of the 3000.
    constexpr size_t kHalf = kCount / 2;
    std::vector<int> resumes(kCount, 0);
    std::vector<int> order;
    auto body = [&](int index) -> Routine {
        for (int i = 0; i < 3; ++i) {
            switch (index % 4) {
                case 0:
                    co_await WaitForNextFrame{};
                    break;
                case 1:
                    co_await WaitForFixedUpdate{};
                    break;
                case 2:
                    co_await WaitForEndOfFrame{};
                    break;
                default:
                    // Equal to one scaled step, so it falls due in the next frame and keeps pace
                    // with the next-frame routines.
                    co_await WaitForSeconds{0.25f};
                    break;
            }
            ++resumes[index];
            // Fixed and end-of-frame resumes are left out, so that `order` holds the frame pass
            // alone.
            if (pass == "frame") order.push_back(index);
        }
    };
    RunFrame([&] {
        for (int i = 0; i < kCount; ++i)
            sched.Start(this, body(i));
    });
    EXPECT_EQ(sched.Count(), static_cast<size_t>(kCount));
    // More than enough: the frame-pass kinds finish in frame 4, the others in frame 3.
    RunFrames(5);
    EXPECT_EQ(sched.Count(), 0u);
    EXPECT_EQ(resumes, std::vector<int>(kCount, 3));
    // Frame-pass resumes: frames 2, 3, 4 each resume every even-and-3 routine once, in index order.
    ASSERT_EQ(order.size(), kHalf * 3);
    for (size_t wave = 0; wave < 3; ++wave) {
        // Compares neighbours within one wave, so it starts at 1. The step between waves is not
        // compared, since the index falls there from 2999 back to 0.
        for (size_t i = 1; i < kHalf; ++i) {
            ASSERT_LT(order[wave * kHalf + i - 1], order[wave * kHalf + i]);
        }
    }
}

}  // namespace
}  // namespace engine
