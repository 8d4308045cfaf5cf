#pragma once
// ReachabilityPing: is the network there? A TCP connect to an address ("host:port", a numeric IPv4
// or bracketed IPv6 host; the platform settings name it, loopback by default) on a worker thread,
// bounded by a time-out. The result reaches the main thread through PlatformQueue; until then the
// ping reads as not done. A ping whose worker never reports (a stalled system call, a queue that
// was cleared) reads as timed out once its time-out and a grace second have passed on the
// machine's clock, so a caller waiting frame by frame always gets an answer.
#include <memory>
#include <string>

namespace engine {

enum class PingOutcome {
    Pending,     // not done yet
    Reached,     // the connect succeeded
    Refused,     // the host answered that nothing listens there
    TimedOut,    // no answer within the time-out
    BadAddress,  // the address does not parse
    Failed,      // any other network error
};

const char* PingOutcomeName(PingOutcome outcome);

class ReachabilityPing {
public:
    struct Shared;

    // Starts a ping to the address with a time-out in real seconds.
    static std::shared_ptr<ReachabilityPing> Start(const std::string& address, double timeoutSeconds);
    // Starts a ping to the settings' address with the settings' time-out.
    static std::shared_ptr<ReachabilityPing> Start();

    bool IsDone() const;
    // The round-trip time in milliseconds (at least 1) once reached; -1 otherwise.
    int Time() const;
    PingOutcome Outcome() const;
    const std::string& Address() const { return mAddress; }

    explicit ReachabilityPing(std::string address) : mAddress(std::move(address)) {}

private:
    void CheckDeadline() const;

    std::string mAddress;             // the target
    std::shared_ptr<Shared> mShared;  // the state the worker's result lands in
};

}  // namespace engine
