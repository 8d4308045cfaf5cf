// The toggle adapters: ToggleObjectToggler's Reset and presses with and without
// mAllowToggleState, ToggleAnimator mirroring into "ON" with a single subscription however often
// it is initialised, and ToggleHelper's on and off events.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Animator.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiDriver.hpp"
#include "framework/widgets/ToggleAnimator.hpp"
#include "framework/widgets/ToggleHelper.hpp"
#include "framework/widgets/ToggleObjectToggler.hpp"
#include "tests/framework/support/WidgetTestSupport.hpp"

namespace {

// Checks three adapters that sit on the same object as an engine toggle and pass its state on: to
// a pair of objects, to the animator parameter "ON", or to separate on and off events. Every test
// takes an inactive object from ToggleNode, adds the adapter and its links, and only then
// activates it, so that the adapter wakes with everything in place. Changes then come from taps,
// from the adapter's own calls or from SetIsOn on the toggle.
class ToggleWidgetTest : public WidgetTest {
protected:
    // An inactive object with an image and a toggle on it, under the canvas.
    engine::GameObject* ToggleNode(const std::string& name) {
        engine::GameObject* go = DormantNode(name);
        auto* image = go->AddComponent<engine::Image>();
        auto* toggle = go->AddComponent<engine::Toggle>();
        toggle->targetGraphic.Reset(image);
        return go;
    }
};

TEST_F(ToggleWidgetTest, TogglerFollowsResetAndPressesWhenAllowed) {
    MakeEventSystem();
    engine::UiDriver driver(&rt);
    engine::GameObject* go = ToggleNode("Gear");
    engine::GameObject* on = Node("GearDown");
    engine::GameObject* off = Node("GearUp");
    auto* toggler = go->AddComponent<ToggleObjectToggler>();
    toggler->mOnObject.Reset(on);
    toggler->mOffObject.Reset(off);
    auto* toggle = go->GetComponent<engine::Toggle>();
    // Starts on so that being set off at activation is a real change, which the listener below can
    // count.
    toggle->isOn = true;
    int heard = 0;
    toggle->onValueChanged.AddListener([&](bool) { ++heard; });
    go->SetActive(true);
    EXPECT_FALSE(toggle->GetIsOn()) << "set off when created";
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());

    toggler->Reset(true);
    EXPECT_TRUE(toggle->GetIsOn());
    // One call comes from the switch to off at activation and one from Reset(true), which makes 2.
    EXPECT_EQ(heard, 2) << "the toggle's listeners hear Reset";
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());

    ASSERT_TRUE(driver.Tap("Canvas/Gear").ok);
    EXPECT_FALSE(toggle->GetIsOn());
    EXPECT_TRUE(off->ActiveSelf()) << "a press switches the objects";

    // With the flag off a press still flips the toggle itself but leaves the two objects alone, so
    // the toggle reads on while GearUp, the off object, stays shown.
    toggler->mAllowToggleState = false;
    ASSERT_TRUE(driver.Tap("Canvas/Gear").ok);
    EXPECT_TRUE(toggle->GetIsOn());
    EXPECT_TRUE(off->ActiveSelf()) << "objects keep their state; only Reset changes them";
    toggler->Reset(false);
    EXPECT_FALSE(on->ActiveSelf());
}

TEST_F(ToggleWidgetTest, AnimatorMirrorsTheToggleAndSubscribesOnce) {
    std::string error;
    auto controller = engine::AnimatorController::FromJson(
        R"({"parameters": [{"name": "ON", "type": "bool"}], "states": [{"name": "Idle", "length": 1}]})",
        error);
    ASSERT_TRUE(controller) << error;
    engine::GameObject* go = ToggleNode("Flaps");
    auto* animator = go->AddComponent<engine::Animator>();
    // The animator is handed the bare pointer, so controller has to stay in scope for as long as
    // the animator is used.
    animator->SetController(controller.get());
    auto* mirror = go->AddComponent<ToggleAnimator>();
    auto* toggle = go->GetComponent<engine::Toggle>();
    go->SetActive(true);
    EXPECT_FALSE(animator->GetBool("ON"));

    // Counted after activation, so that listeners already there are included and the difference is
    // what OnInitToggle adds.
    const size_t before = toggle->onValueChanged.ListenerCount();
    for (int i = 0; i < 3; ++i)
        mirror->OnInitToggle(true);
    // Subscribing on each of the three calls would give before + 3, and the mirror would then
    // react three times to one change.
    EXPECT_EQ(toggle->onValueChanged.ListenerCount(), before + 1);
    EXPECT_TRUE(animator->GetBool("ON"));
    EXPECT_TRUE(toggle->GetIsOn());

    int heard = 0;
    toggle->onValueChanged.AddListener([&](bool) { ++heard; });
    // The mirror learns of this change through onValueChanged. A count of 1 shows that it does not
    // answer by raising the event again.
    toggle->SetIsOn(false);
    EXPECT_FALSE(animator->GetBool("ON"));
    EXPECT_EQ(heard, 1);
}

TEST_F(ToggleWidgetTest, HelperRaisesCheckAndUncheck) {
    engine::GameObject* go = ToggleNode("Music");
    auto* helper = go->AddComponent<ToggleHelper>();
    int checks = 0, unchecks = 0;
    helper->mOnCheck.AddListener([&] { ++checks; });
    helper->mOnUnCheck.AddListener([&](bool v) {
        EXPECT_FALSE(v);
        ++unchecks;
    });
    go->SetActive(true);
    auto* toggle = go->GetComponent<engine::Toggle>();
    toggle->SetIsOn(true);
    toggle->SetIsOn(true);  // no change, no event
    toggle->SetIsOn(false);
    // Three calls but only two changes, off to on and on to off, so each event is counted once.
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(unchecks, 1);
}

}  // namespace
