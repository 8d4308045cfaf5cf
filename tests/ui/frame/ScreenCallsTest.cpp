// How screens call each other, on the shipped screens built by the registry: an overlay pushed
// with data handed over by its setters right after the push, OK replacing the screen below with
// the dialog's next screen, Cancel returning to it, and static texts following the language.
#include <gtest/gtest.h>

#include "tests/ui/support/ScreenTest.hpp"
#include "ui/frame/MenuDialogNotification.hpp"
#include "ui/frame/ScreenNames.hpp"

namespace {

// A shop screen that no screen list ships.
const char* const kShop = "StandInShop";

class ScreenCallsTest : public ScreenTest {
protected:
    void SetUp() override {
        BuildMain();
        shop = AddStandIn(kShop);
        AddStandIn(ScreenNames::MenuScramble);
        ASSERT_NE(manager->Push(kShop), nullptr);
        driver.Wait();
    }
    MenuBaseGame* shop = nullptr;
};

const char* kOk = "MenuDialogNotification/Canvas/Panel/BtnOK";
const char* kCancel = "MenuDialogNotification/Canvas/Panel/BtnCancel";

TEST_F(ScreenCallsTest, TheRegistryBuildsEveryListedScreenUnderTheMenuRoot) {
    const auto listed = ScreenRegistry::ReadList(ScreenRegistry::kDefaultList);
    EXPECT_EQ(registry->Built(), listed);
    for (const std::string& name : listed) {
        Zenn::MenuRoot* root = manager->FindMenu(name);
        ASSERT_NE(root, nullptr) << name;
        EXPECT_EQ(root->GetGameObject()->GetParent(), menus) << name;
        ASSERT_NE(root->Menu(), nullptr) << name;
        EXPECT_FALSE(root->Menu()->GetGameObject()->ActiveSelf()) << name << " is closed until opened";
    }
    // A screen finds the controller when it first wakes.
    EXPECT_EQ(shop->Game(), logic);
}

TEST_F(ScreenCallsTest, SilverShortNoticeLeadsToTheScrambleListOrBack) {
    struct Case {
        const char* button;
        const char* top;  // screen on top afterwards
        bool shopOpen;    // the shop screen is still open
    };
    for (const Case& c : {Case{kOk, ScreenNames::MenuScramble, false}, Case{kCancel, kShop, true}}) {
        SCOPED_TRACE(c.button);
        if (TopName() != kShop) {
            manager->Pop();
            manager->Push(kShop);
        }
        MenuDialogNotification* dialog = MenuDialogNotification::ShowSilverShort(12345);
        ASSERT_NE(dialog, nullptr);
        driver.Wait();
        EXPECT_EQ(TopName(), ScreenNames::MenuDialogNotification);
        EXPECT_TRUE(shop->GetGameObject()->ActiveSelf()) << "the covered screen stays visible";
        EXPECT_FALSE(shop->IsInputActive()) << "but loses input";
        EXPECT_EQ(engine::UiDriver::GetParsedText("MenuDialogNotification/Canvas/Panel/Message"),
                  "You need 12,345 more silver. Fly scrambles to earn it!");
        EXPECT_EQ(engine::UiDriver::GetText("MenuDialogNotification/Canvas/Panel/Title"), "Notice");
        EXPECT_EQ(engine::UiDriver::GetText(kOk), "Scramble");

        ASSERT_TRUE(driver.Tap(c.button).ok) << driver.CanTouch(c.button).reason;
        EXPECT_EQ(TopName(), c.top);
        EXPECT_EQ(manager->CurMenuName(), c.top);
        EXPECT_FALSE(dialog->GetGameObject()->ActiveSelf());
        EXPECT_EQ(shop->GetGameObject()->ActiveSelf(), c.shopOpen);
        EXPECT_EQ(shop->IsInputActive(), c.shopOpen);
    }
}

TEST_F(ScreenCallsTest, OkWithoutNextScreenClosesOnlyTheDialogAndTextsFollowTheLanguage) {
    auto* dialog = PushScreenAs<MenuDialogNotification>(ScreenNames::MenuDialogNotification);
    ASSERT_NE(dialog, nullptr);
    dialog->SetNextMenu("");
    dialog->SetText("Plain words");
    driver.Wait();

    ASSERT_TRUE(engine::Localization::SetLanguage("French"));
    EXPECT_EQ(engine::UiDriver::GetText("MenuDialogNotification/Canvas/Panel/Title"), "Avis");
    EXPECT_EQ(engine::UiDriver::GetText(kOk), "OK");
    EXPECT_EQ(engine::UiDriver::GetText("MenuDialogNotification/Canvas/Panel/Message"), "Plain words")
        << "a text set by the caller is not a term";
    dialog->SetButtonText("Scramble");
    ASSERT_TRUE(engine::Localization::SetLanguage("German"));
    EXPECT_EQ(engine::UiDriver::GetText(kOk), "Alarmstart")
        << "a term set by the caller follows the language";

    ASSERT_TRUE(driver.Tap(kOk).ok);
    EXPECT_EQ(TopName(), kShop);
    EXPECT_TRUE(shop->IsInputActive());

    // The reused dialog keeps what its last caller set.
    dialog = PushScreenAs<MenuDialogNotification>(ScreenNames::MenuDialogNotification);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mNextMenu, "");
    EXPECT_EQ(engine::UiDriver::GetText(kOk), "Alarmstart");
}

}  // namespace
