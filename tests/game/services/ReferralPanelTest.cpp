// The refer-a-friend panel worked through the UI driver against the project's backend server
// (in-process): a code drawn and registered, the player's own code and an unknown one refused,
// nobody using the code yet, the invite mail with the player's own code, a friend's device
// accepting the code in lower case (gold, the accepted flag, the panel closing and later
// openings without the entry section), and the code's owner collecting the use once.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/text/Localization.hpp"
#include "engine/ui/UiDriver.hpp"
#include "game/GameLogic.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/ReferAFriend.hpp"
#include "server/BackendServer.hpp"
#include "server/InProcessTransport.hpp"
#include "tests/game/services/ServicesTestSupport.hpp"

namespace fs = std::filesystem;
using engine::UiDriver;

namespace {

const std::string kPanel = "ReferCanvas/ReferPanel";
const std::string kBox = kPanel + "/ReferBox";
const std::string kAccept = kBox + "/AcceptSection";

class ReferralPanelTest : public ServicesTest {
protected:
    ReferralPanelTest() {
        engine::UrlOpener::ClearRecorded();
        backend = server::BackendServer::Open(server::BackendServerOptions{});
        script->available = false;  // the client authenticates as a device below
        MakeServices();
        logic = engine::GameObject::Create("GameLogic")->AddComponent<GameLogic>();
        MsgReferGold::Add(logic, &GameLogic::HandleReferGold);
        BecomeDevice("deviceA");
        engine::Resources::SetContentRoot(std::string(NIMBO_CONTENT_DIR) + "/../tests/fixtures/referral");
        EXPECT_NE(engine::SceneManager::LoadScene("ReferPanel", engine::LoadSceneMode::Additive), nullptr);
        EXPECT_TRUE(engine::SceneManager::LastReport().reports.empty());
        engine::Resources::SetContentRoot(NIMBO_CONTENT_DIR);
        panel = UiDriver::Find(kPanel)->GetComponent<ReferAFriend>();
    }
    ~ReferralPanelTest() override { engine::UrlOpener::ClearRecorded(); }

    bool RunUntil(const std::function<bool()>& done, int frames = 500) {
        for (int i = 0; i < frames && !done(); ++i)
            rt.Frame(0.02f);
        return done();
    }
    // The same client as another device (its own id in its own files folder), signed in again.
    void BecomeDevice(const std::string& device) {
        engine::BackendSdk::ResetForTests();
        fs::create_directories(mFiles / device);
        engine::Device::OverrideFilesDirectory((mFiles / device).string());
        engine::BackendSdk::Instance().SetTransport(std::make_unique<server::InProcessTransport>(backend));
        services->mInitialized = false;
        seen.clear();
        services->DeviceAuthAsync();
        ASSERT_TRUE(RunUntil([&] { return services->IsInitialized(); }));
    }
    bool Shown(const std::string& path) const {
        engine::GameObject* go = UiDriver::Find(path);
        return go && go->ActiveInHierarchy();
    }
    // Waits for the message box; its title and text terms.
    std::pair<std::string, std::string> Message() {
        EXPECT_TRUE(RunUntil([&] { return Shown(kPanel + "/MessageBox"); }));
        std::pair<std::string, std::string> out{UiDriver::GetText(kPanel + "/MessageBox/Title"),
                                                UiDriver::GetText(kPanel + "/MessageBox/Message")};
        UiDriver::Find(kPanel + "/MessageBox")->SetActive(false);
        return out;
    }
    static std::pair<std::string, std::string> Terms(const char* title, const char* text) {
        return {engine::Localization::Get(title), engine::Localization::Get(text)};
    }
    // Taps a button and lets the answer come.
    void Tap(UiDriver& driver, const std::string& path) { ASSERT_TRUE(driver.Tap(path)) << path; }

    std::shared_ptr<server::BackendServer> backend;
    GameLogic* logic = nullptr;
    ReferAFriend* panel = nullptr;
};

TEST_F(ReferralPanelTest, ARoundBetweenTwoDevices) {
    UiDriver driver(&rt);
    driver.Wait();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Shown(kAccept));
    EXPECT_FALSE(Shown(kBox + "/Accepted"));

    // Device A draws a code; the backend registers it and the panel shows nothing more.
    Tap(driver, kBox + "/Create");
    const std::string code = UiDriver::GetText(kBox + "/MyCode");
    ASSERT_EQ(code.size(), 4u);
    EXPECT_EQ(code.find_first_not_of(ReferAFriend::CODE_ALPHABET), std::string::npos) << code;
    EXPECT_EQ(UiDriver::GetText(kPanel + "/MessageBox/Title"), engine::Localization::Get("PROCESSING1"));
    EXPECT_EQ(UiDriver::GetText(kPanel + "/MessageBox/Message"), engine::Localization::Get("PROCESSING2"));
    for (int i = 0; i < 20; ++i)
        rt.Frame(0.02f);
    EXPECT_FALSE(Shown(kPanel + "/MessageBox"));

    std::string lower = code;
    for (char& c : lower)
        c = static_cast<char>(c - 'A' + 'a');
    // The player's own code, typed in lower case, is refused; the entry field empties.
    ASSERT_TRUE(driver.Type(kAccept + "/FriendCode", lower, true));
    Tap(driver, kAccept + "/Check");
    EXPECT_EQ(UiDriver::GetText(kAccept + "/FriendCode"), "");
    EXPECT_EQ(Message(), Terms("INVALID_CODE", "YOUR_CODE"));
    // A code nobody registered.
    const std::string unknown = code == "ZZZZ" ? "YYYY" : "ZZZZ";
    ASSERT_TRUE(driver.Type(kAccept + "/FriendCode", unknown, true));
    Tap(driver, kAccept + "/Check");
    EXPECT_EQ(Message(), Terms("INVALID_CODE", "CODE_NOT_VALID"));
    // Nobody used the code yet.
    Tap(driver, kBox + "/Used");
    EXPECT_EQ(Message(), Terms("NO_REFERRALS_FOUND", "NO_REFERRALS"));

    // The invite carries the player's own code, and the link encoded so the mail address holds.
    Tap(driver, kBox + "/Mail");
    ASSERT_FALSE(engine::UrlOpener::Recorded().empty());
    const std::string mail = engine::UrlOpener::Recorded().back();
    EXPECT_EQ(mail.rfind("mailto:?subject=Let's%20play%20Pelmora!&body=I'm%20playing%20Pelmora.", 0), 0u);
    EXPECT_NE(mail.find("Download%20https%3A%2F%2Fexample.com%2Fget%3Fgame%3Dnimbo%26from%3Dmail%0D%0A"),
              std::string::npos)
        << mail;
    const std::string tail = "enter%20this%20code%3A%20" + code;
    EXPECT_EQ(mail.substr(mail.size() - tail.size()), tail);
    EXPECT_EQ(mail.find('&', mail.find("&body=") + 1), std::string::npos);

    // A friend's device accepts the code: gold, the flag, and the panel closes.
    BecomeDevice("deviceB");
    const int32_t gold = logic->GetProfile().mGold;
    const int32_t version = logic->GetProfile().mVersion;
    ASSERT_TRUE(driver.Type(kAccept + "/FriendCode", lower, true));
    Tap(driver, kAccept + "/Check");
    ASSERT_TRUE(RunUntil([&] { return !Shown(kPanel); }));
    EXPECT_EQ(logic->GetProfile().mGold, gold + 100);
    EXPECT_TRUE(logic->GetProfile().mGotFriendReferral);
    EXPECT_EQ(logic->GetProfile().mVersion, version + 1);  // saved
    UiDriver::Find(kPanel)->SetActive(true);
    EXPECT_FALSE(Shown(kAccept));
    EXPECT_TRUE(Shown(kBox + "/Accepted"));
    EXPECT_FALSE(Shown(kPanel + "/MessageBox"));

    // The code's owner collects the use once.
    BecomeDevice("deviceA");
    logic->GetProfile().mGotFriendReferral = false;
    Tap(driver, kBox + "/Used");
    ASSERT_TRUE(RunUntil([&] { return !Shown(kPanel); }));
    EXPECT_EQ(logic->GetProfile().mGold, gold + 200);
    EXPECT_FALSE(logic->GetProfile().mGotFriendReferral);  // a use of the player's code sets no flag
    UiDriver::Find(kPanel)->SetActive(true);
    EXPECT_TRUE(Shown(kAccept));
    Tap(driver, kBox + "/Used");
    EXPECT_EQ(Message(), Terms("NO_REFERRALS_FOUND", "NO_REFERRALS"));
    EXPECT_EQ(logic->GetProfile().mGold, gold + 200);
}

TEST_F(ReferralPanelTest, DrawnCodesUseEveryLetterButO) {
    std::string letters;
    for (int i = 0; i < 400; ++i) {
        const std::string code = ReferAFriend::NewReferralCode();
        ASSERT_EQ(code.size(), 4u);
        letters += code;
    }
    EXPECT_EQ(letters.find('O'), std::string::npos);
    for (char c : std::string(ReferAFriend::CODE_ALPHABET))
        EXPECT_NE(letters.find(c), std::string::npos) << c;
}

}  // namespace
