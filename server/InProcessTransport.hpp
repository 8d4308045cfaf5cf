#pragma once
// InProcessTransport: the backend transport the game uses by default. Requests go straight to a
// BackendServer in this process (no server to start); each answer is held back and delivered by
// Poll, on the main thread, once a scripted delay has passed (a number of Polls, that is frames,
// and seconds of a clock). Tests inject faults: an error flag, a missing or null script-data key,
// no answer at all, an answer that comes later than those sent after it, and a service that is
// unavailable until a time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/BackendSdk.hpp"
#include "server/BackendServer.hpp"

namespace server {

// A fault that the next matching requests meet.
struct InProcessFault {
    enum class Kind {
        ErrorFlag,   // the answer reports errors; the server never sees the request
        MissingKey,  // the answer's script data lacks `key`
        NullKey,     // the answer's script data holds null under `key`
        NoAnswer,    // the server handles the request but its answer never comes
        Late,        // the answer comes `frames` Polls later than it would (answers out of order)
    };
    Kind kind = Kind::ErrorFlag;  // what goes wrong
    std::string match;            // event key, analytics key or request kind it applies to; empty: any
    std::string key;              // script-data key (MissingKey, NullKey)
    int frames = 0;               // extra Polls before the answer (Late)
    int count = 1;                // requests it applies to; negative: every matching request

    static InProcessFault ErrorFlag(std::string match, int count = 1) {
        return {Kind::ErrorFlag, std::move(match), {}, 0, count};
    }
    static InProcessFault MissingKey(std::string match, std::string key, int count = 1) {
        return {Kind::MissingKey, std::move(match), std::move(key), 0, count};
    }
    static InProcessFault NullKey(std::string match, std::string key, int count = 1) {
        return {Kind::NullKey, std::move(match), std::move(key), 0, count};
    }
    static InProcessFault NoAnswer(std::string match, int count = 1) {
        return {Kind::NoAnswer, std::move(match), {}, 0, count};
    }
    static InProcessFault Late(std::string match, int frames, int count = 1) {
        return {Kind::Late, std::move(match), {}, frames, count};
    }
};

class InProcessTransport : public engine::BackendTransport {
public:
    explicit InProcessTransport(std::shared_ptr<BackendServer> server);

    void Send(const engine::BackendRequest& request, engine::BackendCallback onAnswer) override;
    void Poll() override;
    bool Available() const override;
    void SetSessionToken(const std::string& token) override { mSessionToken = token; }
    std::vector<engine::Json> TakeMessages() override;

    // An answer is due once this many Polls have run after its request (default 1: the next
    // Poll) and once the clock has moved on this many seconds (default 0).
    void SetDelayFrames(int frames) { mDelayFrames = frames < 0 ? 0 : frames; }
    void SetDelaySeconds(double seconds) { mDelaySeconds = seconds > 0 ? seconds : 0; }
    // The clock, in seconds (default: the engine's real time since start-up).
    void SetClock(std::function<double()> clock) { mClock = std::move(clock); }
    void AddFault(InProcessFault fault) { mFaults.push_back(std::move(fault)); }
    // Until the clock reaches this time the service is unreachable: Available is false and every
    // request fails (the server never sees it).
    void SetUnavailableUntil(double seconds) { mUnavailableUntil = seconds; }
    // A message the service pushes; it reaches the SDK's message listeners at the next Poll.
    void PushMessage(engine::Json message) { mMessages.push_back(std::move(message)); }

    // Answers sent and not yet delivered (the ones never to come excluded).
    size_t PendingAnswers() const { return mPending.size(); }
    BackendServer& Server() { return *mServer; }

private:
    struct Pending {
        int64_t dueFrame = 0;              // first Poll count at which it may be delivered
        double dueTime = 0;                // first clock time at which it may be delivered
        uint64_t sequence = 0;             // send order
        engine::BackendCallback onAnswer;  // where it goes
        engine::BackendResponse answer;    // what it says
    };
    double Now() const;
    // Takes the first matching fault with uses left, or null.
    const InProcessFault* TakeFault(const std::string& match);

    std::shared_ptr<BackendServer> mServer;  // the server logic
    std::string mSessionToken;               // carried with every request
    int mDelayFrames = 1;                    // Polls before an answer
    double mDelaySeconds = 0;                // clock seconds before an answer
    std::function<double()> mClock;          // seconds; empty: engine real time
    double mUnavailableUntil = 0;            // clock time until which the service is down
    int64_t mFrame = 0;                      // Polls run so far
    uint64_t mNextSequence = 0;              // sequence of the next request
    std::vector<InProcessFault> mFaults;     // faults still to meet
    std::vector<Pending> mPending;           // answers on their way, in send order
    std::vector<engine::Json> mMessages;     // pushed messages not yet taken
};

// Opens a server on the database file (":memory:" for none), stores the shipped catalogues of
// the folder (when not empty) under the app's version key, and makes an in-process transport on
// it the SDK's transport. Returns the server (null when the store cannot be opened: the SDK
// keeps no transport and every request fails).
std::shared_ptr<BackendServer> InstallInProcessBackend(const std::string& databasePath,
                                                       const std::string& catalogueFolder);

}  // namespace server
