// The unlock tree reports the gold it awards to analytics through the backend client.
#include <string>

#include "game/GameLogic.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "tests/game/services/ServicesTestSupport.hpp"

// The purchasables list is kept behind static functions and would outlive the test, so it is reset
// here as well as at the start of the test.
class UnlockAnalyticsTest : public ServicesTest {
protected:
    ~UnlockAnalyticsTest() override { PurchasablesInfoList::Reset(); }
};

// The first unlock makes the item owned, which is what stops the second from paying again. The
// checks must agree: gold rises by 5, not 10, and a single report goes out.
TEST_F(UnlockAnalyticsTest, AwardedGoldIsReportedOncePerFirstUnlock) {
    PurchasablesInfoList::Reset();
    PurchasablesInfoList* items = PurchasablesInfoList::CreateFromJson(
        R"([{"enabled":true,"uuid":13005000,"cat":13,"awardgold":5},{"uuid":13001000,"cat":13}])");
    ASSERT_NE(items, nullptr);
    MakeServices();
    GameLogic* logic = engine::GameObject::Create("GameLogic")->AddComponent<GameLogic>();
    logic->mPurchaseableInfoList = items;
    // Read beforehand so the check does not depend on the starting balance.
    const int32_t gold = logic->GetProfile().mGold;
    logic->UnlockItems(*items->FindItemByUuid(13005000));
    logic->UnlockItems(*items->FindItemByUuid(13005000));  // owned now: no award, no report
    Deliver();
    EXPECT_EQ(logic->GetProfile().mGold, gold + 5);
    int reports = 0;
    // Other requests may share this list, so only analytics requests with the key Buy Gold count.
    for (const engine::BackendRequest& r : script->sent) {
        std::string key;
        if (r.kind == "AnalyticsRequest" && r.data.Find("key") && r.data.Find("key")->GetString(key) &&
            key == "Buy Gold")
            ++reports;
    }
    EXPECT_EQ(reports, 1);
}
