// The reachability ping against loopback listeners of the test's own: reached, refused, a connect
// that stalls until the time-out, a bad address, the result only through the main-thread pump,
// and a ping whose result never arrives still ending as timed out.
#include "engine/platform/ReachabilityPing.hpp"

#include <chrono>
#include <thread>
#include <vector>

#include "engine/platform/PlatformQueue.hpp"
#include "tests/engine/platform/PlatformTestSupport.hpp"
#include "tests/engine/support/LoopbackPort.hpp"

namespace {

using engine::PingOutcome;
using engine::PlatformQueue;
using engine::ReachabilityPing;

class ReachabilityPingTest : public PlatformTest {
protected:
    // Pumps (as frames do) until the ping is done, for at most a few real seconds.
    void Wait(const std::shared_ptr<ReachabilityPing>& ping) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!ping->IsDone() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            RunFrames(1);
        }
    }
};

TEST_F(ReachabilityPingTest, OutcomesAgainstLoopback) {
    LoopbackPort open(16);
    LoopbackPort stalled(0);
    stalled.Fill();
    LoopbackPort closed(16);
    const std::string refusedAddress = closed.Address();
    closed.Close();

    struct Case {
        const char* name;
        std::string address;
        PingOutcome expect;
    };
    const Case cases[] = {
        {"a listener answers", open.Address(), PingOutcome::Reached},
        {"nothing listens", refusedAddress, PingOutcome::Refused},
        {"the connect stalls", stalled.Address(), PingOutcome::TimedOut},
        {"no port", "127.0.0.1", PingOutcome::BadAddress},
        {"a host name", "localhost:80", PingOutcome::BadAddress},
        {"port out of range", "127.0.0.1:70000", PingOutcome::BadAddress},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ping = ReachabilityPing::Start(c.address, 0.3);
        Wait(ping);
        ASSERT_TRUE(ping->IsDone());
        EXPECT_EQ(ping->Outcome(), c.expect) << engine::PingOutcomeName(ping->Outcome());
        if (c.expect == PingOutcome::Reached)
            EXPECT_GT(ping->Time(), 0);
        else
            EXPECT_EQ(ping->Time(), -1);
    }
}

TEST_F(ReachabilityPingTest, TheResultArrivesOnlyThroughThePump) {
    LoopbackPort open(16);
    auto ping = ReachabilityPing::Start(open.Address(), 1.0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (PlatformQueue::Pending() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(PlatformQueue::Pending(), 1u) << "the worker never reported";
    EXPECT_FALSE(ping->IsDone());
    RunFrames(1);
    EXPECT_TRUE(ping->IsDone());
    EXPECT_EQ(ping->Outcome(), PingOutcome::Reached);
}

TEST_F(ReachabilityPingTest, APingWhoseResultNeverArrivesTimesOut) {
    LoopbackPort stalled(0);
    stalled.Fill();
    auto ping = ReachabilityPing::Start(stalled.Address(), 0.1);
    // The worker's answer is thrown away unseen, as if it never came.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!ping->IsDone() && std::chrono::steady_clock::now() < until) {
        PlatformQueue::Clear();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(ping->IsDone());
    EXPECT_EQ(ping->Outcome(), PingOutcome::TimedOut);
}

TEST_F(ReachabilityPingTest, TheDefaultAddressIsLoopback) {
    EXPECT_EQ(engine::PlatformSettings::Current().pingAddress.rfind("127.0.0.1:", 0), 0u);
    LoopbackPort open(16);
    engine::PlatformSettings::Current().pingAddress = open.Address();
    auto ping = ReachabilityPing::Start();
    Wait(ping);
    EXPECT_EQ(ping->Outcome(), PingOutcome::Reached);
}

}  // namespace
