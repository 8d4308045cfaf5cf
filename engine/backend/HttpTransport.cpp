/*
 * Moves requests and answers between the calling thread and a pool of workers through two queues
 * under mMutex. Send stores the callback under an id and queues the JSON text; a worker posts it
 * without holding the lock and queues the answer under that id; Poll matches the two and runs the
 * callback. Callbacks therefore run only inside Poll, which must be called regularly for answers
 * to arrive.
 */
#include "engine/backend/HttpTransport.hpp"

#include <httplib.h>

#include <chrono>
#include <csignal>

#include "engine/backend/BackendWire.hpp"

namespace engine {

namespace {

constexpr auto kHealthInterval = std::chrono::seconds(1);  // how often an unreachable server is asked

}  // namespace

HttpTransport::HttpTransport(std::string host, int port, double timeoutSeconds, int workers)
    : mHost(std::move(host)), mPort(port), mTimeoutSeconds(timeoutSeconds > 0 ? timeoutSeconds : 10.0) {
    // A server that hangs up while a request is written must not end the game.
    std::signal(SIGPIPE, SIG_IGN);
    if (workers < 1) workers = 1;
    // Sized before the first thread starts, since each worker writes its own slot and the vector
    // must not grow under them.
    mClients.assign(static_cast<size_t>(workers), nullptr);
    for (int i = 0; i < workers; ++i)
        mWorkers.emplace_back([this, i] { Work(i); });
}

HttpTransport::~HttpTransport() {
    {
        std::lock_guard lock(mMutex);
        mStopping = true;
        // Workers clear their slot under this same lock before their client is destroyed, so a
        // pointer seen here is still valid.
        for (void* client : mClients)
            if (client) static_cast<httplib::Client*>(client)->stop();
    }
    mWake.notify_all();
    for (std::thread& t : mWorkers)
        t.join();
}

void HttpTransport::Send(const BackendRequest& request, BackendCallback onAnswer) {
    Json envelope = Json::Object();
    envelope.Set("kind", request.kind);
    envelope.Set("data", request.data.IsNull() ? Json::Object() : request.data);
    // Copied now, so a token set later does not change requests already queued.
    if (!mSessionToken.empty()) envelope.Set("authToken", mSessionToken);
    const uint64_t id = mNextId++;
    mCallbacks.emplace(id, std::move(onAnswer));
    {
        std::lock_guard lock(mMutex);
        mJobs.push_back({id, envelope.Dump()});
    }
    mWake.notify_one();
}

void HttpTransport::Poll() {
    std::vector<Done> done;
    {
        std::lock_guard lock(mMutex);
        done.swap(mDone);
    }
    // Callbacks run without the lock, so one may call Send; answers queued meanwhile wait for the
    // next Poll.
    for (Done& d : done) {
        auto it = mCallbacks.find(d.id);
        if (it == mCallbacks.end()) continue;
        BackendCallback callback = std::move(it->second);
        mCallbacks.erase(it);
        if (callback) callback(d.answer);
    }
}

void HttpTransport::Work(int index) {
    httplib::Client client(mHost, mPort);
    const auto timeout =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double>(mTimeoutSeconds));
    client.set_connection_timeout(timeout);
    client.set_read_timeout(timeout);
    client.set_write_timeout(timeout);
    client.set_keep_alive(false);
    client.set_tcp_nodelay(true);
    {
        std::lock_guard lock(mMutex);
        mClients[static_cast<size_t>(index)] = &client;
    }
    std::unique_lock lock(mMutex);
    while (!mStopping) {
        if (mJobs.empty()) {
            // Only worker 0 asks, and only after a full second without a wake-up, so an outage
            // brings one probe at a time.
            if (mWake.wait_for(lock, kHealthInterval) == std::cv_status::timeout && index == 0 &&
                !mAvailable && !mStopping) {
                lock.unlock();
                httplib::Result health = client.Get(BACKEND_HEALTH_PATH);
                if (health && health->status == 200) mAvailable = true;
                lock.lock();
            }
            continue;
        }
        Job job = std::move(mJobs.front());
        mJobs.pop_front();
        lock.unlock();
        httplib::Result result = client.Post(BACKEND_REQUEST_PATH, job.body, "application/json");
        BackendResponse answer;
        if (!result) {
            const httplib::Error error = result.error();
            // A failed read leaves mAvailable alone: the connection was made, only the answer is
            // missing.
            if (error == httplib::Error::Connection || error == httplib::Error::ConnectionTimeout)
                mAvailable = false;
            answer = ConnectionFailure(error == httplib::Error::Read ? "TIMEOUT" : httplib::to_string(error));
        } else {
            // Any HTTP reply counts as contact, even a 500, which the caller gets as an error
            // answer with the reason "HTTP 500".
            mAvailable = true;
            JsonParseResult parsed = Json::Parse(result->body);
            if (result->status != 200 || !parsed.ok)
                answer = ConnectionFailure("HTTP " + std::to_string(result->status));
            else
                answer = ResponseFromAnswer(parsed.value);
        }
        lock.lock();
        if (!mStopping) mDone.push_back({job.id, std::move(answer)});
    }
    mClients[static_cast<size_t>(index)] = nullptr;
}

}  // namespace engine
