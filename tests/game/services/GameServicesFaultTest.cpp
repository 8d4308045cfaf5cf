// The backend client under faults: authentication asked for from several places at once, answers
// lost or late, referral answers of every shape, subscribers coming and going, secrets and ids in
// the log.
#include <string>
#include <utility>
#include <vector>

#include "tests/game/services/ServicesTestSupport.hpp"

using engine::Json;

namespace {

// Filled by the plain function handlers below, which cannot reach a fixture; tests clear it
// between cases or compare it as a whole.
std::vector<std::pair<std::string, int>> gReferrals;  // key and value of each referral message

void OnGenCode(const engine::Message& m) {
    gReferrals.emplace_back("REFER_GENCODE_RESPONSE", m.As<MsgRequestReferralGenCodeResponse>()->response);
}
// Reports a refused or failed CheckReferralCode, while the next handler does so for
// CheckReferralUsed. The table of referral answers below shows the pairing.
void OnUsedCode(const engine::Message& m) {
    gReferrals.emplace_back("REFER_USED_RESPONSE", m.As<MsgRequestReferralUsedCodeResponse>()->response);
}
void OnCheckCode(const engine::Message& m) {
    gReferrals.emplace_back("REFER_CODE_RESPONSE", m.As<MsgRequestReferralCheckResponse>()->response);
}
// Stands for a payment: 1 when this player accepted a friend's code, 0 when somebody used this
// player's code.
void OnGold(const engine::Message& m) {
    gReferrals.emplace_back("REFER_GOLD", m.As<MsgReferGold>()->fromAcceptFriend ? 1 : 0);
}

}  // namespace

// Fixture for tests that hold requests back and answer them by hand through script->AnswerPending.
// Most start with the service unavailable, so that no authentication is sent on its own.
class GameServicesFaultTest : public ServicesTest {
protected:
    GameServicesFaultTest() {
        gReferrals.clear();
        MsgRequestReferralGenCodeResponse::Add(&OnGenCode);
        MsgRequestReferralUsedCodeResponse::Add(&OnUsedCode);
        MsgRequestReferralCheckResponse::Add(&OnCheckCode);
        MsgReferGold::Add(&OnGold);
    }
    // Counts every authentication sent since the start of the test, answered or not, so an
    // unwanted repeat shows as a higher number.
    size_t AuthRequests() const {
        size_t n = 0;
        for (const auto& r : script->sent)
            if (r.kind == "DeviceAuthenticationRequest") ++n;
        return n;
    }
};

TEST_F(GameServicesFaultTest, AuthenticationRunsOnceAtATimeAndEachAnswerReachesSubscribersOnce) {
    script->available = false;
    MakeServices();
    std::vector<std::string> order;
    // Added after the fixture's own subscriber, to show that an answer reaches each of them once.
    services->mMessageHandler.Add([&](GameServices::RESPONSE r, const GameServices::GameServicesData*) {
        if (r == GameServices::AUTH_SUCCESS) order.push_back("second");
    });
    EXPECT_EQ(AuthRequests(), 0u);
    script->available = true;
    Deliver();  // the availability notice authenticates
    EXPECT_EQ(AuthRequests(), 1u);
    // The notice comes with the change from unavailable to available. The frame in between is
    // needed for the client to see the service as gone before it returns.
    script->available = false;
    Deliver();
    script->available = true;
    Deliver();                    // a second notice while the first is unanswered
    services->DeviceAuthAsync();  // the sync screen asks too
    // Both the second notice and the direct call are absorbed, because the first request is still
    // in flight.
    EXPECT_EQ(AuthRequests(), 1u);
    EXPECT_TRUE(services->AuthInFlight());

    ASSERT_TRUE(script->AnswerPending("DeviceAuthenticationRequest", AuthAnswer("u1")));
    Deliver();
    EXPECT_EQ(Codes(), std::vector<GameServices::RESPONSE>{GameServices::AUTH_SUCCESS});
    EXPECT_EQ(order, std::vector<std::string>{"second"});
    EXPECT_FALSE(services->AuthInFlight());
    // Once initialised the notice does not authenticate again.
    script->available = false;
    Deliver();
    script->available = true;
    Deliver();
    EXPECT_EQ(AuthRequests(), 1u);
}

TEST_F(GameServicesFaultTest,
       AnUnansweredAuthenticationStopsBlockingAfterItsTimeOutAndItsLateAnswerIsIgnored) {
    script->available = false;
    MakeServices();
    services->DeviceAuthAsync();
    for (int i = 0; i < 40; ++i)
        rt.Frame(1.0f);  // 40 s without an answer
    // The first attempt has timed out by now, so this call sends a second request instead of being
    // absorbed.
    services->DeviceAuthAsync();
    ASSERT_EQ(AuthRequests(), 2u);
    // Two requests are pending and the older one is answered first, so "late" belongs to the
    // attempt that was given up.
    ASSERT_TRUE(script->AnswerPending("DeviceAuthenticationRequest", AuthAnswer("late")));
    Deliver();
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(services->IsInitialized());
    // This one answers the second request, and only its id is taken over.
    ASSERT_TRUE(script->AnswerPending("DeviceAuthenticationRequest", AuthAnswer("fresh")));
    Deliver();
    EXPECT_EQ(Codes(), std::vector<GameServices::RESPONSE>{GameServices::AUTH_SUCCESS});
    EXPECT_EQ(services->mDeviceId, "fresh");
}

// Each case sends one referral request, answers it with a given script result, and checks that
// exactly one message ends the wait.
TEST_F(GameServicesFaultTest, ReferralAnswersPayGoldOnlyOnExplicitSuccessAndAlwaysEndTheWait) {
    struct Case {
        const char* name;
        // Also the index into the keys array below, which names the request to answer.
        int request;             // 0 request code, 1 check code, 2 check used
        const char* scriptData;  // null: an error answer
        const char* key;         // the one message expected
        int value;
        bool failedCallback;  // ACHIEVEMENT_FAILED reaches the subscribers
    };
    // For a code request the number is passed on as it is: 2.7 becomes 2 and text becomes 0. The
    // two checks are stricter: only a positive number or true pays gold, a negative number is
    // passed on as the refusal, and zero, false, null, text or an object all end as
    // REFER_SERVICE_ERROR.
    const std::vector<Case> cases = {
        {"code registered", 0, R"({"valid":1})", "REFER_GENCODE_RESPONSE", 1, false},
        {"code refused", 0, R"({"valid":-1})", "REFER_GENCODE_RESPONSE", -1, false},
        {"code answer as text", 0, R"({"valid":"yes"})", "REFER_GENCODE_RESPONSE", 0, false},
        {"code answer real", 0, R"({"valid":2.7})", "REFER_GENCODE_RESPONSE", 2, false},
        {"code without valid", 0, "{}", "REFER_GENCODE_RESPONSE", GameServices::REFER_GENCODE_FAILED, false},
        {"code error", 0, nullptr, "REFER_GENCODE_RESPONSE", GameServices::REFER_GENCODE_FAILED, true},
        {"friend code own", 1, R"({"valid":-2})", "REFER_USED_RESPONSE", -2, false},
        {"friend code unknown", 1, R"({"valid":-1.0})", "REFER_USED_RESPONSE", -1, false},
        {"friend code accepted", 1, R"({"valid":1})", "REFER_GOLD", 1, false},
        {"friend code accepted (true)", 1, R"({"valid":true})", "REFER_GOLD", 1, false},
        {"friend code zero pays nothing", 1, R"({"valid":0})", "REFER_USED_RESPONSE",
         GameServices::REFER_SERVICE_ERROR, false},
        {"friend code text pays nothing", 1, R"({"valid":"ok"})", "REFER_USED_RESPONSE",
         GameServices::REFER_SERVICE_ERROR, false},
        {"friend code false pays nothing", 1, R"({"valid":false})", "REFER_USED_RESPONSE",
         GameServices::REFER_SERVICE_ERROR, false},
        {"friend code null", 1, R"({"valid":null})", "REFER_USED_RESPONSE", GameServices::REFER_SERVICE_ERROR,
         false},
        {"friend code error", 1, nullptr, "REFER_USED_RESPONSE", GameServices::REFER_SERVICE_ERROR, true},
        {"nobody used the code", 2, R"({"valid":-1})", "REFER_CODE_RESPONSE", -1, false},
        {"somebody used the code", 2, R"({"valid":1})", "REFER_GOLD", 0, false},
        {"used check zero pays nothing", 2, R"({"valid":0})", "REFER_CODE_RESPONSE",
         GameServices::REFER_SERVICE_ERROR, false},
        {"used check object pays nothing", 2, R"({"valid":{"a":1}})", "REFER_CODE_RESPONSE",
         GameServices::REFER_SERVICE_ERROR, false},
        {"used check error", 2, nullptr, "REFER_CODE_RESPONSE", GameServices::REFER_SERVICE_ERROR, true},
    };
    script->available = false;
    MakeServices();
    const char* keys[] = {"REQUEST_REFERRAL_CODE", "CHECK_REFERRAL_CODE", "CHECK_REFERRAL_USED"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gReferrals.clear();
        seen.clear();
        if (c.request == 0) services->RequestReferralCode("ABCD");
        if (c.request == 1) services->CheckReferralCode("WXYZ");
        if (c.request == 2) services->CheckReferralUsed();
        // Fails the case if no request with this key is pending, which also proves that the call
        // above sent the expected one.
        ASSERT_TRUE(script->AnswerPending(keys[c.request],
                                          c.scriptData ? ScriptAnswerText(c.scriptData) : ErrorAnswer()));
        Deliver();
        // Exactly one message: none would leave a screen waiting, and two could pay twice.
        ASSERT_EQ(gReferrals.size(), 1u);
        EXPECT_EQ(gReferrals[0].first, c.key);
        EXPECT_EQ(gReferrals[0].second, c.value);
        // Only an answer flagged as an error reaches the subscribers as well; a refusal or an odd
        // value is reported through the message alone.
        EXPECT_EQ(Codes(), c.failedCallback
                               ? std::vector<GameServices::RESPONSE>{GameServices::ACHIEVEMENT_FAILED}
                               : std::vector<GameServices::RESPONSE>{});
    }
}

TEST_F(GameServicesFaultTest, AnUnansweredReferralRequestEndsItsWaitAfterItsTimeOut) {
    script->available = false;
    MakeServices();
    services->CheckReferralCode("WXYZ");
    services->RequestReferralCode("ABCD");
    // After 19 s nothing may have ended; two more frames bring it to 21 s, so the limit lies
    // around 20 s.
    for (int i = 0; i < 19; ++i)
        rt.Frame(1.0f);
    EXPECT_TRUE(gReferrals.empty());
    rt.Frame(1.0f);
    rt.Frame(1.0f);
    // Each request ends with the failure value of its own kind, in the order in which they were
    // sent.
    const std::vector<std::pair<std::string, int>> timedOut = {
        {"REFER_USED_RESPONSE", GameServices::REFER_SERVICE_ERROR},
        {"REFER_GENCODE_RESPONSE", GameServices::REFER_GENCODE_FAILED}};
    EXPECT_EQ(gReferrals, timedOut);
    // The backend's late verdict still counts: an accepted code pays once.
    ASSERT_TRUE(script->AnswerPending("CHECK_REFERRAL_CODE", ScriptAnswerText(R"({"valid":1})")));
    Deliver();
    ASSERT_EQ(gReferrals.size(), 3u);
    EXPECT_EQ(gReferrals[2], (std::pair<std::string, int>{"REFER_GOLD", 1}));
    // The code request is still unanswered here, so this also shows that its time-out is not
    // reported again.
    for (int i = 0; i < 30; ++i)
        rt.Frame(1.0f);
    EXPECT_EQ(gReferrals.size(), 3u);  // nothing times out twice
}

TEST_F(GameServicesFaultTest, SubscribersGetEveryOutcomeInOrderAndMayLeaveDuringOne) {
    script->available = false;
    MakeServices();
    std::vector<std::string> calls;
    int second = 0;
    // Captures second by reference, because the handler it removes is only added afterwards; the
    // value is set by the time an outcome is delivered.
    services->mMessageHandler.Add([&](GameServices::RESPONSE, const GameServices::GameServicesData*) {
        calls.push_back("a");
        services->mMessageHandler.Remove(second);  // the next one leaves before its turn
    });
    second = services->mMessageHandler.Add(
        [&](GameServices::RESPONSE, const GameServices::GameServicesData*) { calls.push_back("b"); });
    services->mMessageHandler.Add(
        [&](GameServices::RESPONSE, const GameServices::GameServicesData*) { calls.push_back("c"); });
    services->AchievementA();
    ASSERT_TRUE(script->AnswerPending("AWARD_ACH1", ScriptAnswer(Json())));
    Deliver();
    // "b" is skipped although it was subscribed when delivery began, and "c" still gets its turn
    // after the removal.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Codes(), std::vector<GameServices::RESPONSE>{GameServices::ACHIEVEMENT_SUCCESS});
}

TEST_F(GameServicesFaultTest, AnswersAfterTheClientIsGoneReachNobody) {
    script->available = false;
    MakeServices();
    services->PullPlayerDataAsync();
    // The client goes away while its query is still in flight, so the answer below finds no object
    // to call.
    engine::DestroyImmediate(services->GetGameObject());
    ASSERT_TRUE(script->AnswerPending("PLAYER_DATA_QUERY", ScriptAnswerText(R"({"playerData":"{}"})")));
    Deliver();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(GameServices::Instance(), nullptr);
}

TEST_F(GameServicesFaultTest, WithoutATransportEveryRequestFailsOnce) {
    script->available = false;
    MakeServices();
    // With no transport at all there is nothing to wait for: each request must still report its
    // own failure, or its caller would wait without end.
    engine::BackendSdk::Instance().SetTransport(nullptr);
    services->PullPurchDataAsync();
    services->PushSaveDataAsync("{}", 1);
    services->StoreBuyGold(5);
    Deliver();
    // The failures come in the order of the calls, one for each.
    EXPECT_EQ(Codes(), (std::vector<GameServices::RESPONSE>{GameServices::PURCHDB_QUERY_FAILED,
                                                            GameServices::STORE_PLAYER_FAILED,
                                                            GameServices::ANALYTICS_FAILED}));
}

TEST_F(GameServicesFaultTest, SettingsAndPushedMessagesStayOutOfTheOrdinaryLog) {
    script->available = false;
    MakeServices();
    engine::LogCapture log;
    // A recognisable marker for the stored code. The request is then answered with an error, to
    // show that the failure path does not write the code to the log.
    services->mReferralUsedCode = "ZZQQ";
    services->CheckReferralUsed();
    ASSERT_TRUE(script->AnswerPending("CHECK_REFERRAL_USED", ErrorAnswer()));
    Deliver();
    EXPECT_FALSE(log.Contains("ZZQQ"));
}
