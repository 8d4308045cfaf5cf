// Faults of the in-process transport as tests inject them: the scripted delay in frames and
// seconds, an error flag, a missing or null script-data key, an answer that never comes, answers
// out of order, and a service that is unavailable until a time.
#include <gtest/gtest.h>

#include "tests/server/support/ServerTestSupport.hpp"

namespace servertest {
namespace {

using Fault = server::InProcessFault;

// Runs one device against an in-process server under scripted faults, with time read from the
// `clock` member, so seconds pass only when a test assigns it. Send queues a request whose
// callback notes its name in `order` and keeps the answer in `last`, and the test then calls Poll
// to bring answers in. device.Event is the shorter route that returns the answer itself. A fault
// is added before the request it is meant for, and the ones added without a count serve a single
// request.
class FaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        device.Auth("device-fault-0001");
        t().SetClock([this] { return clock; });
    }
    server::InProcessTransport& t() { return device.Transport(); }
    // Sends a log event and records the order of answers in `order` under the name.
    void Send(const std::string& eventKey, const std::string& name, const std::string& attributes = "{}") {
        Json data = J(attributes);
        data.Set("eventKey", eventKey);
        // `name` is captured by copy because the callback runs in a later Poll, when the arguments
        // of Send are gone.
        t().Send({"LogEventRequest", data}, [this, name](const BackendResponse& r) {
            order.push_back(name);
            last = r;
        });
    }

    // Declared before `device`, whose initialiser uses it: members are built in declaration order.
    std::shared_ptr<server::BackendServer> server = MemoryServer();
    TestDevice device{server};
    double clock = 0;
    std::vector<std::string> order;
    BackendResponse last;
};

TEST_F(FaultTest, AnswersWaitForTheScriptedFramesAndSeconds) {
    t().SetDelayFrames(3);
    t().SetDelaySeconds(0.5);
    Send("QUERY_DATETIME", "a");
    t().Poll();
    t().Poll();
    clock = 1.0;
    t().Poll();
    EXPECT_EQ(order.size(), 1u) << "due after three Polls once half a second has passed";
    // With no frames to wait for, only time holds b back: sent at 1.0 with a delay of 0.5 it is
    // due at 1.5, so the Poll at 1.4 brings nothing and the one at 1.5 does.
    t().SetDelayFrames(0);
    Send("QUERY_DATETIME", "b");
    clock = 1.4;
    t().Poll();
    EXPECT_EQ(order.size(), 1u) << "frames alone are not enough";
    clock = 1.5;
    t().Poll();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
}

TEST_F(FaultTest, AnErrorFlagReachesTheClientAndTheServerNeverSeesTheRequest) {
    t().AddFault(Fault::ErrorFlag("STORE_PLAYER"));
    Send("STORE_PLAYER", "push", R"({"VERSION":1,"PLAYER_DATA":"{\"mGold\":1}"})");
    t().Poll();
    EXPECT_TRUE(last.hasErrors);
    EXPECT_TRUE(last.scriptData.IsNull());
    // This query has to come before the STORE_PLAYER below, which succeeds and would leave a
    // profile to find.
    EXPECT_FALSE(device.Event("PLAYER_DATA_QUERY").scriptData.Contains("playerData")) << "nothing stored";
    EXPECT_FALSE(device.Event("STORE_PLAYER", R"({"VERSION":1,"PLAYER_DATA":"{}"})").hasErrors) << "used up";
}

TEST_F(FaultTest, AMissingOrNullKeyLeavesTheRestOfTheAnswer) {
    device.Event("STORE_PLAYER", R"({"VERSION":2,"PLAYER_DATA":"{}"})");
    // Two faults on one event are spent in the order added, one per query: the first answer lacks
    // the key, the second holds null, and the third query gets the whole answer.
    t().AddFault(Fault::MissingKey("PLAYER_DATA_QUERY", "playerData"));
    t().AddFault(Fault::NullKey("PLAYER_DATA_QUERY", "playerData"));
    t().AddFault(Fault::NullKey("CUSTOMER_SERVICE", "customerService"));
    EXPECT_EQ(device.Event("PLAYER_DATA_QUERY").scriptData.Dump(), R"({"version":2})");
    EXPECT_EQ(device.Event("PLAYER_DATA_QUERY").scriptData.Dump(), R"({"playerData":null,"version":2})");
    EXPECT_EQ(device.Event("CUSTOMER_SERVICE").scriptData.Dump(), R"({"customerService":null})");
    EXPECT_EQ(device.Event("PLAYER_DATA_QUERY").scriptData.Dump(), R"({"playerData":"{}","version":2})");
}

TEST_F(FaultTest, ALostAnswerNeverComesThoughTheServerActed) {
    t().AddFault(Fault::NoAnswer("STORE_PLAYER"));
    Send("STORE_PLAYER", "push", R"({"VERSION":7,"PLAYER_DATA":"{}"})");
    for (int i = 0; i < 50; ++i)
        t().Poll();
    EXPECT_TRUE(order.empty());
    // Nothing pending shows that the answer was dropped, not merely held back beyond the 50 Polls.
    EXPECT_EQ(t().PendingAnswers(), 0u);
    EXPECT_EQ(device.Event("PLAYER_DATA_QUERY").scriptData.Find("version")->Dump(), "7");
}

TEST_F(FaultTest, ALateAnswerComesAfterThoseSentLaterAndAFaultCanLastForEver) {
    t().AddFault(Fault::Late("AIRCRAFT_VERSION_QUERY", 2));
    Send("AIRCRAFT_VERSION_QUERY", "aircraft", R"({"version":"1_0"})");
    Send("MISSIONS_VERSION_QUERY", "missions", R"({"version":"1_0"})");
    Send("PURCHASABLE_VERSION_QUERY", "purchasables", R"({"version":"1_0"})");
    for (int i = 0; i < 3; ++i)
        t().Poll();
    EXPECT_EQ(order, (std::vector<std::string>{"missions", "purchasables", "aircraft"}));

    t().AddFault(Fault::ErrorFlag("", -1));  // every request from now on
    // Repeated because a fault for a single request would pass the first round and fail the
    // second.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(device.Event("QUERY_DATETIME").hasErrors);
}

TEST_F(FaultTest, AnUnavailableServiceFailsEveryRequestUntilItsTimeAndTheSdkAnnouncesBoth) {
    // The delay and clock settings go through `owned` before the move, which leaves that pointer
    // null.
    auto owned = std::make_unique<server::InProcessTransport>(server);
    owned->SetClock([this] { return clock; });
    owned->SetUnavailableUntil(5.0);
    SdkOnTransport on(std::move(owned));
    engine::BackendSdk& sdk = on.Sdk();
    std::vector<bool> notices;
    sdk.AddAvailabilityListener([&](bool up) { notices.push_back(up); });
    BackendResponse auth;
    sdk.Send({"DeviceAuthenticationRequest", Json::Object()}, [&](const BackendResponse& r) { auth = r; });
    sdk.Poll();
    EXPECT_TRUE(auth.hasErrors);
    EXPECT_FALSE(sdk.Available());
    EXPECT_TRUE(notices.empty()) << "no change yet: it was never available";
    // The limit itself already counts as available, and the notice comes from Poll alone, before
    // another request is sent.
    clock = 5.0;
    sdk.Poll();
    EXPECT_EQ(notices, (std::vector<bool>{true}));
    // `auth` still holds the failed answer here, so the checks below pass only if a new one
    // arrives.
    sdk.Send({"DeviceAuthenticationRequest", Json::Object()}, [&](const BackendResponse& r) { auth = r; });
    sdk.Poll();
    EXPECT_FALSE(auth.hasErrors);
    EXPECT_FALSE(auth.userId.empty());
}

}  // namespace
}  // namespace servertest
