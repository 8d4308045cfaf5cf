/*
 * Passes requests to a replaceable transport and hands what comes back to callbacks and listeners.
 * Without a transport, Send puts a failure in mFailed instead. Poll works in a fixed order: queued
 * failures, the transport's answers, its pushed messages, a change of availability, then the
 * release of replaced transports. Callbacks may call back into the SDK, so the loops run over
 * copies or swapped lists, and mPolling marks a round under way.
 */
#include "engine/backend/BackendSdk.hpp"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/backend/BackendWire.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/RuntimeHook.hpp"

namespace engine {

namespace {

void PollHook() {
    BackendSdk::Instance().Poll();
}

// Polls the SDK once per frame on the current runtime, at the input step (before Update).
RuntimeHook gHook{Runtime::Hook::Input, &PollHook, nullptr};

constexpr size_t kDeviceIdLength = 32;  // hex digits of a new device id

// Lengths from 16 to 64 are accepted, not only kDeviceIdLength. The cast below matters because
// isxdigit is undefined for negative char values.
bool IsValidDeviceId(const std::string& id) {
    if (id.size() < 16 || id.size() > 64) return false;
    for (char c : id)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string NewDeviceId() {
    std::random_device rd;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    for (size_t i = 0; i < kDeviceIdLength; ++i)
        id += "0123456789abcdef"[digit(rd)];
    return id;
}

Json NumberJson(double v) {
    // 3.0 goes out as 3, while 2.5 stays a real. The bound lies just under 2^53, up to which a
    // double holds each whole number exactly, so the cast loses nothing.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.0e15) return Json(static_cast<int64_t>(v));
    return Json(v);
}

}  // namespace

BackendSdk& BackendSdk::Instance() {
    static BackendSdk sdk;
    gHook.EnsureOnCurrent();
    return sdk;
}

void BackendSdk::SetTransport(std::unique_ptr<BackendTransport> transport) {
    // The old transport may be the one whose Poll led to this call, so destroying it here would
    // pull it from under its own running code; it is parked until the round ends.
    if (mPolling && mTransport) mRetired.push_back(std::move(mTransport));
    mTransport = std::move(transport);
    mSessionToken.clear();
}

void BackendSdk::QueueFailure(BackendCallback onAnswer, const std::string& reason) {
    mFailed.emplace_back(std::move(onAnswer), ConnectionFailure(reason));
}

void BackendSdk::AdoptSession(const BackendResponse& answer) {
    // A failed authentication leaves an earlier session token in place.
    if (answer.hasErrors) return;
    JsonParseResult parsed = Json::Parse(answer.text);
    const Json* token = parsed.ok ? parsed.value.Find("authToken") : nullptr;
    std::string text;
    if (!token || !token->GetString(text) || text.empty()) {
        Log::Warning("Backend: device authentication answered without a session token");
        return;
    }
    mSessionToken = text;
    if (mTransport) mTransport->SetSessionToken(mSessionToken);
}

void BackendSdk::Send(const BackendRequest& request, BackendCallback onAnswer) {
    if (!mTransport) {
        QueueFailure(std::move(onAnswer), "NO_TRANSPORT");
        return;
    }
    if (request.kind != "DeviceAuthenticationRequest") {
        mTransport->Send(request, std::move(onAnswer));
        return;
    }
    // The request is const, so the device id goes into a copy; a deviceId supplied by the caller
    // is kept.
    BackendRequest auth = request;
    if (!auth.data.IsObject()) auth.data = Json::Object();
    if (!auth.data.Contains("deviceId")) auth.data.Set("deviceId", DeviceId());
    // Kept only for comparison: an answer from a transport replaced meanwhile must not set its
    // token on the new one. The session is adopted before onAnswer runs, so requests sent from
    // that callback already belong to it.
    BackendTransport* sentTo = mTransport.get();
    mTransport->Send(auth, [this, sentTo, onAnswer = std::move(onAnswer)](const BackendResponse& answer) {
        if (sentTo == mTransport.get()) AdoptSession(answer);
        if (onAnswer) onAnswer(answer);
    });
}

bool BackendSdk::Available() const {
    return mTransport && mTransport->Available();
}

int BackendSdk::AddAvailabilityListener(std::function<void(bool)> listener) {
    // One counter serves both listener lists, so an id from one matches nothing in the other.
    int id = mNextListenerId++;
    mAvailabilityListeners.emplace_back(id, std::move(listener));
    return id;
}

void BackendSdk::RemoveAvailabilityListener(int id) {
    std::erase_if(mAvailabilityListeners, [id](const auto& l) { return l.first == id; });
}

int BackendSdk::AddMessageListener(std::function<void(const Json&)> listener) {
    int id = mNextListenerId++;
    mMessageListeners.emplace_back(id, std::move(listener));
    return id;
}

void BackendSdk::RemoveMessageListener(int id) {
    std::erase_if(mMessageListeners, [id](const auto& l) { return l.first == id; });
}

void BackendSdk::SendAnalytics(std::string eventKey, std::vector<std::pair<std::string, double>> numbers,
                               std::vector<std::pair<std::string, std::string>> strings,
                               std::vector<std::pair<std::string, bool>> bools, BackendCallback onAnswer) {
    BackendRequest request{"AnalyticsRequest", Json::Object()};
    request.data.Set("key", std::move(eventKey));
    if (!numbers.empty() || !strings.empty() || !bools.empty()) {
        Json data = Json::Object();
        for (auto& [name, value] : numbers)
            data.Set(name, NumberJson(value));
        for (auto& [name, value] : strings)
            data.Set(name, std::move(value));
        for (auto& [name, value] : bools)
            data.Set(name, value);
        request.data.Set("data", std::move(data));
    }
    Send(request, std::move(onAnswer));
}

void BackendSdk::Poll() {
    if (mPolling) return;  // a callback polled again: the outer Poll finishes the round
    mPolling = true;
    std::vector<std::pair<BackendCallback, BackendResponse>> failed;
    // A callback that sends again without a transport adds to the emptied mFailed, so its failure
    // waits for the next Poll and this loop stays finite.
    failed.swap(mFailed);
    for (auto& [callback, answer] : failed)
        if (callback) callback(answer);
    if (mTransport) {
        BackendTransport* polled = mTransport.get();
        polled->Poll();
        // A callback may have replaced the transport during its Poll; the old one's messages are
        // then skipped.
        if (polled == mTransport.get()) {
            for (const Json& message : polled->TakeMessages()) {
                auto listeners = mMessageListeners;  // a listener may remove itself
                for (auto& [id, fn] : listeners)
                    if (fn) fn(message);
            }
        }
    }
    // Read after the transport's Poll, so a change noticed there is announced in the same round.
    // mLastAvailable starts false, so the first announcement is true.
    bool now = Available();
    if (now != mLastAvailable) {
        mLastAvailable = now;
        auto listeners = mAvailabilityListeners;
        for (auto& [id, fn] : listeners)
            if (fn) fn(now);
    }
    mRetired.clear();
    mPolling = false;
}

std::string BackendSdk::DeviceId() {
    if (!mDeviceId.empty()) return mDeviceId;
    namespace fs = std::filesystem;
    const fs::path file = fs::path(Device::FilesDirectory()) / DEVICE_ID_FILE;
    std::error_code ec;
    if (fs::exists(file, ec)) {
        std::ifstream in(file);
        std::string id;
        std::getline(in, id);
        if (IsValidDeviceId(id)) return mDeviceId = id;
        Log::Warning("Backend: the device id file " + file.string() +
                     " is not a device id; a new id replaces it");
    }
    mDeviceId = NewDeviceId();
    // Directory errors land in ec, which is not read here: if the directory is missing, opening
    // the file fails and the check on out logs it.
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::trunc);
    out << mDeviceId;
    if (!out)
        Log::Error("Backend: could not write the device id file " + file.string() +
                   "; the id lasts this run only");
    return mDeviceId;
}

// The device id file stays on disk, so a later DeviceId call can read the same id back.
// mNextListenerId is not reset either, which keeps ids from before the reset from matching new
// listeners.
void BackendSdk::ResetForTests() {
    BackendSdk& sdk = Instance();
    sdk.mTransport.reset();
    sdk.mRetired.clear();
    sdk.mSessionToken.clear();
    sdk.mDeviceId.clear();
    sdk.mLastAvailable = false;
    sdk.mAvailabilityListeners.clear();
    sdk.mMessageListeners.clear();
    sdk.mFailed.clear();
    sdk.mPolling = false;
}

}  // namespace engine
