// A subsystem's frame hook lives on one runtime at a time: it runs on that runtime's frames, moves
// to another runtime on request (no clean-up for the move), and reports once when its runtime goes.
#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/core/RuntimeHook.hpp"
#include "tests/engine/support/EngineTest.hpp"

namespace {

int gRuns = 0;  // calls of the hook's step
int gGone = 0;  // calls of its clean-up

class RuntimeHookTest : public EngineTest {
protected:
    void SetUp() override { gRuns = gGone = 0; }
    engine::RuntimeHook hook{engine::Runtime::Hook::FrameEnd, [] { ++gRuns; }, [] { ++gGone; }};
};

TEST_F(RuntimeHookTest, RunsOnOneRuntimeMovesOnRequestAndReportsItsRuntimeGoing) {
    engine::Runtime outer;
    hook.EnsureOnCurrent();
    hook.EnsureOnCurrent();  // already there: still one hook
    EXPECT_EQ(hook.InstalledOn(), &outer);
    outer.Frame(0.1f);
    EXPECT_EQ(gRuns, 1);
    {
        engine::Runtime inner;
        hook.EnsureOnCurrent();
        EXPECT_EQ(hook.InstalledOn(), &inner);
        outer.Frame(0.1f);
        EXPECT_EQ(gRuns, 1) << "removed from the runtime it left";
        inner.Frame(0.1f);
        EXPECT_EQ(gRuns, 2);
        EXPECT_EQ(gGone, 0) << "a move is no runtime going";
    }
    EXPECT_EQ(gGone, 1);
    EXPECT_EQ(hook.InstalledOn(), nullptr);
    hook.Install(outer);
    outer.Frame(0.1f);
    EXPECT_EQ(gRuns, 3);
}

TEST_F(RuntimeHookTest, AHookThatGoesBeforeItsRuntimeTakesItsFunctionOff) {
    engine::Runtime rt;
    {
        engine::RuntimeHook shortLived{engine::Runtime::Hook::FrameEnd, [] { ++gRuns; }, [] { ++gGone; }};
        shortLived.Install(rt);
    }
    rt.Frame(0.1f);
    EXPECT_EQ(gRuns, 0);
    EXPECT_EQ(gGone, 0);
}

}  // namespace
