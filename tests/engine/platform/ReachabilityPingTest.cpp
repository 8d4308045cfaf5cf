// The reachability ping against loopback listeners of the test's own: reached, refused, a connect
// that stalls until the time-out, a bad address, the result only through the main-thread pump,
// and a ping whose result never arrives still ending as timed out.
#include "engine/platform/ReachabilityPing.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/platform/PlatformQueue.hpp"
#include "tests/engine/platform/PlatformTestSupport.hpp"

namespace {

using engine::PingOutcome;
using engine::PlatformQueue;
using engine::ReachabilityPing;

// A loopback listener on a free port that never accepts.
class Listener {
public:
    explicit Listener(int backlog) {
        mFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(mFd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(mFd, backlog);
        socklen_t len = sizeof a;
        ::getsockname(mFd, reinterpret_cast<sockaddr*>(&a), &len);
        mPort = ntohs(a.sin_port);
    }
    ~Listener() {
        Close();
        for (int fd : mFillers)
            ::close(fd);
    }
    void Close() {
        if (mFd >= 0) ::close(mFd);
        mFd = -1;
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(mPort); }
    // Fills the accept queue (backlog 0 holds one connection), so the next connect stalls.
    void Fill() {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(mPort);
        ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, 1000);
        mFillers.push_back(fd);
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    int mFd = -1;
    int mPort = 0;
    std::vector<int> mFillers;
};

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
    Listener open(16);
    Listener stalled(0);
    stalled.Fill();
    Listener closed(16);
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
    Listener open(16);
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
    Listener stalled(0);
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
    Listener open(16);
    engine::PlatformSettings::Current().pingAddress = open.Address();
    auto ping = ReachabilityPing::Start();
    Wait(ping);
    EXPECT_EQ(ping->Outcome(), PingOutcome::Reached);
}

}  // namespace
