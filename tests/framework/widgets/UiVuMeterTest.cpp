// The bar meter: the ghost bar shows the level each call replaces, the moving bar follows the
// critically damped smoothing on the engine frame delta, and the ghost fades on the UI clock.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/widgets/UiVuMeter.hpp"
#include "tests/framework/support/WidgetTestSupport.hpp"

namespace {

class MeterTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        engine::GameObject* go = DormantNode("Health");
        bar = ImageNode("Bar", go);
        ghost = ImageNode("Ghost", go);
        ghost->color = engine::Color(1, 0, 0, 1);
        meter = go->AddComponent<UiVuMeter>();
        meter->mBarCur.Reset(bar);
        meter->mBarPrev.Reset(ghost);
        meter->mTransTime = 0.25f;
        meter->mFadeTime = 0.5f;
        go->SetActive(true);
    }
    engine::Image* bar = nullptr;
    engine::Image* ghost = nullptr;
    UiVuMeter* meter = nullptr;
};

TEST_F(MeterTest, GhostShowsTheLevelJustReplaced) {
    meter->SetTarget(0.4f);
    EXPECT_FLOAT_EQ(ghost->fillAmount, 0.0f);
    meter->SetTarget(0.7f);
    EXPECT_FLOAT_EQ(ghost->fillAmount, 0.4f);
    meter->SetTarget(0.2f);
    EXPECT_FLOAT_EQ(ghost->fillAmount, 0.7f);
    EXPECT_FLOAT_EQ(meter->mPrev, 0.7f);
    EXPECT_FLOAT_EQ(meter->GetTarget(), 0.2f);
}

TEST_F(MeterTest, BarSmoothsCriticallyDampedAndGhostFades) {
    meter->SetTarget(1);
    // The published smoothing step, frame by frame.
    float cur = 0, vel = 0;
    for (int frame = 0; frame < 4; ++frame) {
        Frames(1);
        const float omega = 2 / 0.25f, x = omega * kFrame;
        const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
        const float change = cur - 1;
        const float temp = (vel + omega * change) * kFrame;
        vel = (vel - omega * temp) * e;
        cur = std::min(1.0f, 1 + (change + temp) * e);
        EXPECT_NEAR(meter->mCur, cur, 1e-6f) << frame;
        EXPECT_FLOAT_EQ(bar->fillAmount, meter->mCur) << frame;
        if (frame < 3) {
            EXPECT_FLOAT_EQ(ghost->color.a, 1 - 0.25f * static_cast<float>(frame + 1)) << frame;
        }
    }
    EXPECT_FLOAT_EQ(ghost->color.a, 0);
    EXPECT_FLOAT_EQ(ghost->color.r, 1) << "the ghost keeps its own colour";
    EXPECT_LT(meter->mCur, 1.0f) << "still gliding";
}

}  // namespace
