// The backend SDK: answers only through Poll (the runtime's frame), the device's own id kept in the
// files directory, the session taken from device authentication and handed to the transport,
// availability notices on change only, pushed messages, and analytics as one request.
#include "engine/backend/BackendSdk.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/backend/BackendWire.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/Runtime.hpp"
#include "tests/engine/support/EngineTest.hpp"
#include "tests/engine/support/FileFaults.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A transport that records what it is sent and answers when the test says so.
struct ScriptedTransport : BackendTransport {
    // A request as the SDK passed it on, with the callback kept beside it so that a test can
    // answer later, or answer the same request twice.
    struct Sent {
        BackendRequest request;
        BackendCallback onAnswer;
    };
    // The records belong to the fixture and are only pointed to here: the SDK owns the transport
    // and may drop it in the middle of a test, while the test still has to read what was sent.
    std::vector<Sent>* sent;
    std::vector<std::string>* tokens;
    bool* available;
    std::vector<Json>* messages;
    // Answers queued by the fixture's Answer. They wait here until the next Poll, which stands in
    // for the network delay.
    std::vector<std::pair<BackendCallback, BackendResponse>> due;

    void Send(const BackendRequest& request, BackendCallback onAnswer) override {
        sent->push_back({request, std::move(onAnswer)});
    }
    void Poll() override {
        // The list is moved to a local before a callback runs, because a callback may queue
        // another answer or make the SDK drop this transport. The loop then touches nothing but
        // the local, and an answer queued meanwhile waits for the next Poll.
        auto now = std::move(due);
        due.clear();
        for (auto& [cb, answer] : now)
            cb(answer);
    }
    bool Available() const override { return *available; }
    void SetSessionToken(const std::string& token) override { tokens->push_back(token); }
    // The exchange hands the messages over and leaves the list empty, so a pushed message is taken
    // once.
    std::vector<Json> TakeMessages() override { return std::exchange(*messages, {}); }
};

class BackendSdkTest : public EngineTest {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run side by side out of each
        // other's device id file.
        dir = fs::temp_directory_path() / ("nimbo-backend-sdk-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        Device::OverrideFilesDirectory(dir.string());
        BackendSdk::ResetForTests();
    }
    void TearDown() override {
        // Runs while the records still exist: the fixture's members, which the transport points
        // into, are destroyed after TearDown.
        BackendSdk::ResetForTests();
        Device::ResetOverrides();
        fs::remove_all(dir);
        EngineTest::TearDown();
    }
    // Ownership goes to the SDK, so the returned pointer is good only as long as this transport
    // stays installed.
    ScriptedTransport* Install() {
        auto t = std::make_unique<ScriptedTransport>();
        // The four pointers are set before the SDK gets the transport, since its methods
        // dereference them without a check.
        t->sent = &sent;
        t->tokens = &tokens;
        t->available = &available;
        t->messages = &messages;
        ScriptedTransport* raw = t.get();
        BackendSdk::Instance().SetTransport(std::move(t));
        return raw;
    }
    // Answers the n-th request sent with the given server answer, due at the transport's next Poll.
    void Answer(ScriptedTransport* t, size_t n, const char* answerJson) {
        // The index n counts from 0 over the requests of the whole test, and at() throws if that
        // request was never sent. The callback is copied, not moved, so the same request can be
        // answered again.
        t->due.emplace_back(sent.at(n).onAnswer, ResponseFromAnswer(Json::Parse(answerJson).value));
    }

    fs::path dir;
    std::vector<ScriptedTransport::Sent> sent;
    std::vector<std::string> tokens;
    std::vector<Json> messages;
    bool available = true;
};

TEST_F(BackendSdkTest, WithoutTransportEveryRequestFailsAtTheNextPollNotBefore) {
    BackendSdk& sdk = BackendSdk::Instance();
    int answers = 0;
    BackendResponse got;
    sdk.Send({"LogEventRequest", Json::Object()}, [&](const BackendResponse& r) {
        ++answers;
        got = r;
    });
    EXPECT_EQ(answers, 0) << "never answered inside Send";
    EXPECT_FALSE(sdk.Available());
    // The first Poll delivers the failure and the second must add nothing, so the count goes 0, 1,
    // 1.
    sdk.Poll();
    ASSERT_EQ(answers, 1);
    EXPECT_TRUE(got.hasErrors);
    EXPECT_TRUE(got.scriptData.IsNull());
    sdk.Poll();
    EXPECT_EQ(answers, 1) << "each answer once";
}

TEST_F(BackendSdkTest, TheRuntimeFrameDeliversAnswers) {
    Runtime runtime;
    ScriptedTransport* t = Install();
    int answers = 0;
    BackendSdk::Instance().Send({"LogEventRequest", Json::Object()},
                                [&](const BackendResponse&) { ++answers; });
    Answer(t, 0, R"({"scriptData":{}})");
    // The test never calls the SDK's Poll itself, so the answer can arrive only if the frame polls
    // the SDK.
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(answers, 1);
}

TEST_F(BackendSdkTest, DeviceIdIsMadeOnceAndKeptInTheFilesDirectory) {
    const std::string id = BackendSdk::Instance().DeviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(enginetest::ReadFile(dir / BackendSdk::DEVICE_ID_FILE), id);
    BackendSdk::ResetForTests();  // a new run reads the same file
    EXPECT_EQ(BackendSdk::Instance().DeviceId(), id);

    // A damaged file is replaced by a new id, with a warning.
    std::ofstream(dir / BackendSdk::DEVICE_ID_FILE) << "../../etc/passwd";
    BackendSdk::ResetForTests();
    // The capture has to stand before DeviceId is called, because the warning is written during
    // that call, when the damaged file is read.
    LogCapture log;
    const std::string fresh = BackendSdk::Instance().DeviceId();
    EXPECT_NE(fresh, id);
    EXPECT_EQ(enginetest::ReadFile(dir / BackendSdk::DEVICE_ID_FILE), fresh);
    EXPECT_TRUE(log.Contains("device id file", LogLevel::Warning));
}

TEST_F(BackendSdkTest, AuthenticationSendsTheDeviceIdAndKeepsTheSessionToken) {
    ScriptedTransport* t = Install();
    BackendSdk& sdk = BackendSdk::Instance();
    std::string userId;
    sdk.Send({"DeviceAuthenticationRequest", Json::Object()},
             [&](const BackendResponse& r) { userId = r.userId; });
    ASSERT_EQ(sent.size(), 1u);
    std::string deviceId;
    // The caller sent an empty object, so the id found here was added by the SDK before the
    // request reached the transport.
    ASSERT_TRUE(sent[0].request.data.Find("deviceId")->GetString(deviceId));
    EXPECT_EQ(deviceId, sdk.DeviceId());

    // A failed authentication keeps no session.
    Answer(t, 0, R"({"error":{"deviceId":"INVALID"}})");
    sdk.Poll();
    EXPECT_TRUE(tokens.empty());
    EXPECT_EQ(sdk.SessionToken(), "");

    // Two authentications are answered within one Poll. Both tokens reach the transport in the
    // order of the answers, and the later one, t2, stays as the session. These requests also cover
    // null data and, in the first, a null callback.
    sdk.Send({"DeviceAuthenticationRequest", Json()}, nullptr);
    Answer(t, 1, R"({"userId":"u1","authToken":"t1","newPlayer":true})");
    sdk.Send({"DeviceAuthenticationRequest", Json()}, [&](const BackendResponse& r) { userId = r.userId; });
    Answer(t, 2, R"({"userId":"u1","authToken":"t2","newPlayer":false})");
    sdk.Poll();
    EXPECT_EQ(userId, "u1");
    EXPECT_EQ(tokens, (std::vector<std::string>{"t1", "t2"}));
    EXPECT_EQ(sdk.SessionToken(), "t2");

    // An id the caller gives is kept (the extended authentication).
    Json own = Json::Object();
    own.Set("deviceId", "feedfacefeedface");
    sdk.Send({"DeviceAuthenticationRequest", own}, nullptr);
    EXPECT_EQ(*sent[3].request.data.Find("deviceId")->StringPtr(), "feedfacefeedface");
}

TEST_F(BackendSdkTest, AvailabilityIsAnnouncedOnChangeAndMessagesReachEveryListener) {
    Install();
    BackendSdk& sdk = BackendSdk::Instance();
    std::vector<std::string> seen;
    sdk.AddAvailabilityListener([&](bool up) { seen.push_back(up ? "up" : "down"); });
    // The returned number is the handle for removing this listener later; the second listener
    // stays to the end, so its number is dropped.
    const int first = sdk.AddMessageListener([&](const Json& m) { seen.push_back("a:" + m.Dump()); });
    sdk.AddMessageListener([&](const Json& m) { seen.push_back("b:" + m.Dump()); });
    // The first Poll announces "up" although nothing has changed yet, as the listener has not
    // heard a state before. The second finds the same state and stays silent.
    sdk.Poll();
    sdk.Poll();
    available = false;
    sdk.Poll();
    messages.push_back(Json(7));
    sdk.Poll();
    sdk.RemoveMessageListener(first);
    messages.push_back(Json(8));
    // The message and the change of state fall into the same Poll. The expected list has "b:8"
    // before "up", which fixes the order: messages go out first, then availability.
    available = true;
    sdk.Poll();
    EXPECT_EQ(seen, (std::vector<std::string>{"up", "down", "a:7", "b:7", "b:8", "up"}));
}

TEST_F(BackendSdkTest, AnalyticsIsOneRequestWithTheAttributesInOrderAndTheirKinds) {
    Install();
    BackendSdk& sdk = BackendSdk::Instance();
    // Numbers, strings and flags come as separate groups but end up in one flat data object, in
    // the order of the arguments.
    sdk.SendAnalytics("Mission Failed", {{"RegionId", 2}, {"TimeInMission", 12.5}}, {{"Uuid", "m-1"}},
                      {{"Stars1", true}, {"Stars2", false}}, nullptr);
    sdk.SendAnalytics("Grabbing OBB", {}, {}, {}, nullptr);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].request.kind, "AnalyticsRequest");
    EXPECT_EQ(
        sent[0].request.data.Dump(),
        R"({"key":"Mission Failed","data":{"RegionId":2,"TimeInMission":12.5,"Uuid":"m-1","Stars1":true,)"
        R"("Stars2":false}})");
    // RegionId must stay a whole number, 2 and not 2.0, although it shares its list with 12.5.
    EXPECT_TRUE(sent[0].request.data.Find("data")->Find("RegionId")->IsWhole());
    EXPECT_EQ(sent[1].request.data.Dump(), R"({"key":"Grabbing OBB"})")
        << "no data object without attributes";
}

TEST_F(BackendSdkTest, ReplacingTheTransportFromAnAnswerIsSafeAndDropsItsSession) {
    ScriptedTransport* t = Install();
    BackendSdk& sdk = BackendSdk::Instance();
    sdk.Send({"DeviceAuthenticationRequest", Json()}, nullptr);
    Answer(t, 0, R"({"userId":"u1","authToken":"t1"})");
    sdk.Poll();
    // Without a session at this point, the empty token checked at the end would prove nothing.
    ASSERT_EQ(sdk.SessionToken(), "t1");
    int answers = 0;
    sdk.Send({"LogEventRequest", Json::Object()}, [&](const BackendResponse&) {
        ++answers;
        sdk.SetTransport(nullptr);  // the transport being polled goes away
    });
    // Index 1, because the authentication was request 0. Both answers are queued before the Poll,
    // so the second is delivered after the first has already removed the transport.
    Answer(t, 1, R"({"scriptData":{}})");
    Answer(t, 1, R"({"scriptData":{}})");  // a second answer in the same round is still delivered
    sdk.Poll();
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(sdk.SessionToken(), "");
    EXPECT_FALSE(sdk.Available());
}

}  // namespace
}  // namespace engine
