#pragma once
// Support of the backend-client tests: a scripted transport that records every request and answers
// as the test says (at once through a responder, or later by hand), and a fixture with a runtime,
// a files directory of its own, the backend client on an object and every outcome recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/BackendSdk.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "framework/messages/Messages.hpp"
#include "game/services/GameServices.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

// What the scripted transport saw and what it will answer.
struct TransportScript {
    struct Pending {
        engine::BackendRequest request;    // as sent
        engine::BackendCallback onAnswer;  // where its answer goes
    };
    std::vector<engine::BackendRequest> sent;  // every request, in order
    std::vector<Pending> pending;              // requests waiting for a hand-given answer
    std::vector<std::pair<engine::BackendCallback, engine::BackendResponse>> due;  // delivered at Poll
    // Answers a request at once (delivered at the next Poll); none: the request waits in pending.
    std::function<std::optional<engine::BackendResponse>(const engine::BackendRequest&)> responder;
    bool available = true;     // what Available reports
    std::string sessionToken;  // the session the SDK handed over

    // Answers the oldest waiting request with the given event key (or request kind) by hand.
    bool AnswerPending(const std::string& eventKeyOrKind, engine::BackendResponse answer) {
        for (size_t i = 0; i < pending.size(); ++i) {
            const engine::BackendRequest& r = pending[i].request;
            std::string key;
            if (const engine::Json* k = r.data.Find("eventKey")) k->GetString(key);
            if (key == eventKeyOrKind || r.kind == eventKeyOrKind) {
                due.emplace_back(pending[i].onAnswer, std::move(answer));
                pending.erase(pending.begin() + static_cast<long>(i));
                return true;
            }
        }
        return false;
    }
};

class ScriptedTransport : public engine::BackendTransport {
public:
    explicit ScriptedTransport(std::shared_ptr<TransportScript> script) : mScript(std::move(script)) {}
    void Send(const engine::BackendRequest& request, engine::BackendCallback onAnswer) override {
        mScript->sent.push_back(request);
        std::optional<engine::BackendResponse> answer;
        if (mScript->responder) answer = mScript->responder(request);
        if (answer) {
            mScript->due.emplace_back(std::move(onAnswer), std::move(*answer));
        } else {
            mScript->pending.push_back({request, std::move(onAnswer)});
        }
    }
    void Poll() override {
        auto due = std::move(mScript->due);
        mScript->due.clear();
        for (auto& [callback, answer] : due)
            if (callback) callback(answer);
    }
    bool Available() const override { return mScript->available; }
    void SetSessionToken(const std::string& token) override { mScript->sessionToken = token; }

private:
    std::shared_ptr<TransportScript> mScript;
};

// Answers.
inline engine::BackendResponse ScriptAnswer(engine::Json scriptData) {
    engine::BackendResponse r;
    r.scriptData = std::move(scriptData);
    engine::Json whole = engine::Json::Object();
    whole.Set("scriptData", r.scriptData);
    r.text = whole.Dump();
    return r;
}
inline engine::BackendResponse ScriptAnswerText(const std::string& scriptDataJson) {
    return ScriptAnswer(engine::Json::Parse(scriptDataJson).value);
}
inline engine::BackendResponse ErrorAnswer() {
    engine::BackendResponse r;
    r.hasErrors = true;
    r.errors = engine::Json::Parse(R"({"error":"scripted"})").value;
    r.text = R"({"error":{"error":"scripted"}})";
    return r;
}
inline engine::BackendResponse AuthAnswer(const std::string& userId) {
    engine::BackendResponse r;
    r.userId = userId;
    r.text = R"({"authToken":"token-)" + userId + R"(","userId":")" + userId + R"("})";
    return r;
}

// The shipped catalogue of a resource ("Databases/Aircraft") as an array, read once.
inline const engine::Json& ShippedCatalogue(const std::string& resource) {
    static std::map<std::string, engine::Json> cache;
    auto it = cache.find(resource);
    if (it == cache.end()) {
        std::optional<std::string> text = engine::Resources::LoadText(resource);
        EXPECT_TRUE(text) << resource;
        it = cache.emplace(resource, engine::Json::Parse(text.value_or("null")).value).first;
    }
    return it->second;
}
// A catalogue answer carrying a shipped catalogue under key.
inline engine::BackendResponse ShippedCatalogueAnswer(const std::string& key, const std::string& resource) {
    engine::Json data = engine::Json::Object();
    data.Set(key, ShippedCatalogue(resource));
    return ScriptAnswer(std::move(data));
}

// One outcome as a subscriber saw it.
struct SeenResponse {
    GameServices::RESPONSE response;
    bool withData;
};

class ServicesTest : public FrameworkTest {
protected:
    ServicesTest() {
        engine::BackendSdk::ResetForTests();
        GameServices::ClearDeviceTimeOverride();
        mFiles = std::filesystem::temp_directory_path() /
                 ("nimbo_services_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(mFiles);
        std::filesystem::create_directories(mFiles);
        engine::Device::OverrideFilesDirectory(mFiles.string());
        engine::Device::OverrideAppVersion("2.15.3");
        script = std::make_shared<TransportScript>();
        engine::BackendSdk::Instance().SetTransport(std::make_unique<ScriptedTransport>(script));
    }
    ~ServicesTest() override {
        engine::BackendSdk::ResetForTests();
        engine::Device::ResetOverrides();
        GameServices::ClearDeviceTimeOverride();
        std::error_code ec;
        std::filesystem::remove_all(mFiles, ec);
    }

    // The client on an object, started, with a recording subscriber.
    GameServices* MakeServices() {
        engine::GameObject* go = engine::GameObject::Create("GameServices");
        services = go->AddComponent<GameServices>();
        services->mMessageHandler.Add(
            [this](GameServices::RESPONSE r, const GameServices::GameServicesData* d) {
                seen.push_back({r, d != nullptr});
            });
        rt.Frame(0.02f);  // Start
        return services;
    }
    // Delivers what is due (the runtime polls the SDK once per frame).
    void Deliver() { rt.Frame(0.02f); }

    std::vector<GameServices::RESPONSE> Codes() const {
        std::vector<GameServices::RESPONSE> out;
        for (const SeenResponse& s : seen)
            out.push_back(s.response);
        return out;
    }
    // The event keys (or kinds) of the requests sent, in order.
    std::vector<std::string> SentKeys() const {
        std::vector<std::string> out;
        for (const engine::BackendRequest& r : script->sent) {
            std::string key = r.kind;
            if (const engine::Json* k = r.data.Find("eventKey")) k->GetString(key);
            out.push_back(key);
        }
        return out;
    }

    engine::Runtime rt;
    std::filesystem::path mFiles;
    std::shared_ptr<TransportScript> script;
    GameServices* services = nullptr;
    std::vector<SeenResponse> seen;
};
