/*
 * Tests whether an address accepts a TCP connection without blocking the caller. Start launches a
 * detached worker that runs Connect, and the worker hands its result to PlatformQueue, whose pump
 * writes it into Shared on the main thread. IsDone and Outcome read that state and also apply a
 * deadline of their own, so a ping ends even if the worker's answer never arrives. Shared has no
 * lock, so a ping must be read on the thread that pumps the queue.
 */
#include "engine/platform/ReachabilityPing.hpp"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/base/Log.hpp"
#include "engine/platform/PlatformQueue.hpp"
#include "engine/platform/PlatformSettings.hpp"

namespace engine {

using SteadyTime = std::chrono::steady_clock::time_point;

// Main-thread state of one ping (the worker only posts a task that writes it).
struct ReachabilityPing::Shared {
    PingOutcome outcome = PingOutcome::Pending;  // result once done
    int timeMs = -1;                             // round trip once reached
    SteadyTime giveUpAt;                         // machine time past which the ping reads as timed out
};

namespace {

// With a time-out of 3 s the worker stops waiting after about 3 s and the caller gives up at 4 s,
// which leaves time for the result to pass through the queue.
constexpr double kGraceSeconds = 1.0;  // extra real time the worker gets before the caller gives up

struct WorkerResult {
    PingOutcome outcome = PingOutcome::Failed;
    int timeMs = -1;
};

// "host:port" or "[v6]:port" into host and port texts.
bool SplitAddress(const std::string& address, std::string& host, std::string& port) {
    size_t colon;
    if (!address.empty() && address.front() == '[') {
        const size_t close = address.find(']');
        if (close == std::string::npos || close + 1 >= address.size() || address[close + 1] != ':')
            return false;
        host = address.substr(1, close - 1);
        // For "[::1]:80" close is 4, the host is "::1", colon is 5 and the port is "80".
        colon = close + 1;
    } else {
        colon = address.rfind(':');
        if (colon == std::string::npos) return false;
        host = address.substr(0, colon);
    }
    port = address.substr(colon + 1);
    // At most five digits keeps stoi in range: 99999 still converts and is then turned down by the
    // range check.
    if (host.empty() || port.empty() || port.size() > 5) return false;
    for (char c : port)
        if (c < '0' || c > '9') return false;
    const int p = std::stoi(port);
    return p > 0 && p < 65536;
}

// Runs on the worker thread and blocks for up to the time-out. It touches no shared state and
// returns its result by value.
WorkerResult Connect(const std::string& address, double timeoutSeconds) {
    std::string host, port;
    if (!SplitAddress(address, host, port)) return {PingOutcome::BadAddress, -1};
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    // Numeric only, so no name lookup can stall the worker; a host name such as "localhost" ends
    // as BadAddress.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found)
        return {PingOutcome::BadAddress, -1};

    const auto start = std::chrono::steady_clock::now();
    WorkerResult result;
    const int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd >= 0) {
        int rc = ::connect(fd, found->ai_addr, found->ai_addrlen);
        int error = rc == 0 ? 0 : errno;
        // A non-blocking connect usually reports EINPROGRESS, and the socket turns writable once
        // the attempt has succeeded or failed.
        if (rc != 0 && error == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            const int waitMs = static_cast<int>(std::ceil(timeoutSeconds * 1000.0));
            do {
                rc = ::poll(&p, 1, waitMs);
            } while (rc < 0 && errno == EINTR);
            if (rc == 0) {
                error = ETIMEDOUT;
            } else {
                // Writable alone does not mean connected: SO_ERROR holds the real outcome, 0 for
                // success or a code such as ECONNREFUSED.
                socklen_t len = sizeof error;
                if (rc < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0) error = EIO;
            }
        }
        ::close(fd);
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        // Rounded up to at least 1 ms, so a 0.3 ms loopback answer reads as 1 and not 0. Errors
        // not named below keep the default, Failed.
        if (error == 0)
            result = {PingOutcome::Reached, static_cast<int>(std::max<int64_t>(1, ms.count()))};
        else if (error == ECONNREFUSED)
            result = {PingOutcome::Refused, -1};
        else if (error == ETIMEDOUT)
            result = {PingOutcome::TimedOut, -1};
    }
    ::freeaddrinfo(found);
    return result;
}

}  // namespace

const char* PingOutcomeName(PingOutcome outcome) {
    switch (outcome) {
        case PingOutcome::Pending:
            return "Pending";
        case PingOutcome::Reached:
            return "Reached";
        case PingOutcome::Refused:
            return "Refused";
        case PingOutcome::TimedOut:
            return "TimedOut";
        case PingOutcome::BadAddress:
            return "BadAddress";
        case PingOutcome::Failed:
            return "Failed";
    }
    return "?";
}

std::shared_ptr<ReachabilityPing> ReachabilityPing::Start(const std::string& address, double timeoutSeconds) {
    // Also catches NaN and infinity, which could not be turned into a deadline or a poll time.
    if (!std::isfinite(timeoutSeconds) || timeoutSeconds <= 0) {
        Log::Warning("ReachabilityPing: time-out of " + std::to_string(timeoutSeconds) +
                     " s refused; using 3 s");
        timeoutSeconds = 3.0;
    }
    auto ping = std::make_shared<ReachabilityPing>(address);
    auto shared = std::make_shared<Shared>();
    shared->giveUpAt =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(timeoutSeconds + kGraceSeconds));
    ping->mShared = shared;
    // Must come before the worker starts, since PostFromWorker only queues the task and does not
    // attach the pump.
    PlatformQueue::EnsurePumped();
    // The captures are copies, so Shared outlives a ping the caller has dropped and the late task
    // still has somewhere to write.
    std::thread([shared, address, timeoutSeconds] {
        const WorkerResult r = Connect(address, timeoutSeconds);
        PlatformQueue::PostFromWorker([shared, r] {
            if (shared->outcome != PingOutcome::Pending) return;  // already given up on
            shared->outcome = r.outcome;
            shared->timeMs = r.timeMs;
        });
    }).detach();
    return ping;
}

std::shared_ptr<ReachabilityPing> ReachabilityPing::Start() {
    const PlatformSettings& s = PlatformSettings::Current();
    return Start(s.pingAddress, s.pingTimeoutSeconds);
}

// Const, yet it may settle the ping, because the state sits behind a pointer. Once it has set
// TimedOut, a later worker result is ignored, so a finished outcome never changes. It uses machine
// time, so it works even when the queue is not pumped.
void ReachabilityPing::CheckDeadline() const {
    if (mShared->outcome == PingOutcome::Pending && std::chrono::steady_clock::now() >= mShared->giveUpAt) {
        mShared->outcome = PingOutcome::TimedOut;
        Log::Warning("ReachabilityPing: no answer from '" + mAddress + "'; counted as timed out");
    }
}

bool ReachabilityPing::IsDone() const {
    CheckDeadline();
    return mShared->outcome != PingOutcome::Pending;
}

int ReachabilityPing::Time() const {
    // No deadline check is needed, as pending and timed out both read as -1.
    return mShared->outcome == PingOutcome::Reached ? mShared->timeMs : -1;
}

PingOutcome ReachabilityPing::Outcome() const {
    CheckDeadline();
    return mShared->outcome;
}

}  // namespace engine
