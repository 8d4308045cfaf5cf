// The UI driver: finding nodes by path, the refusal rules (missing, inactive, disabled or
// non-interactable controls, covered or pass-through centres), taps, presses and drags through the
// event system, typing, and the queries.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiDriver.hpp"
#include "tests/engine/support/UiTestSupport.hpp"

namespace engine::uitest {
namespace {

// One canvas holds a 600 x 400 panel with a CanvasGroup, and the panel holds a 160 x 60 button at
// its centre. The group sits on the panel, not on the button, so a test that changes it also
// checks that a parent's group reaches the controls below.
class DriverTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeEventSystem();
        canvas = MakeCanvas("Canvas");
        panel = MakeRect(canvas, "Panel", {0, 0}, {600, 400})->GetGameObject();
        group = panel->AddComponent<CanvasGroup>();
        button = MakeButton(panel, "Button", {0, 0}, {160, 60});
        // Counts the clicks the button really raises, so a tap can be checked by its effect and
        // not just by the driver's answer.
        button->onClick.AddListener([this] { ++clicks; });
    }

    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    CanvasGroup* group = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    // Base-class members are built before this one, so the inherited runtime exists when its
    // address is taken.
    UiDriver driver{&runtime};
};

TEST_F(DriverTest, FindsNodesByPathActiveOrNot) {
    GameObject* nested = GameObject::Create("Menu");
    GameObject* inner = MakeCanvas("Inner");
    // MakeCanvas makes a root object; the path Menu/Inner exists once it has been moved here.
    inner->GetTransform()->SetParent(nested->GetTransform());
    inner->SetActive(false);
    EXPECT_EQ(UiDriver::Find("Canvas/Panel/Button"), button->GetGameObject());
    EXPECT_EQ(UiDriver::Find("Panel/Button"), button->GetGameObject());  // from anywhere
    EXPECT_EQ(UiDriver::Find("/Panel/Button"), nullptr);                 // roots only
    EXPECT_EQ(UiDriver::Find("Menu/Inner"), inner);                      // inactive objects too
    EXPECT_EQ(UiDriver::Find("Canvas/Nope"), nullptr);
}

TEST_F(DriverTest, RefusesWhatAPersonCouldNotTap) {
    // One way to make the button untouchable: setup changes the plain layout, then the path is
    // tapped. The reason is matched as a substring, so the rest of the driver's wording may change
    // freely.
    struct Case {
        const char* name;
        std::function<void()> setup;
        const char* path;
        const char* reason;  // a part of the expected reason
    };
    Image* cover = nullptr;
    std::vector<Case> cases = {
        {"missing", [] {}, "Canvas/Panel/Nope", "no node"},
        {"inactive self", [&] { button->GetGameObject()->SetActive(false); }, "Canvas/Panel/Button",
         "is inactive"},
        {"inactive parent", [&] { panel->SetActive(false); }, "Canvas/Panel/Button", "is inactive"},
        {"not interactable", [&] { button->interactable = false; }, "Canvas/Panel/Button",
         "not interactable"},
        {"group not interactable", [&] { group->interactable = false; }, "Canvas/Panel/Button",
         "not interactable"},
        {"control disabled", [&] { button->SetEnabled(false); }, "Canvas/Panel/Button", "control disabled"},
        {"covered by a later sibling",
         [&] {
             // The cover is smaller than the button (50 x 50 over 160 x 60) but shares its centre,
             // the point the driver tests, so partial cover is enough for a refusal.
             cover = MakeImage(panel, "Cover", {0, 0}, {50, 50});
         },
         "Canvas/Panel/Button", "covered by 'Canvas/Panel/Cover'"},
        {"covered by a higher canvas",
         [&] {
             // This canvas is a separate root; its order of 10 puts it above the first one, so its
             // full-screen image takes the pointer although it is no sibling of the button.
             GameObject* top = MakeCanvas("Overlay", 10);
             MakeImage(top, "Shade", {0, 0}, {1280, 720});
         },
         "Canvas/Panel/Button", "covered by 'Overlay/Shade'"},
        {"pointers pass through", [&] { group->blocksRaycasts = false; }, "Canvas/Panel/Button",
         "receives pointers"},
    };
    for (auto& c : cases) {
        // Each case starts from the plain layout.
        button->GetGameObject()->SetActive(true);
        panel->SetActive(true);
        button->interactable = true;
        button->SetEnabled(true);
        group->interactable = true;
        group->blocksRaycasts = true;
        // Removes what the two covering cases add; both names are missing in most passes, hence
        // the null test. The removal must be immediate, or the old cover would still block the tap
        // below and give the wrong reason.
        for (const char* name : {"Cover", "Overlay"})
            if (GameObject* go = UiDriver::Find(name)) DestroyImmediate(go);
        c.setup();
        UiResult r = driver.Tap(c.path);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << c.name << ": " << r.reason;
        // The query has to agree with the tap: it refuses the same node in the same state.
        EXPECT_FALSE(driver.CanTouch(c.path).ok) << c.name;
    }
    // Checked once for the whole table: not one refused tap may have reached the button.
    EXPECT_EQ(clicks, 0);
    (void)cover;
}

TEST_F(DriverTest, TapClicksAndAChildGraphicCountsAsTheNode) {
    // The icon lies over the button's centre, so the pointer hits the icon first. It is a child of
    // the button, so the tap is accepted, where a sibling in the same place would count as a
    // cover.
    MakeImage(button->GetGameObject(), "Icon", {0, 0}, {20, 20});
    ASSERT_TRUE(driver.Tap("Canvas/Panel/Button").ok);
    EXPECT_EQ(clicks, 1);
    // A press alone clicks nothing; the release does.
    ASSERT_TRUE(driver.Press("Canvas/Panel/Button").ok);
    EXPECT_EQ(button->GetAppliedState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(driver.Release().ok);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(driver.Release().ok);  // nothing held
}

TEST_F(DriverTest, DraggingOffTheButtonCancelsTheClick) {
    // The button reaches 80 to each side of its centre, so a drag of 300 lets go 220 beyond its
    // edge.
    ASSERT_TRUE(driver.Drag("Canvas/Panel/Button", {300, 0}, 5).ok);
    EXPECT_EQ(clicks, 0);
    // A move that stays under the drag threshold and on the button still clicks.
    ASSERT_TRUE(driver.Drag("Canvas/Panel/Button", {4, 0}, 2).ok);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DriverTest, TypesIntoAnInputField) {
    Image* box = MakeImage(panel, "Name", {0, 100}, {300, 50});
    auto* field = box->GetGameObject()->AddComponent<InputField>();
    auto* label =
        MakeRect(box->GetGameObject(), "Text", {0, 0}, {300, 50})->GetGameObject()->AddComponent<TextLabel>();
    // The text is as large as its box; with its raycast target off, the pointer goes to the box's
    // own image.
    label->raycastTarget = false;
    field->textComponent.Reset(label);
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
    // The last argument also ends the edit, which is what raises onEndEdit and fills ended.
    ASSERT_TRUE(driver.Type("Canvas/Panel/Name", "Ace", true).ok);
    EXPECT_EQ(UiDriver::GetText("Canvas/Panel/Name"), "Ace");
    EXPECT_EQ(label->text, "Ace");
    EXPECT_EQ(ended, "Ace");
    EXPECT_FALSE(driver.Type("Canvas/Panel/Button", "x").ok);  // a button takes no typing
}

TEST_F(DriverTest, QueriesReadTextVisibilityFillAndSprite) {
    Image* bar = MakeImage(panel, "Bar", {0, -100}, {200, 20});
    bar->type = Image::Type::Filled;
    // Out of range on purpose: the fill amount is clamped, so 1.7 reads back as 1.
    bar->SetFillAmount(1.7f);
    bar->sprite.name = "BarFill";
    auto* label = MakeRect(panel, "Title", {0, 150}, {400, 60})->GetGameObject()->AddComponent<TextLabel>();
    // GetText returns this string with its tags, while GetParsedText returns what is shown, "Rank
    // 3".
    label->text = "<b>Rank</b> <color=#ff0000>3</color>";
    EXPECT_EQ(UiDriver::GetText("Canvas/Panel/Title"), label->text);
    EXPECT_EQ(UiDriver::GetParsedText("Canvas/Panel/Title"), "Rank 3");
    EXPECT_FLOAT_EQ(UiDriver::GetFillAmount("Canvas/Panel/Bar"), 1.0f);
    EXPECT_EQ(UiDriver::GetSpriteName("Canvas/Panel/Bar"), "BarFill");
    EXPECT_TRUE(UiDriver::IsVisible("Canvas/Panel/Bar"));
    EXPECT_TRUE(UiDriver::IsInteractable("Canvas/Panel/Button"));
    // Zero group alpha hides the bar but leaves it active: visibility and activity are separate
    // answers.
    group->alpha = 0;
    EXPECT_FALSE(UiDriver::IsVisible("Canvas/Panel/Bar"));
    EXPECT_TRUE(UiDriver::IsActive("Canvas/Panel/Bar"));
    // Half alpha makes the group visible again, so the bar is now hidden by its own colour alone;
    // the title beside it stays visible.
    group->alpha = 0.5f;
    bar->color.a = 0;
    EXPECT_FALSE(UiDriver::IsVisible("Canvas/Panel/Bar"));
    EXPECT_TRUE(UiDriver::IsVisible("Canvas/Panel/Title"));
    group->interactable = false;
    EXPECT_FALSE(UiDriver::IsInteractable("Canvas/Panel/Button"));
}

}  // namespace
}  // namespace engine::uitest
