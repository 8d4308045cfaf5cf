// Control behaviours: button events and state transitions (with an overridden transition),
// toggles and toggle groups, sliders dragged and set, input fields typed into, navigation.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "engine/ui/UiDriver.hpp"
#include "tests/engine/support/UiTestSupport.hpp"

namespace engine::uitest {
namespace {

using State = Selectable::SelectionState;

// A button that records the states it is asked to show.
class RecordingButton : public Button {
public:
    std::vector<State> shown;

protected:
    // Records the request, then passes it on to Button, so the colors still change and a test can
    // compare the image tint as well as the list.
    void DoStateTransition(State state, bool instant) override {
        shown.push_back(state);
        Button::DoStateTransition(state, instant);
    }
};

// Gives the tests an event system, a canvas and a driver that acts on objects by path or screen
// point. The base SetUp runs first, before anything is made.
class ControlsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        es = MakeEventSystem();
        canvas = MakeCanvas("Canvas");
    }
    // Builds a tappable image with a check mark as its child; the mark is no raycast target, so
    // taps land on the image. The start state is set before the toggle joins its group, so the
    // group plays no part in setting it.
    Toggle* MakeToggle(const std::string& name, Vector2 pos, ToggleGroup* group, bool on) {
        Image* image = MakeImage(canvas, name, pos, {80, 40});
        auto* check = MakeImage(image->GetGameObject(), "Check", {0, 0}, {20, 20});
        check->raycastTarget = false;
        auto* t = image->GetGameObject()->AddComponent<Toggle>();
        t->graphic.Reset(check);
        t->SetIsOnWithoutNotify(on);
        t->SetGroup(group);
        return t;
    }

    EventSystem* es = nullptr;
    GameObject* canvas = nullptr;
    UiDriver driver{&runtime};
};

TEST_F(ControlsTest, ButtonRaisesPointerEventsAndShowsStates) {
    Image* image = MakeImage(canvas, "Button", {0, 0}, {100, 50});
    auto* b = image->GetGameObject()->AddComponent<RecordingButton>();
    b->targetGraphic.Reset(image);
    std::vector<std::string> events;
    b->onPointerDown.AddListener([&] { events.push_back("down"); });
    b->onPointerUp.AddListener([&] { events.push_back("up"); });
    b->onPointerEnter.AddListener([&] { events.push_back("enter"); });
    b->onPointerExit.AddListener([&] { events.push_back("exit"); });
    b->onClick.AddListener([&] { events.push_back("click"); });
    ASSERT_TRUE(driver.Tap("Canvas/Button").ok);
    // The exit follows the click, because lifting the finger also takes the pointer off the
    // button.
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    // Normal on enable, then highlighted, pressed, selected (kept after the finger lifts).
    EXPECT_EQ(b->shown,
              (std::vector<State>{State::Normal, State::Highlighted, State::Pressed, State::Selected}));
    EXPECT_EQ(image->GetTint(), b->colors.selectedColor);
    // The event system still holds the button as its selection, which is why it shows Selected
    // rather than Normal after the pointer has left.
    EXPECT_EQ(es->currentSelectedGameObject(), b->GetGameObject());
    // A group that makes it non-interactable shows Disabled from the next frame and blocks Press.
    auto* group = canvas->AddComponent<CanvasGroup>();
    // The group sits on the canvas, above the button, so this checks that the flag reaches
    // descendants.
    group->interactable = false;
    driver.Wait();
    EXPECT_EQ(b->shown.back(), State::Disabled);
    EXPECT_EQ(image->GetTint(), b->colors.disabledColor);
    b->Press();
    // The count stays at the one click from the tap: Press raises nothing while the button is not
    // interactable.
    EXPECT_EQ(std::count(events.begin(), events.end(), "click"), 1);
}

TEST_F(ControlsTest, ToggleNotifiesOnlyWhenAskedAndShowsItsGraphic) {
    Toggle* t = MakeToggle("Sound", {0, 0}, nullptr, false);
    std::vector<bool> seen;
    t->onValueChanged.AddListener([&](bool v) { seen.push_back(v); });
    Graphic* check = t->graphic.Get();
    driver.Wait();  // the check mark was linked after the toggle woke: the next frame applies it
    EXPECT_FLOAT_EQ(check->GetRendererAlpha(), 0);
    ASSERT_TRUE(driver.Tap("Canvas/Sound").ok);
    EXPECT_TRUE(t->GetIsOn());
    EXPECT_FLOAT_EQ(check->GetRendererAlpha(), 1);
    t->SetIsOnWithoutNotify(false);
    t->SetIsOn(false);  // no change, no notice
    // One entry, from the tap. The silent change adds none, and SetIsOn(false) finds the toggle
    // already off.
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    EXPECT_FALSE(UiDriver::IsVisible("Canvas/Sound/Check"));
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
    GameObject* groupGo = MakeRect(canvas, "Tabs", {0, 0}, {10, 10})->GetGameObject();
    auto* group = groupGo->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", {-200, 0}, group, false);
    Toggle* b = MakeToggle("B", {0, 0}, group, false);
    Toggle* c = MakeToggle("C", {200, 0}, group, false);
    std::vector<std::string> log;
    for (Toggle* t : {a, b, c})
        t->onValueChanged.AddListener(
            [&log, t](bool v) { log.push_back(t->GetGameObject()->GetName() + (v ? "+" : "-")); });
    runtime.Frame(1.0f / 60);  // the group starts: nothing on, so the first registered comes on
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{a}));
    log.clear();

    ASSERT_TRUE(driver.Tap("Canvas/C").ok);
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{c}));
    // The toggle that loses its place reports before the one that takes it.
    EXPECT_EQ(log, (std::vector<std::string>{"A-", "C+"}));
    log.clear();
    // Tapping the one that is on cannot switch the group off; it reports being on.
    ASSERT_TRUE(driver.Tap("Canvas/C").ok);
    EXPECT_TRUE(c->GetIsOn());
    EXPECT_EQ(log, (std::vector<std::string>{"C+"}));
    log.clear();
    // Without notices the others still follow the group, silently.
    b->SetIsOnWithoutNotify(true);
    // C goes off here although nobody is told: the silent call skips the notices, not the one-on
    // rule.
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{b}));
    EXPECT_TRUE(log.empty());
    // With switch-off allowed the last one may go off; SetAllTogglesOff works either way.
    group->allowSwitchOff = true;
    b->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    group->allowSwitchOff = false;
    a->SetIsOn(true);
    group->SetAllTogglesOff(false);
    EXPECT_TRUE(group->ActiveToggles().empty());
    // Clearing the group while switch-off is forbidden must leave that setting as it was.
    EXPECT_FALSE(group->allowSwitchOff);
    // Several on at once (set behind the group's back): the first stays on.
    a->isOn = true;
    // Writing the field directly bypasses SetIsOn, so the group isn't told and two toggles are on
    // until EnsureValidState runs. A registered before C, so A is kept.
    c->isOn = true;
    group->EnsureValidState();
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{a}));
    // A toggle that leaves the group is free again.
    c->SetGroup(nullptr);
    c->SetIsOn(true);
    // C is on as well, but no longer counts for the group and doesn't switch A off. A and B remain
    // as its two members.
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{a}));
    EXPECT_EQ(group->Toggles().size(), 2u);
}

TEST_F(ControlsTest, SliderFollowsThePointerAndClampsItsValue) {
    RectTransform* track = MakeRect(canvas, "Throttle", {0, 0}, {200, 20});  // x 540..740
    track->GetGameObject()->AddComponent<Image>();
    auto* slider = track->GetGameObject()->AddComponent<Slider>();
    // Anchors from 0 to 1 with zero extra size stretch the area over the whole track, so the
    // anchors of fill and handle are fractions of the track's width.
    RectTransform* area = MakeRect(track->GetGameObject(), "Area", {0, 0}, {0, 0}, {0, 0}, {1, 1});
    RectTransform* fill = MakeRect(area->GetGameObject(), "Fill", {0, 0}, {0, 0});
    RectTransform* handle = MakeRect(area->GetGameObject(), "Handle", {0, 0}, {20, 20});
    handle->GetGameObject()->AddComponent<Image>();
    slider->fillRect.Reset(fill);
    slider->handleRect.Reset(handle);
    slider->SetValueWithoutNotify(0);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    // A press on the track jumps there; the drag needs no threshold.
    ASSERT_TRUE(driver.DragPoints({590, 360}, {690, 360}, 4).ok);
    // The track runs from x 540 to 740, so the press at 590 gives (590 - 540) / 200 = 0.25 and the
    // release at 690 gives 150 / 200 = 0.75.
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.75f);
    EXPECT_FLOAT_EQ(seen.front(), 0.25f);
    // One notice for the press and one for each of the four drag steps, which all change the
    // value.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.75f);
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.75f);
    // Dragging past the end clamps.
    driver.DragPoints({640, 360}, {900, 360}, 2);
    // Unclamped, x 900 would give (900 - 540) / 200 = 1.8.
    EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
    // Whole numbers round; setting the same value again says nothing.
    slider->wholeNumbers = true;
    slider->SetMaxValue(10);
    slider->SetValue(3.4f);
    // Counted after 3.4 has been rounded to 3, since the calls before this may notify. Then 3.2
    // also rounds to 3, which is no change and adds nothing.
    const size_t before = seen.size();
    slider->SetValue(3.2f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 3.0f);
    EXPECT_EQ(seen.size(), before);
    // The value 3 in a range of 0 to 10.
    EXPECT_FLOAT_EQ(slider->GetNormalizedValue(), 0.3f);
}

TEST_F(ControlsTest, InputFieldFiltersLimitsAndReportsEdits) {
    Image* box = MakeImage(canvas, "Code", {0, 0}, {300, 50});
    auto* field = box->GetGameObject()->AddComponent<InputField>();
    Image* placeholder = MakeImage(box->GetGameObject(), "Hint", {0, 0}, {10, 10});
    placeholder->raycastTarget = false;
    field->placeholder.Reset(placeholder);
    field->characterLimit = 4;
    field->contentType = InputField::ContentType::IntegerNumber;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    // Typing goes to the selected object, and at this point there is none.
    EXPECT_FALSE(es->SendText("1"));  // not selected: nobody takes typing
    ASSERT_TRUE(driver.Type("Canvas/Code", "-1a2345").ok);
    // The letter is refused by the integer content type and takes up no room. The minus sign
    // counts towards the limit of 4, so "-123" is full and the 4 and 5 are dropped.
    EXPECT_EQ(field->GetText(), "-123");
    EXPECT_TRUE(field->isFocused());
    EXPECT_FALSE(placeholder->GetEnabled());
    es->SendText("\b\b");
    EXPECT_EQ(field->GetText(), "-1");
    // One notice per accepted character and one per backspace, six in all; refused characters give
    // none.
    EXPECT_EQ(changes, (std::vector<std::string>{"-", "-1", "-12", "-123", "-12", "-1"}));
    // Tapping elsewhere deselects it, which ends the editing.
    Image* other = MakeImage(canvas, "Other", {0, 200}, {100, 50});
    // The button makes this object selectable, so the tap moves the selection here and away from
    // the field.
    other->GetGameObject()->AddComponent<Button>();
    ASSERT_TRUE(driver.Tap("Canvas/Other").ok);
    EXPECT_FALSE(field->isFocused());
    // The end of editing is reported once, with the final text, and not for the separate
    // keystrokes.
    EXPECT_EQ(ends, (std::vector<std::string>{"-1"}));
    field->SetText("");
    // The hint follows the text, also when it is set from code: hidden while there is some, back
    // when it is empty.
    EXPECT_TRUE(placeholder->GetEnabled());
}

TEST_F(ControlsTest, NavigationMovesTheSelectionWhileEnabled) {
    Button* left = MakeButton(canvas, "Left", {-200, 0}, {100, 50});
    Button* right = MakeButton(canvas, "Right", {200, 0}, {100, 50});
    Button* up = MakeButton(canvas, "Up", {0, 150}, {100, 50});
    es->firstSelectedGameObject.Reset(left->GetGameObject());
    int submitted = 0;
    right->onClick.AddListener([&] { ++submitted; });
    EXPECT_TRUE(es->Navigate(MoveDirection::Right));  // nothing selected: the first one
    // With no selection the direction isn't used for a move: the call just selects the first
    // object.
    EXPECT_EQ(es->currentSelectedGameObject(), left->GetGameObject());
    es->Navigate(MoveDirection::Right);
    // Up is sqrt(200² + 150²) = 250 away from Left, while Right is 400 away on the straight line.
    EXPECT_EQ(es->currentSelectedGameObject(), up->GetGameObject());  // nearer, though off the line
    es->Navigate(MoveDirection::Right);
    EXPECT_EQ(es->currentSelectedGameObject(), right->GetGameObject());
    // Submit acts on the selected button as a click does, so its onClick runs.
    EXPECT_TRUE(es->Submit());
    EXPECT_EQ(submitted, 1);
    es->sendNavigationEvents = false;
    // With navigation events off both calls return false and leave the selection and the click
    // count alone.
    EXPECT_FALSE(es->Navigate(MoveDirection::Left));
    EXPECT_FALSE(es->Submit());
    EXPECT_EQ(es->currentSelectedGameObject(), right->GetGameObject());
    EXPECT_EQ(submitted, 1);
}

// Checks that a button and a filled effect cache notice later changes in the groups above them. A
// case sets up a start situation, runs a frame so that state is applied, makes one change, runs
// another frame and compares with the expected state and a freshly computed effect.
TEST_F(ControlsTest, ControlsFollowGroupChangesAfterTheirFirstUpdate) {
    struct Case {
        const char* name;
        std::function<void(CanvasGroup* panelGroup, GameObject* button)> before;  // before the first update
        std::function<void(CanvasGroup* panelGroup, GameObject* button)> change;  // after it
        State shown;
    };
    GameObject* locked = MakeRect(canvas, "Locked", {300, 0}, {200, 200})->GetGameObject();
    auto* lockedGroup = locked->AddComponent<CanvasGroup>();
    lockedGroup->interactable = false;
    // Differs from the 0.5 of the ordinary panel, so a cache that missed the move would show the
    // wrong alpha.
    lockedGroup->alpha = 0.25f;
    auto none = [](CanvasGroup*, GameObject*) {};
    auto shut = [](CanvasGroup* g, GameObject*) { g->interactable = false; };
    // Kept outside the cases because shutCanvas puts a group on the shared canvas, and the end of
    // the loop has to find and remove it.
    CanvasGroup* canvasGroup = nullptr;
    auto shutCanvas = [&](CanvasGroup*, GameObject*) {
        canvasGroup = canvas->AddComponent<CanvasGroup>();
        canvasGroup->interactable = false;
    };
    // The first three start interactable and end Disabled; the last three start locked and must
    // return to Normal, so a state that sticks is caught in both directions. In the last one the
    // lock is on the canvas, and the panel's own group, still interactable, decides once it
    // ignores the groups above.
    const Case cases[] = {
        {"the parent's alpha and interactable changed", none,
         [](CanvasGroup* g, GameObject*) {
             g->alpha = 0.2f;
             g->interactable = false;
         },
         State::Disabled},
        {"a group added above", none, shutCanvas, State::Disabled},
        {"moved under a locked panel", none,
         [&](CanvasGroup*, GameObject* b) { b->GetTransform()->SetParent(locked->GetTransform(), false); },
         State::Disabled},
        {"the parent's group switched off", shut, [](CanvasGroup* g, GameObject*) { g->SetEnabled(false); },
         State::Normal},
        {"the parent's group destroyed", shut, [](CanvasGroup* g, GameObject*) { DestroyImmediate(g); },
         State::Normal},
        {"the parent's group ignores the groups above", shutCanvas,
         [](CanvasGroup* g, GameObject*) { g->ignoreParentGroups = true; }, State::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* panel = MakeRect(canvas, "Panel", {0, 0}, {200, 200})->GetGameObject();
        auto* group = panel->AddComponent<CanvasGroup>();
        group->alpha = 0.5f;
        auto* b =
            MakeImage(panel, "Button", {0, 0}, {100, 50})->GetGameObject()->AddComponent<RecordingButton>();
        GameObject* go = b->GetGameObject();
        CanvasGroup::EffectCache cache;
        c.before(group, go);
        driver.Wait();
        // Fills the cache before the change. Asked for the first time afterwards, it would have no
        // old result that could be out of date.
        cache.On(go);
        c.change(group, go);
        driver.Wait();
        EXPECT_EQ(b->GetAppliedState(), c.shown);
        // EffectOn works from the object alone, without the cache, and serves as the reference for
        // what the cache returns.
        const CanvasGroup::Effect want = CanvasGroup::EffectOn(go), got = cache.On(go);
        EXPECT_EQ(got.alpha, want.alpha);
        EXPECT_EQ(got.interactable, want.interactable);
        EXPECT_EQ(got.blocksRaycasts, want.blocksRaycasts);
        // Destroyed separately from the panel, since one case moves the button under the locked
        // panel, where removing its first parent wouldn't take it along.
        DestroyImmediate(go);
        DestroyImmediate(panel);
        // A canvas group left behind would lock the buttons of later cases. The pointer is cleared
        // afterwards so that the next case doesn't destroy the same group again.
        if (canvasGroup) DestroyImmediate(canvasGroup);
        canvasGroup = nullptr;
    }
}

}  // namespace
}  // namespace engine::uitest
