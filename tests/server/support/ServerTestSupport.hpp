#pragma once
// Test support for the backend server: a JSON literal reader, a fresh folder per test, and a
// device that talks to a server through its own in-process transport and session, as a client
// would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/BackendSdk.hpp"
#include "engine/core/Device.hpp"
#include "server/BackendServer.hpp"
#include "server/InProcessTransport.hpp"
#include "tests/engine/support/TempFolder.hpp"

namespace servertest {

namespace fs = std::filesystem;
using engine::BackendResponse;
using engine::Json;

// A JSON literal of a test (a malformed one fails the test).
inline Json J(const std::string& text) {
    engine::JsonParseResult r = Json::Parse(text);
    EXPECT_TRUE(r.ok) << text << ": " << r.error;
    return r.value;
}

// One device: its own transport on a shared server, its own session.
class TestDevice {
public:
    explicit TestDevice(std::shared_ptr<server::BackendServer> server)
        : mTransport(std::make_unique<server::InProcessTransport>(std::move(server))) {}

    // Authenticates with the device id and keeps the session; returns the user id ("" on failure).
    std::string Auth(const std::string& deviceId) {
        Json data = Json::Object();
        data.Set("deviceId", deviceId);
        BackendResponse r = Ask("DeviceAuthenticationRequest", data);
        const Json answer = J(r.text);
        const Json* token = answer.Find("authToken");
        if (r.hasErrors || !token) return "";
        mTransport->SetSessionToken(*token->StringPtr());
        return userId = r.userId;
    }
    // Sends one request and polls until its answer comes (fails the test when none comes).
    BackendResponse Ask(const std::string& kind, const Json& data) {
        BackendResponse got;
        bool answered = false;
        mTransport->Send({kind, data}, [&](const BackendResponse& r) {
            got = r;
            answered = true;
        });
        for (int i = 0; i < 20 && !answered; ++i)
            mTransport->Poll();
        EXPECT_TRUE(answered) << kind << " " << data.Dump();
        return got;
    }
    // A log event with the attributes of the JSON object text.
    BackendResponse Event(const std::string& eventKey, const std::string& attributes = "{}") {
        Json data = J(attributes);
        data.Set("eventKey", eventKey);
        return Ask("LogEventRequest", data);
    }
    // The referral answer's "valid" (or -100 when it has none).
    int64_t Valid(const std::string& eventKey, const std::string& code) {
        Json data = Json::Object();
        data.Set("code", code);
        data.Set("deviceId", userId);
        data.Set("eventKey", eventKey);
        BackendResponse r = Ask("LogEventRequest", data);
        int64_t v = -100;
        if (const Json* valid = r.scriptData.Find("valid")) valid->GetWhole(v);
        return v;
    }
    server::InProcessTransport& Transport() { return *mTransport; }

    std::string userId;  // after Auth

private:
    std::unique_ptr<server::InProcessTransport> mTransport;
};

// The process-wide SDK on a transport, with the device's files in a folder of the test; put back
// to no transport when the object goes.
class SdkOnTransport {
public:
    explicit SdkOnTransport(std::unique_ptr<engine::BackendTransport> transport) {
        engine::BackendSdk::ResetForTests();
        engine::Device::OverrideFilesDirectory(mFiles.Path());
        engine::BackendSdk::Instance().SetTransport(std::move(transport));
    }
    ~SdkOnTransport() {
        engine::BackendSdk::ResetForTests();
        engine::Device::ResetOverrides();
    }
    engine::BackendSdk& Sdk() { return engine::BackendSdk::Instance(); }

private:
    TempFolder mFiles;
};

// A server with its store in memory, a fixed clock, and one catalogue of each kind as version 1_0.
inline std::shared_ptr<server::BackendServer> MemoryServer(const std::string& downloads = {}) {
    server::BackendServerOptions options;
    options.nowMs = [] { return int64_t{1767000000000}; };
    options.downloadsDir = downloads;
    std::shared_ptr<server::BackendServer> s = server::BackendServer::Open(options);
    EXPECT_TRUE(s);
    s->PutCatalogue(server::BackendServer::KIND_AIRCRAFT, "1_0", J(R"([{"uuid":1001,"name":"Trainer"}])"));
    s->PutCatalogue(server::BackendServer::KIND_MISSIONS, "1_0", J(R"([{"uuid":"m1"}])"));
    s->PutCatalogue(server::BackendServer::KIND_PURCHASABLES, "1_0", J(R"([{"uuid":2001,"cost":5}])"));
    return s;
}

}  // namespace servertest
