// The client over a real connection: the nimbo_backend executable on the loopback address, the
// HTTP transport (through the SDK for the first device, directly for the second). Authentication,
// a profile stored and read back, a catalogue by version, a referral round between two devices, a
// downloadable, a stalled server against the client's time-out, concurrent requests, and a
// restart between requests.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "engine/backend/HttpTransport.hpp"
#include "tests/server/support/ServerProcess.hpp"
#include "tests/server/support/ServerTestSupport.hpp"

namespace servertest {
namespace {

using engine::HttpTransport;

// Polls until the flag is set or five seconds have passed.
template <typename PollFn>
bool PumpUntil(const bool& done, PollFn poll) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        poll();
        if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done;
}

// Sends one request through the transport and waits for its answer.
BackendResponse AskOver(engine::BackendTransport& t, const std::string& kind, const Json& data) {
    BackendResponse got;
    bool done = false;
    t.Send({kind, data}, [&](const BackendResponse& r) {
        got = r;
        done = true;
    });
    EXPECT_TRUE(PumpUntil(done, [&] { t.Poll(); })) << kind << " got no answer";
    return got;
}

Json Event(const std::string& eventKey, const std::string& attributes = "{}") {
    Json data = J(attributes);
    data.Set("eventKey", eventKey);
    return data;
}

// A second device talking straight to its own HTTP transport, keeping its session itself.
std::string AuthOver(HttpTransport& t, const std::string& deviceId, std::string* tokenOut = nullptr) {
    Json data = Json::Object();
    data.Set("deviceId", deviceId);
    BackendResponse r = AskOver(t, "DeviceAuthenticationRequest", data);
    const Json answer = J(r.text);
    const Json* token = answer.Find("authToken");
    if (!token) return "";
    t.SetSessionToken(*token->StringPtr());
    if (tokenOut) *tokenOut = *token->StringPtr();
    return r.userId;
}

class LoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.Dir() / "downloads");
        std::ofstream(folder.Dir() / "downloads" / "hangar_android") << "bundle bytes";
        std::ofstream(folder.Dir() / "secret.txt") << "not for download";
        ASSERT_TRUE(StartServer(0));
    }
    bool StartServer(int port) {
        // The catalogues the game ships.
        return server.Start(
            db(),
            {"--catalogues", std::string(NIMBO_CONTENT_DIR) + "/resources/Databases", "--catalogue-version",
             "1_0", "--downloads", (folder.Dir() / "downloads").string()},
            port);
    }
    std::string db() const { return (folder.Dir() / "backend.sqlite").string(); }

    TempFolder folder;
    ServerProcess server;
};

TEST_F(LoopbackTest, TwoDevicesAuthenticateStoreQueryAndReferOverOneServer) {
    SdkOnTransport on(std::make_unique<HttpTransport>("127.0.0.1", server.Port(), 2.0));
    engine::BackendSdk& sdk = on.Sdk();
    // Device A through the SDK: its own id, its session kept by the SDK.
    BackendResponse auth;
    bool done = false;
    sdk.Send({"DeviceAuthenticationRequest", Json::Object()}, [&](const BackendResponse& r) {
        auth = r;
        done = true;
    });
    ASSERT_TRUE(PumpUntil(done, [&] { sdk.Poll(); }));
    ASSERT_FALSE(auth.hasErrors) << auth.text;
    EXPECT_TRUE(sdk.Available());
    auto askA = [&](const Json& data, const std::string& kind = "LogEventRequest") {
        BackendResponse got;
        bool answered = false;
        sdk.Send({kind, data}, [&](const BackendResponse& r) {
            got = r;
            answered = true;
        });
        EXPECT_TRUE(PumpUntil(answered, [&] { sdk.Poll(); }));
        return got;
    };
    EXPECT_FALSE(askA(Event("STORE_PLAYER", R"({"VERSION":12,"PLAYER_DATA":"{\"mGold\":40}"})")).hasErrors);
    EXPECT_EQ(askA(Event("PLAYER_DATA_QUERY")).scriptData.Dump(),
              R"({"playerData":"{\"mGold\":40}","version":12})");
    const Json aircraft = askA(Event("AIRCRAFT_VERSION_QUERY", R"({"version":"1_0"})")).scriptData;
    ASSERT_TRUE(aircraft.Contains("aircraftData"));
    std::ifstream shipped(std::string(NIMBO_CONTENT_DIR) + "/resources/Databases/Aircraft.json");
    EXPECT_EQ(*aircraft.Find("aircraftData"),
              J(std::string(std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>())));
    EXPECT_EQ(askA(Event("MISSIONS_VERSION_QUERY", R"({"version":"2_0"})")).scriptData.Dump(), "{}");

    // Device B on its own connection: no session yet, then its own.
    HttpTransport b("127.0.0.1", server.Port(), 2.0);
    EXPECT_TRUE(AskOver(b, "LogEventRequest", Event("PLAYER_DATA_QUERY")).hasErrors);
    const std::string userB = AuthOver(b, "device-bbbb-0001");
    ASSERT_FALSE(userB.empty());
    EXPECT_NE(userB, auth.userId);
    EXPECT_EQ(AskOver(b, "LogEventRequest", Event("PLAYER_DATA_QUERY")).scriptData.Dump(), "{}");

    // A referral round: A registers a code, B enters it, A claims the use once.
    EXPECT_EQ(askA(Event("REQUEST_REFERRAL_CODE", R"({"code":"QRST"})")).scriptData.Dump(), R"({"valid":1})");
    EXPECT_EQ(
        AskOver(b, "LogEventRequest", Event("CHECK_REFERRAL_CODE", R"({"code":"QRST"})")).scriptData.Dump(),
        R"({"valid":1})");
    EXPECT_EQ(
        AskOver(b, "LogEventRequest", Event("CHECK_REFERRAL_CODE", R"({"code":"QRST"})")).scriptData.Dump(),
        R"({"valid":-1})");
    EXPECT_EQ(askA(Event("CHECK_REFERRAL_USED", R"({"code":"AAAA"})")).scriptData.Dump(), R"({"valid":1})");
    EXPECT_EQ(askA(Event("CHECK_REFERRAL_USED", R"({"code":"AAAA"})")).scriptData.Dump(), R"({"valid":-1})");

    // A downloadable: its address, then its bytes from that address; nothing outside the folder.
    const Json url = J(askA(J(R"({"shortCode":"hangar_android"})"), "GetDownloadableUrlRequest").text);
    ASSERT_TRUE(url.Find("url")) << url.Dump();
    const std::string address = *url.Find("url")->StringPtr();
    const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
    ASSERT_EQ(address, base + "/downloadables/hangar_android");
    httplib::Client web("127.0.0.1", server.Port());
    httplib::Result file = web.Get(address.substr(base.size()));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    EXPECT_EQ(file->body, "bundle bytes");
    for (const char* path : {"/downloadables/..%2Fsecret.txt", "/downloadables/../secret.txt",
                             "/downloadables/.hidden", "/downloadables/missing"}) {
        httplib::Result r = web.Get(path);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 404) << path;
    }
}

TEST_F(LoopbackTest, AStalledServerTimesOutAndAnswersOnceItResumes) {
    // One session on two connections: a patient one, and a hasty one that waits 0.3 s at most.
    HttpTransport patient("127.0.0.1", server.Port(), 5.0);
    HttpTransport hasty("127.0.0.1", server.Port(), 0.3);
    std::string token;
    ASSERT_FALSE(AuthOver(patient, "device-stall-0001", &token).empty());
    hasty.SetSessionToken(token);
    server.Pause();
    BackendResponse stalled = AskOver(hasty, "LogEventRequest", Event("PLAYER_DATA_QUERY"));
    EXPECT_TRUE(stalled.hasErrors);
    EXPECT_EQ(stalled.errors.Dump(), R"({"connection":"TIMEOUT"})");
    EXPECT_TRUE(stalled.scriptData.IsNull());
    server.Resume();
    EXPECT_FALSE(AskOver(patient, "LogEventRequest", Event("QUERY_DATETIME")).hasErrors);
}

TEST_F(LoopbackTest, ConcurrentRequestsFromTwoDevicesEachGetTheirOwnAnswer) {
    HttpTransport a("127.0.0.1", server.Port(), 5.0, 4);
    HttpTransport b("127.0.0.1", server.Port(), 5.0, 4);
    ASSERT_FALSE(AuthOver(a, "device-conc-0001").empty());
    ASSERT_FALSE(AuthOver(b, "device-conc-0002").empty());
    AskOver(a, "LogEventRequest", Event("STORE_PLAYER", R"({"VERSION":1,"PLAYER_DATA":"{\"who\":\"a\"}"})"));
    AskOver(b, "LogEventRequest", Event("STORE_PLAYER", R"({"VERSION":2,"PLAYER_DATA":"{\"who\":\"b\"}"})"));
    constexpr int kEach = 24;
    int answered = 0;
    int wrong = 0;
    for (int i = 0; i < kEach; ++i) {
        for (auto [t, who] : {std::pair{&a, "a"}, std::pair{&b, "b"}}) {
            Json event = J(R"({"key":"Open Crate"})");
            event.Set("data", Json::Object()).Set("Seq", i);
            t->Send({"AnalyticsRequest", event}, [&](const BackendResponse& r) {
                answered++;
                wrong += r.hasErrors;
            });
            t->Send({"LogEventRequest", Event("PLAYER_DATA_QUERY")}, [&, who](const BackendResponse& r) {
                answered++;
                const Json* data = r.scriptData.Find("playerData");
                wrong += !data || *data->StringPtr() != std::string("{\"who\":\"") + who + "\"}";
            });
        }
    }
    EXPECT_GT(a.InFlight() + b.InFlight(), 0u);
    bool all = false;
    PumpUntil(all, [&] {
        a.Poll();
        b.Poll();
        all = answered == 4 * kEach;
    });
    EXPECT_EQ(answered, 4 * kEach);
    EXPECT_EQ(wrong, 0);
    auto store = server::BackendStore::Open(db());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Events().size(), static_cast<size_t>(2 * kEach)) << "every event recorded once";
}

TEST_F(LoopbackTest, ARestartBetweenRequestsKeepsTheSessionAndTheStore) {
    HttpTransport t("127.0.0.1", server.Port(), 3.0);
    ASSERT_FALSE(AuthOver(t, "device-restart-01").empty());
    AskOver(t, "LogEventRequest", Event("STORE_PLAYER", R"({"VERSION":3,"PLAYER_DATA":"{}"})"));
    const int port = server.Port();
    server.Kill();
    BackendResponse down = AskOver(t, "LogEventRequest", Event("PLAYER_DATA_QUERY"));
    EXPECT_TRUE(down.hasErrors);
    EXPECT_FALSE(t.Available()) << "no connection: the service is unavailable";
    ASSERT_TRUE(StartServer(port));
    // The transport notices on its own that the server is back, before any request.
    bool up = false;
    EXPECT_TRUE(PumpUntil(up, [&] { up = t.Available(); }));
    BackendResponse back = AskOver(t, "LogEventRequest", Event("PLAYER_DATA_QUERY"));
    EXPECT_FALSE(back.hasErrors) << back.text;
    EXPECT_EQ(back.scriptData.Dump(), R"({"playerData":"{}","version":3})");
}

}  // namespace
}  // namespace servertest
