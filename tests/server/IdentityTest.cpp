// Identity is the session: a forged "deviceId" attribute gets nothing of another device's grants,
// profile or referrals. Grants go pending, delivered, acknowledged; referral use is one-shot.
#include <gtest/gtest.h>

#include "tests/server/support/ServerTestSupport.hpp"

namespace servertest {
namespace {

// Sets three authenticated devices against each other on one server to show that requests act for
// the player of the session. Forged sends a log event over one device's session with another's
// user id in the attributes, and the checks then look at what either player holds. Each test
// builds up server state line by line, so its calls cannot be reordered freely.
class IdentityTest : public ::testing::Test {
protected:
    void SetUp() override {
        a.Auth("device-aaaa-0001");
        b.Auth("device-bbbb-0001");
        c.Auth("device-cccc-0001");
    }
    // Asks as `who`, claiming to be `claimed` in the "deviceId" attribute.
    BackendResponse Forged(TestDevice& who, const std::string& eventKey, const TestDevice& claimed,
                           const std::string& attributes = "{}") {
        Json data = J(attributes);
        data.Set("eventKey", eventKey);
        data.Set("deviceId", claimed.userId);
        return who.Ask("LogEventRequest", data);
    }

    std::shared_ptr<server::BackendServer> server = MemoryServer();
    // All three share the one server; with a server each, no test could show one player's data
    // kept from another.
    TestDevice a{server}, b{server}, c{server};
};

TEST_F(IdentityTest, GrantsGoToTheSessionsPlayerOnlyAndStayUntilAcknowledged) {
    ASSERT_TRUE(server->AddGrant(a.userId, J(R"({"uuid":1001,"qty":1})")));
    ASSERT_TRUE(server->AddGrant(a.userId, J(R"({"gold":500})")));

    EXPECT_EQ(Forged(b, "CUSTOMER_SERVICE", a).scriptData.Dump(), "{}") << "B claiming A's id gets nothing";
    Forged(b, "CUSTOMER_SERVICE_ACK", a);
    EXPECT_EQ(server->PendingGrants(a.userId), 2) << "nor can B acknowledge A's grants";

    const std::string grants = R"({"customerService":[{"uuid":1001,"qty":1},{"gold":500}]})";
    // The forgery runs the other way here: a false id does not cost A its own grants either.
    EXPECT_EQ(Forged(a, "CUSTOMER_SERVICE", b).scriptData.Dump(), grants);
    EXPECT_EQ(a.Event("CUSTOMER_SERVICE").scriptData.Dump(), grants) << "delivered, not yet acknowledged";
    // A grant added after the check is not acknowledged with the ones the player applied.
    ASSERT_TRUE(server->AddGrant(a.userId, J(R"({"silver":900})")));
    // Three grants are held but only two have been delivered, so this clears those two and leaves
    // 1, the silver.
    a.Event("CUSTOMER_SERVICE_ACK");
    EXPECT_EQ(server->PendingGrants(a.userId), 1);
    EXPECT_EQ(a.Event("CUSTOMER_SERVICE").scriptData.Dump(), R"({"customerService":[{"silver":900}]})");
    a.Event("CUSTOMER_SERVICE_ACK");
    EXPECT_EQ(a.Event("CUSTOMER_SERVICE").scriptData.Dump(), "{}");
}

TEST_F(IdentityTest, AProfileIsTheSessionsPlayersOwn) {
    a.Event("STORE_PLAYER", R"({"VERSION":5,"PLAYER_DATA":"{\"mGold\":9000}"})");
    // Version and gold both differ from A's, so a store that landed on A's profile would show in
    // the next query.
    Forged(b, "STORE_PLAYER", a, R"({"VERSION":99,"PLAYER_DATA":"{\"mGold\":0}"})");
    EXPECT_EQ(a.Event("PLAYER_DATA_QUERY").scriptData.Dump(),
              R"({"playerData":"{\"mGold\":9000}","version":5})");
    // C is asked, not B, because B has sent a store of its own in this test.
    EXPECT_EQ(Forged(c, "PLAYER_DATA_QUERY", a).scriptData.Dump(), "{}") << "C has no profile of its own";
}

TEST_F(IdentityTest, AReferralPaysOncePerDeviceAndItsOwnerClaimsEachUseOnce) {
    EXPECT_EQ(a.Valid("REQUEST_REFERRAL_CODE", "ABCD"), 1);
    EXPECT_EQ(b.Valid("REQUEST_REFERRAL_CODE", "ABCD"), -1) << "taken by another player";
    EXPECT_EQ(b.Valid("REQUEST_REFERRAL_CODE", "EFGH"), 1);

    EXPECT_EQ(Forged(b, "CHECK_REFERRAL_CODE", a, R"({"code":"ABCD"})").scriptData.Find("valid")->Dump(), "1")
        << "B's entry of A's code counts for B, whatever id it claims";
    EXPECT_EQ(b.Valid("CHECK_REFERRAL_CODE", "ABCD"), -1) << "the same code again pays nothing";
    EXPECT_EQ(b.Valid("CHECK_REFERRAL_CODE", "IJKL"), -1) << "nor does an unknown one";
    // IJKL was unknown a line ago. Once C registers it, the -1 that follows comes from B having
    // had its one referral.
    EXPECT_EQ(c.Valid("REQUEST_REFERRAL_CODE", "IJKL"), 1);
    EXPECT_EQ(b.Valid("CHECK_REFERRAL_CODE", "IJKL"), -1) << "one accepted referral per device";

    // Asked while A's use is still unclaimed, so there is something C could have taken.
    EXPECT_EQ(Forged(c, "CHECK_REFERRAL_USED", a).scriptData.Find("valid")->Dump(), "-1")
        << "C cannot claim A's use";
    // No player registered AAAA, yet the claim succeeds: it is the session's player that counts
    // here, not the code sent.
    EXPECT_EQ(a.Valid("CHECK_REFERRAL_USED", "AAAA"), 1);
    EXPECT_EQ(a.Valid("CHECK_REFERRAL_USED", "AAAA"), -1) << "each use is claimed once";
    // Registering a code of its own does not stop C from entering A's. That makes two uses for A,
    // matched by two claims, and the third claim gives -1.
    EXPECT_EQ(c.Valid("CHECK_REFERRAL_CODE", "ABCD"), 1);
    EXPECT_EQ(a.Valid("CHECK_REFERRAL_USED", "AAAA"), 1) << "a second friend, a second claim";
    EXPECT_EQ(a.Valid("CHECK_REFERRAL_USED", "AAAA"), -1);
    EXPECT_EQ(b.Valid("CHECK_REFERRAL_USED", "AAAA"), -1) << "nobody used B's code";
}

}  // namespace
}  // namespace servertest
