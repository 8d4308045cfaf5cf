// Scroll views over frames: inertia that decays by the deceleration rate on the unscaled clock,
// elastic overscroll (rubber band while dragged, spring back after), clamped edges and the
// normalized position.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UiDriver.hpp"
#include "tests/engine/support/UiTestSupport.hpp"

namespace engine::uitest {
namespace {

class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        es = MakeEventSystem();
        GameObject* canvas = MakeCanvas("Canvas");
        Image* view = MakeImage(canvas, "List", {0, 0}, {400, 300});  // y 210..510
        scroll = view->GetGameObject()->AddComponent<ScrollRect>();
        content = MakeRect(view->GetGameObject(), "Content", {0, 0}, {0, 1000}, {0, 1}, {1, 1});
        content->pivot = {0.5f, 1};
        scroll->content.Reset(content);
        scroll->horizontal = false;
    }
    float Y() const { return content->anchoredPosition.y; }

    EventSystem* es = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    UiDriver driver{&runtime};
};

TEST_F(ScrollTest, InertiaCoastsAndDecaysByTheRatePerSecond) {
    ASSERT_TRUE(driver.Swipe("Canvas/List", {0, 150}).ok);
    float v = scroll->GetVelocity().y;
    float y = Y();
    ASSERT_GT(v, 500.0f);
    EXPECT_FLOAT_EQ(scroll->GetVelocity().x, 0);
    const float dt = 1.0f / 60;
    for (int frame = 0; frame < 30; ++frame) {
        driver.Wait();
        const float expected = v * std::pow(0.135f, dt);
        EXPECT_NEAR(scroll->GetVelocity().y, expected, 1e-2f) << frame;
        EXPECT_NEAR(Y(), y + expected * dt, 1e-2f) << frame;
        v = scroll->GetVelocity().y;
        y = Y();
    }
    // A paused world does not stop it: the steps use the unscaled delta.
    Time::SetTimeScale(0);
    driver.Wait();
    EXPECT_GT(Y(), y);
    Time::SetTimeScale(1);
}

TEST_F(ScrollTest, ElasticOverscrollGivesWayLessAndSpringsBack) {
    es->PointerDown(0, {640, 360});
    driver.Wait();
    es->PointerMove(0, {640, 350});  // the drag begins here, 10 pixels on
    es->PointerMove(0, {640, 250});
    // 100 past the top edge shows as (1 - 1 / (100 x 0.55 / 300 + 1)) x 300 = 46.479.
    EXPECT_NEAR(Y(), -46.4789f, 1e-3f);
    es->PointerUp(0, {640, 250});
    float previous = Y();
    for (int frame = 0; frame < 60; ++frame) {
        driver.Wait();
        EXPECT_GE(Y(), previous - 1e-4f) << "moves back monotonically, frame " << frame;
        EXPECT_LE(Y(), 1e-3f) << "never passes the edge, frame " << frame;
        previous = Y();
    }
    EXPECT_NEAR(Y(), 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(scroll->GetVelocity().y, 0);
}

TEST_F(ScrollTest, ClampedContentStopsAtItsEdges) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    ASSERT_TRUE(driver.Drag("Canvas/List", {0, -100}, 4).ok);
    EXPECT_FLOAT_EQ(Y(), 0);
    // Flinging towards the far end coasts into the bottom edge (700 = 1000 - 300) and stays.
    for (int i = 0; i < 4; ++i)
        driver.Swipe("Canvas/List", {0, 140});
    for (int frame = 0; frame < 120; ++frame) {
        driver.Wait();
        EXPECT_LE(Y(), 700.0f + 1e-3f);
    }
    EXPECT_NEAR(Y(), 700.0f, 1e-3f);
}

TEST_F(ScrollTest, NormalizedPositionRunsFromBottomToTop) {
    std::vector<Vector2> seen;
    scroll->onValueChanged.AddListener([&](Vector2 v) { seen.push_back(v); });
    driver.Wait();
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1.0f);  // showing the top
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(Y(), 700.0f, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(Y(), 525.0f, 1e-3f);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0.25f, 1e-5f);
    driver.Wait();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].y, 0.25f, 1e-5f);
    // Content shorter than the view cannot scroll: it reads as the top.
    content->sizeDelta.y = 100;
    content->anchoredPosition.y = 0;
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 0.0f);
}

}  // namespace
}  // namespace engine::uitest
