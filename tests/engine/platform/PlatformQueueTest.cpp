// The answer queue: tasks run at a pump once due, never inside the post, earliest due first;
// a task posted while pumping waits; a delay left when the runtime goes carries over to the next.
#include "engine/platform/PlatformQueue.hpp"

#include <string>

#include "tests/engine/platform/PlatformTestSupport.hpp"

namespace {

using engine::PlatformQueue;

class PlatformQueueTest : public PlatformTest {};

TEST_F(PlatformQueueTest, TasksRunAtAPumpOnceDueInDueOrder) {
    std::string order;
    PlatformQueue::Post([&] { order += "b"; }, 0.5);
    PlatformQueue::Post([&] { order += "a"; });
    PlatformQueue::Post([&] {
        order += "c";
        PlatformQueue::Post([&] { order += "d"; });
    });
    EXPECT_EQ(order, "") << "ran inside the post";
    RunFrames(1);
    EXPECT_EQ(order, "ac");
    RunFrames(1);
    EXPECT_EQ(order, "acd") << "posted while pumping: the next pump";
    RunFrames(27);  // 29 frames: just under half a second
    EXPECT_EQ(order, "acd");
    RunFrames(2);
    EXPECT_EQ(order, "acdb");
    EXPECT_EQ(PlatformQueue::Pending(), 0u);
}

TEST_F(PlatformQueueTest, ADelayLeftWhenTheRuntimeGoesCarriesOver) {
    bool ran = false;
    {
        engine::Runtime first;
        for (int i = 0; i < 60; ++i)
            first.Frame(kFrame);  // a second in, so its real time is well above the next one's
        PlatformQueue::Post([&] { ran = true; }, 0.5);
        for (int i = 0; i < 15; ++i)
            first.Frame(kFrame);
    }
    engine::Runtime second;
    PlatformQueue::EnsurePumped();
    for (int i = 0; i < 13; ++i)
        second.Frame(kFrame);
    EXPECT_FALSE(ran) << "ran before its delay was up";
    for (int i = 0; i < 5 && !ran; ++i)
        second.Frame(kFrame);
    EXPECT_TRUE(ran) << "waited for the old runtime's real time";
}

}  // namespace
