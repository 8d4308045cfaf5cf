// The smaller widgets: the snapping slider driven by a press, a drag and a release; the spinner's
// rates; the flip-book; the confirmation box; the touch zone.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UiDriver.hpp"
#include "framework/widgets/ConfirmationBox.hpp"
#include "framework/widgets/RotateUIObject.hpp"
#include "framework/widgets/SliderSnap.hpp"
#include "framework/widgets/UiImageAnimator.hpp"
#include "framework/widgets/ZoneButton.hpp"
#include "tests/framework/support/WidgetTestSupport.hpp"

namespace {

// Drives the slider through the event system as a player would: press, drag and release.
// SliderSnap passes on the slider's value while it is held and moves it to snapTo when let go.
TEST_F(WidgetTest, SliderSnapReportsWhileHeldAndSnapsOnRelease) {
    engine::EventSystem* es = MakeEventSystem();
    engine::UiDriver driver(&rt);
    engine::GameObject* go = DormantNode("Throttle");
    go->GetComponent<engine::RectTransform>()->sizeDelta = {400, 40};  // x 440..840
    go->AddComponent<engine::Image>();
    engine::GameObject* area = Node("Area", go, {0, 0});
    auto* areaRect = area->GetComponent<engine::RectTransform>();
    // The anchors stretch the area over the whole track, so with a size of 0 it is as wide as the
    // slider and positions map onto 440..840.
    areaRect->anchorMin = {0, 0};
    areaRect->anchorMax = {1, 1};
    engine::GameObject* handle = Node("Handle", area, {20, 40});
    auto* slider = go->AddComponent<engine::Slider>();
    slider->handleRect.Reset(handle->GetComponent<engine::RectTransform>());
    auto* snap = go->AddComponent<SliderSnap>();
    snap->snapTo = 0.5f;
    std::vector<float> heard;
    snap->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    go->SetActive(true);

    ASSERT_TRUE(driver.Press("Canvas/Throttle").ok);  // on the track's centre: 0.5
    EXPECT_TRUE(snap->pressed);
    ASSERT_FALSE(heard.empty());
    EXPECT_FLOAT_EQ(heard.back(), 0.5f);
    es->PointerMove(driver.pointerId, {700, 360});
    driver.Wait();
    // (760 - 440) / 400 = 0.8 of the track.
    es->PointerMove(driver.pointerId, {760, 360});  // to 0.8
    driver.Wait();
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(heard.back(), 0.8f, 1e-4f) << "the dragged value, reported every frame";
    // The press already reported 0.5, so the list is emptied to make sure the next 0.5 comes from
    // the release.
    heard.clear();
    ASSERT_TRUE(driver.Release().ok);
    EXPECT_FALSE(snap->pressed);
    ASSERT_FALSE(heard.empty());
    EXPECT_FLOAT_EQ(heard.back(), 0.5f);
    // The slider itself has moved to the snap value too; the listeners are not just told a
    // different number.
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
}

TEST_F(WidgetTest, RotateUIObjectTurnsByItsRatesOnTheFrameDelta) {
    auto* spin = Node("Spinner")->AddComponent<RotateUIObject>();
    spin->rate = 0;
    spin->ratey = 0;
    // Rates are in degrees per second: 80 over 0.5 s is 40 degrees. The other two axes are zeroed
    // so that z can be read alone.
    spin->ratez = 80;
    Frames(4);  // 0.5 s
    EXPECT_NEAR(spin->GetTransform()->GetLocalEulerAngles().z, 40, 1e-3f);
    PauseWorld();
    // The angle is taken after pausing; four running frames would add another 40 degrees.
    const float z = spin->GetTransform()->GetLocalEulerAngles().z;
    Frames(4);
    EXPECT_NEAR(spin->GetTransform()->GetLocalEulerAngles().z, z, 1e-4f);
}

TEST_F(WidgetTest, FlipBookAdvancesOneFramePerTickAndWraps) {
    engine::GameObject* go = DormantNode("Flip");
    auto* image = go->AddComponent<engine::Image>();
    auto* flip = go->AddComponent<UiImageAnimator>();
    flip->mFramesPerSecond = 4;  // one flip every two frames
    // A fixed start at frame 0 makes the sequence predictable.
    flip->mRandomizeStartFrame = false;
    for (const char* n : {"F0", "F1", "F2"}) {
        engine::Sprite s;
        s.name = n;
        flip->mSprites.push_back(s);
    }
    go->SetActive(true);
    EXPECT_EQ(image->sprite.name, "") << "enabling does not change the sprite yet";
    std::vector<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        seen.push_back(image->sprite.name);
    }
    // The timer starts at 0.25 and flips once it drops below 0.
    EXPECT_EQ(seen, (std::vector<std::string>{"", "", "F1", "F1", "F2", "F2", "F0", "F0"}));
}

TEST_F(WidgetTest, FlipBookRandomStartAndEmptyListsAreSafe) {
    engine::GameObject* go = DormantNode("Flip");
    go->AddComponent<engine::Image>();
    auto* flip = go->AddComponent<UiImageAnimator>();
    go->SetActive(true);  // no sprites: a random start over nothing
    Frames(3);
    EXPECT_EQ(flip->mCurFrame, 0);
    flip->mSprites.resize(5);
    // The start frame is picked on enable, so the object is switched off and on to pick one from
    // the five new sprites.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_GE(flip->mCurFrame, 0);
    // The pick is random, so only its range can be checked: 0 to 4.
    EXPECT_LT(flip->mCurFrame, 5);
}

TEST_F(WidgetTest, ConfirmationBoxFillsItsLabelsAndGroups) {
    // Only some of the box's labels and groups are linked below; calls for the others must be
    // ignored without a crash.
    auto* box = Node("Confirm")->AddComponent<ConfirmationBox>();
    auto* title = LabelNode("Title");
    auto* silver = LabelNode("Silver");
    auto* gold = LabelNode("Gold");
    engine::GameObject* goldGroup = Node("GoldGroup");
    box->mTitle.Reset(title);
    box->mPriceSilverAmt.Reset(silver);
    box->mPriceGoldAmt.Reset(gold);
    box->mGrpGold.Reset(goldGroup);
    box->SetTitle("Buy upgrade?");
    box->SetDescription("not linked: ignored");
    box->SetSilverPrice(1250000);
    box->SetGoldPrice(75);
    box->ShowGold(false);
    box->ShowSilver(false);  // not linked: ignored
    EXPECT_EQ(title->text, "Buy upgrade?");
    // Prices are written with a comma between groups of three digits; 75 is too short to need one.
    EXPECT_EQ(silver->text, "1,250,000");
    EXPECT_EQ(gold->text, "75");
    EXPECT_FALSE(goldGroup->ActiveSelf());
}

TEST_F(WidgetTest, ZoneButtonTakesPressesOverItsRect) {
    MakeEventSystem();
    engine::UiDriver driver(&rt);
    engine::GameObject* zone = Node("Zone", nullptr, {300, 200});
    // No image is added here, so the presses rely on the zone component to be hit.
    zone->AddComponent<ZoneButton>();
    int clicks = 0;
    zone->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    ASSERT_TRUE(driver.Tap("Canvas/Zone").ok);
    // The zone covers x 490..790 and y 260..460 around the canvas centre. This tap at (780, 270)
    // is 10 units inside two edges, so the corner counts as well as the middle.
    ASSERT_TRUE(driver.TapAt({640 + 140, 360 - 90}).ok);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
