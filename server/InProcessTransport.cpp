/*
 * Answers backend requests inside the process, with no network between client and server. Send
 * calls BackendServer::Handle at once but only queues the answer; Poll advances the frame count
 * and runs the callbacks of the answers that have come due. Faults can replace, alter, delay or
 * drop an answer on the way. InstallInProcessBackend opens the server and installs this transport
 * in BackendSdk.
 */
#include "server/InProcessTransport.hpp"

#include <algorithm>

#include "engine/backend/BackendWire.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/Time.hpp"

namespace server {

using engine::BackendResponse;
using engine::Json;

namespace {

// The name a fault's `match` is compared with besides the kind: the event or analytics key.
std::string RequestName(const engine::BackendRequest& request) {
    std::string name;
    if (const Json* key = request.data.Find(request.kind == "AnalyticsRequest" ? "key" : "eventKey"))
        key->GetString(name);
    return name;
}

}  // namespace

InProcessTransport::InProcessTransport(std::shared_ptr<BackendServer> server) : mServer(std::move(server)) {}

double InProcessTransport::Now() const {
    return mClock ? mClock() : engine::Time::RealtimeSinceStartup();
}

bool InProcessTransport::Available() const {
    return mServer && Now() >= mUnavailableUntil;
}

// Returns the first fault that fits and uses up one of its counts. A count of 2 serves two
// requests and is then skipped, a negative count never runs out, and an empty match fits any
// request. The pointer refers into mFaults, so it must not outlive a change to that list.
const InProcessFault* InProcessTransport::TakeFault(const std::string& match) {
    for (InProcessFault& f : mFaults) {
        if (f.count == 0 || !(f.match.empty() || f.match == match)) continue;
        if (f.count > 0) --f.count;
        return &f;
    }
    return nullptr;
}

void InProcessTransport::Send(const engine::BackendRequest& request, engine::BackendCallback onAnswer) {
    Pending p;
    // Poll raises mFrame before comparing. At frame 10 with a delay of 2 the answer is due at 12,
    // which is the second Poll from now.
    p.dueFrame = mFrame + mDelayFrames;
    p.dueTime = Now() + mDelaySeconds;
    p.sequence = mNextSequence++;
    p.onAnswer = std::move(onAnswer);
    const std::string name = RequestName(request);
    // A request without an event key (device authentication) is matched by its kind.
    const InProcessFault* fault = name.empty() ? nullptr : TakeFault(name);
    // The fault is taken before availability is checked, so a request sent while unavailable still
    // uses up a count.
    if (!fault) fault = TakeFault(request.kind);
    if (!Available()) {
        p.answer = engine::ConnectionFailure("UNAVAILABLE");
    } else if (fault && fault->kind == InProcessFault::Kind::ErrorFlag) {
        Json errors = Json::Object();
        errors.Set("fault", "INJECTED");
        Json answer = Json::Object();
        answer.Set("error", std::move(errors));
        p.answer = engine::ResponseFromAnswer(answer);
    } else {
        // Only this branch reaches the server. MissingKey, NullKey, NoAnswer and Late therefore
        // act after the request has taken effect in the store.
        Json answer = mServer->Handle(request.kind, request.data, mSessionToken);
        if (fault && (fault->kind == InProcessFault::Kind::MissingKey ||
                      fault->kind == InProcessFault::Kind::NullKey)) {
            Json* data = answer.Find("scriptData");
            if (!data || !data->IsObject()) data = &answer.Set("scriptData", Json::Object());
            if (fault->kind == InProcessFault::Kind::NullKey) {
                data->Set(fault->key, Json());
            } else if (data->Contains(fault->key)) {
                // Removes the key by copying the other members into a new object.
                Json without = Json::Object();
                for (const auto& member : data->Members())
                    if (member.key != fault->key) without.Set(member.key, member.value);
                *data = std::move(without);
            }
        }
        // Drops the pending entry together with its callback, so the caller is never answered.
        if (fault && fault->kind == InProcessFault::Kind::NoAnswer) return;
        if (fault && fault->kind == InProcessFault::Kind::Late) p.dueFrame += std::max(fault->frames, 0);
        p.answer = engine::ResponseFromAnswer(answer);
    }
    mPending.push_back(std::move(p));
}

void InProcessTransport::Poll() {
    ++mFrame;
    const double now = Now();
    // Due answers are moved out before any callback runs, because a callback may call Send, and
    // adding to mPending would invalidate the iterators of this loop.
    std::vector<Pending> due;
    for (auto it = mPending.begin(); it != mPending.end();) {
        // Both the frame and the time must have been reached. Answers due in the same Poll keep
        // their sending order.
        if (it->dueFrame <= mFrame && it->dueTime <= now) {
            due.push_back(std::move(*it));
            it = mPending.erase(it);
        } else {
            ++it;
        }
    }
    // Answers sent from these callbacks wait for a later Poll.
    for (Pending& p : due)
        if (p.onAnswer) p.onAnswer(p.answer);
}

std::vector<Json> InProcessTransport::TakeMessages() {
    std::vector<Json> out;
    out.swap(mMessages);
    return out;
}

std::shared_ptr<BackendServer> InstallInProcessBackend(const std::string& databasePath,
                                                       const std::string& catalogueFolder) {
    BackendServerOptions options;
    options.databasePath = databasePath;
    std::shared_ptr<BackendServer> server = BackendServer::Open(std::move(options));
    if (!server) {
        engine::Log::Error(
            "Backend: the in-process server could not open its store; backend requests will fail");
        // Clears the transport, so one installed earlier does not stay in use after the failure.
        engine::BackendSdk::Instance().SetTransport(nullptr);
        return nullptr;
    }
    // Seeding comes before the transport is installed, so the first request already finds the
    // catalogues.
    if (!catalogueFolder.empty())
        server->SeedCatalogues(catalogueFolder, BackendServer::VersionKey(engine::Device::AppVersion()));
    engine::BackendSdk::Instance().SetTransport(std::make_unique<InProcessTransport>(server));
    return server;
}

}  // namespace server
