#pragma once
// HttpTransport: the backend transport over HTTP (a server such as nimbo_backend). Requests are
// posted by worker threads; their answers are queued and delivered by Poll on the main thread, in
// the order they came back. A request that gets no answer within the time-out, or no connection,
// gets an answer with errors. Availability follows the connection: it goes false when the server
// cannot be reached and true again once it answers (the workers ask it every second meanwhile).
// Each request has a connection of its own: kept-alive connections of the HTTP library were
// answered tens of milliseconds late, a new loopback connection costs a fraction of a millisecond.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/BackendSdk.hpp"

namespace engine {

class HttpTransport : public BackendTransport {
public:
    // host and port of the server; timeoutSeconds bounds connecting, sending and waiting for the
    // answer of each request; workers is how many requests may be in flight at once.
    HttpTransport(std::string host, int port, double timeoutSeconds = 10.0, int workers = 4);
    // Stops the workers (requests in flight are abandoned; their answers never come).
    ~HttpTransport() override;
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    void Send(const BackendRequest& request, BackendCallback onAnswer) override;
    void Poll() override;
    bool Available() const override { return mAvailable.load(); }
    void SetSessionToken(const std::string& token) override { mSessionToken = token; }

    // Requests sent whose answers Poll has not delivered yet.
    size_t InFlight() const { return mCallbacks.size(); }

private:
    struct Job {
        uint64_t id = 0;   // matches the callback kept on the main thread
        std::string body;  // the request envelope as JSON text
    };
    struct Done {
        uint64_t id = 0;         // the job it answers
        BackendResponse answer;  // what came back
    };
    void Work(int index);

    std::string mHost;                               // server host
    int mPort = 0;                                   // server port
    double mTimeoutSeconds = 10;                     // per request
    std::string mSessionToken;                       // main thread: sent with every request
    uint64_t mNextId = 1;                            // main thread: id of the next request
    std::map<uint64_t, BackendCallback> mCallbacks;  // main thread: answers still to deliver

    mutable std::mutex mMutex;           // guards everything below
    std::condition_variable mWake;       // a job was queued or the transport stops
    std::deque<Job> mJobs;               // requests not yet taken by a worker
    std::vector<Done> mDone;             // answers not yet delivered
    bool mStopping = false;              // the destructor runs
    std::vector<void*> mClients;         // each worker's HTTP client, for stopping them
    std::atomic<bool> mAvailable{true};  // last contact with the server succeeded
    std::vector<std::thread> mWorkers;   // the worker threads
};

}  // namespace engine
