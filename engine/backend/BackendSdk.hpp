#pragma once
// The game backend's SDK as the game sees it: requests of a kind with a JSON data object, answers
// with an error flag and a script-data object, delivered on the main thread by Poll (which the
// runtime calls once per frame through its input hook, so answers are there before Update).
//
// The SDK owns the session: device authentication sends the device's own id (a random id kept in
// the files directory, created on first use) and its answer carries a session token that the SDK
// keeps and hands to the transport, which sends it with every later request. The server takes a
// player's identity from that session only.
//
// With no transport every request fails (its answer, with errors, arrives at the next Poll).
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/Json.hpp"

namespace engine {

// One request: its kind ("LogEventRequest", "DeviceAuthenticationRequest",
// "LeaderboardDataRequest", "AnalyticsRequest") and its data object (for log events "eventKey"
// plus the attributes as further keys; strings as JSON strings, numbers as JSON numbers).
struct BackendRequest {
    std::string kind;  // request kind
    Json data;         // the request's data object
};

// One answer. hasErrors covers service errors and connection failures alike; scriptData is the
// answer's script-data object (null when none); userId is set by device authentication; text is
// the whole answer as JSON text (for the log).
struct BackendResponse {
    bool hasErrors = false;  // the service reported errors or the request never got an answer
    Json errors;             // the errors object (null when none)
    Json scriptData;         // the answer's script data (null when none)
    std::string userId;      // the player's backend user id (device authentication only)
    std::string text;        // the whole answer as JSON text
};

using BackendCallback = std::function<void(const BackendResponse&)>;

// Where requests go: the in-process server, an HTTP server, or a test's script.
class BackendTransport {
public:
    virtual ~BackendTransport() = default;
    // Queues the request; the answer is delivered later through Poll, on the main thread.
    virtual void Send(const BackendRequest& request, BackendCallback onAnswer) = 0;
    // Delivers every answer that is due (called once per frame on the main thread).
    virtual void Poll() = 0;
    virtual bool Available() const = 0;
    // The session token to send with every later request (empty: none). Set by the SDK when a
    // device authentication succeeds; a transport without sessions ignores it.
    virtual void SetSessionToken(const std::string& token) { (void)token; }
    // Messages the service pushed since the last call, oldest first (none by default).
    virtual std::vector<Json> TakeMessages() { return {}; }
};

// The SDK as the game sees it: one process-wide instance.
class BackendSdk {
public:
    static BackendSdk& Instance();

    // Replaces the transport (none: every request fails). Answers still pending on the old one
    // are dropped; the session is forgotten.
    void SetTransport(std::unique_ptr<BackendTransport> transport);
    // Sends a request; onAnswer (may be empty) is called once, later, on the main thread. A
    // device authentication gets the device's own id as "deviceId" when its data has none.
    void Send(const BackendRequest& request, BackendCallback onAnswer);
    // The transport is there and reports the service reachable.
    bool Available() const;

    // Availability notice (true/false when it changes, seen at Poll); message hook (every pushed
    // message). Listeners are called in the order they were added; ids are never reused.
    int AddAvailabilityListener(std::function<void(bool)> listener);
    void RemoveAvailabilityListener(int id);
    int AddMessageListener(std::function<void(const Json&)> listener);
    void RemoveMessageListener(int id);

    // Analytics: an event key with named numbers, strings and booleans, as one request of kind
    // "AnalyticsRequest" whose data holds "key" and, when any attribute is given, "data" (the
    // attributes in the order numbers, strings, booleans; numbers that are whole go as JSON whole
    // numbers, others as reals).
    void SendAnalytics(std::string eventKey, std::vector<std::pair<std::string, double>> numbers,
                       std::vector<std::pair<std::string, std::string>> strings,
                       std::vector<std::pair<std::string, bool>> bools, BackendCallback onAnswer);

    // Delivers due answers, pushed messages and availability changes (the runtime calls this once
    // per frame; tests may call it directly).
    void Poll();

    // The device's own id (read from the files directory, created there on first use).
    std::string DeviceId();
    // The session token of the last successful device authentication (empty before).
    const std::string& SessionToken() const { return mSessionToken; }

    // Drops the transport, the session, the listeners and the cached device id.
    static void ResetForTests();

    // Name of the device id file in the files directory.
    static constexpr const char* DEVICE_ID_FILE = "backend_device.id";

private:
    BackendSdk() = default;
    void QueueFailure(BackendCallback onAnswer, const std::string& reason);
    void AdoptSession(const BackendResponse& answer);

    std::unique_ptr<BackendTransport> mTransport;  // where requests go, or none
    std::string mSessionToken;                     // token of the current session, or empty
    std::string mDeviceId;                         // the device's own id once read, or empty
    bool mLastAvailable = false;                   // availability as last announced
    int mNextListenerId = 1;                       // id of the next listener added
    std::vector<std::pair<int, std::function<void(bool)>>> mAvailabilityListeners;    // in order
    std::vector<std::pair<int, std::function<void(const Json&)>>> mMessageListeners;  // in order
    std::vector<std::pair<BackendCallback, BackendResponse>> mFailed;  // answers due at next Poll
    std::vector<std::unique_ptr<BackendTransport>> mRetired;           // replaced while polling; freed after
    bool mPolling = false;                                             // inside Poll
};

}  // namespace engine
