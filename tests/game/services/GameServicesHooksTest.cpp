// The backend client's small services and the controller's profile push.
#include <string>
#include <vector>

#include "framework/menu/MenuManager.hpp"
#include "game/GameLogic.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/GSDownloadable.hpp"
#include "tests/game/services/ServicesTestSupport.hpp"

namespace {

// Kept at file scope because OnRate is registered as a plain function and has no object to write
// into.
std::vector<int> gRates;  // RATE_RESPONSE values in order
void OnRate(const engine::Message& m) {
    gRates.push_back(static_cast<int>(m.As<MsgRateResponse>()->mResposne));
}

}  // namespace

class GameServicesHooksTest : public ServicesTest {
protected:
    GameServicesHooksTest() {
        // Cleared for each test, since the vector outlives the fixture.
        gRates.clear();
        // Must be set before MakeServices: an available transport would send an authentication at
        // start, and the tests here count on script->sent being empty.
        script->available = false;
        MakeServices();
    }
};

TEST_F(GameServicesHooksTest, RateAnswersBecomeMessagesAndTheRateScreenIsPushed) {
    MsgRateResponse::Add(&OnRate);
    services->OnRateDeclined();
    services->OnRateAccepted();
    services->OnRateLater();
    // Declined gives 0, accepted 1 and later 2, in the order of the three calls above.
    EXPECT_EQ(gRates, (std::vector<int>{0, 1, 2}));

    engine::LogCapture log;
    services->ShowRateUs();
    EXPECT_TRUE(log.Contains("no menu manager", engine::LogLevel::Warning));
    engine::GameObject::Create("Menus")->AddComponent<MenuManager>();
    // Drops the first call's entries, so the match below can only come from the second call.
    log.Clear();
    services->ShowRateUs();  // the manager is asked for the screen by name
    EXPECT_TRUE(log.Contains("Push2(MenuRateUs)"));
}

TEST_F(GameServicesHooksTest, TheDeviceTimeFollowsItsOverride) {
    // An instant in the past, so the real clock cannot equal it once the override is cleared.
    const auto when = std::chrono::system_clock::from_time_t(1700000000);
    GameServices::OverrideDeviceTime(when);
    EXPECT_EQ(GameServices::GetDeviceTime(), when);
    GameServices::ClearDeviceTimeOverride();
    EXPECT_NE(GameServices::GetDeviceTime(), when);
}

TEST_F(GameServicesHooksTest, TheProfileIsPushedOnlyWhilePushesAreAllowed) {
    GameLogic* logic = engine::GameObject::Create("GameLogic")->AddComponent<GameLogic>();
    logic->GetProfile().mVersion = 6;
    logic->PushProfile();
    // Pushes are off until SetAllowSavesToBackend(true), so the first PushProfile sends nothing.
    EXPECT_TRUE(script->sent.empty());
    logic->SetAllowSavesToBackend(true);
    logic->PushProfile();
    ASSERT_EQ(script->sent.size(), 1u);
    const engine::Json& data = script->sent[0].data;
    // Dump gives JSON text: a string keeps its quotes, while the version 6 has none and so is a
    // number.
    EXPECT_EQ(data.Find("eventKey")->Dump(), R"("STORE_PLAYER")");
    EXPECT_EQ(data.Find("VERSION")->Dump(), "6");
    // PLAYER_DATA is a string that itself holds the profile's JSON, not a nested object, so it is
    // unpacked before the comparison.
    std::string text;
    data.Find("PLAYER_DATA")->GetString(text);
    EXPECT_EQ(text, logic->GetProfile().ToJsonString());
}

TEST_F(GameServicesHooksTest, AReadyDownloadableAsksForNothingAndAnErrorAnswerEndsIt) {
    auto ready = std::make_shared<GSDownloadable>("ships");
    ready->SetStatus(GSDownloadable::GS_READY);
    bool called = false;
    services->GetDownloadable(ready, [&](bool) { called = true; });
    EXPECT_TRUE(script->sent.empty());
    // The callback has not run either when the call returns; a ready item has to be recognised by
    // its status.
    EXPECT_FALSE(called);

    auto missing = std::make_shared<GSDownloadable>("ships");
    // Starts as true so that the false expected below can only have come from the callback.
    bool result = true;
    services->GetDownloadable(missing, [&](bool ok) { result = ok; });
    ASSERT_EQ(SentKeys(), std::vector<std::string>{"GetDownloadableUrlRequest"});
    EXPECT_EQ(missing->GetStatus(), GSDownloadable::GS_RESOLVING_URL);
    ASSERT_TRUE(script->AnswerPending("GetDownloadableUrlRequest", ErrorAnswer()));
    Deliver();
    EXPECT_EQ(missing->GetStatus(), GSDownloadable::GS_ERROR);
    EXPECT_FALSE(result);
    EXPECT_FALSE(missing->GetError().empty());
}
