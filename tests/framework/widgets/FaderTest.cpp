// The two faders: the state table of CanvasGroupFader (fades that are ignored, restarted or
// reversed), its fade over the engine frame delta ending shown or hidden, the unlinked and the
// group-less fader, and ImageFader's image switching that keeps the colour.
#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "framework/widgets/CanvasGroupFader.hpp"
#include "framework/widgets/ImageFader.hpp"
#include "tests/framework/support/WidgetTestSupport.hpp"

namespace {

using S = CanvasGroupFader::STATE;

// Puts a group and a linked fader on one panel with a fade period of 1 s. Each test frame lasts
// 0.125 s, so the alpha moves by 0.125 a frame and the timer, which counts down, is exact in
// floating point.
class FaderTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        panel = Node("Panel");
        group = panel->AddComponent<engine::CanvasGroup>();
        fader = panel->AddComponent<CanvasGroupFader>();
        // Linked by hand here; a later test covers a fader that finds its group by itself.
        fader->mCanvasGroup.Reset(group);
        fader->mFadePeriod = 1;
    }
    engine::GameObject* panel = nullptr;
    engine::CanvasGroup* group = nullptr;
    CanvasGroupFader* fader = nullptr;
};

TEST_F(FaderTest, OperationsFromEachState) {
    enum class Op { FadeIn, FadeOut, Show, Hide };
    struct Case {
        const char* name;
        Op setup;         // brings the fader into its starting state
        int setupFrames;  // frames run after the set-up (0.125 s each; a fade lasts 8)
        Op op;            // the operation under test
        S state;          // expected state
        float alpha;      // expected group alpha
        bool active;      // expected object activity
    };
    // The same fader runs through all rows. An interrupted fade does not carry on from its present
    // alpha: a new fade-in starts at 0 and a new fade-out at 1, whatever had been reached after
    // three frames.
    const Case cases[] = {
        {"FadeOut on OFF does nothing", Op::Hide, 0, Op::FadeOut, S::OFF, 0, false},
        {"FadeIn on ON does nothing", Op::Show, 0, Op::FadeIn, S::ON, 1, true},
        {"FadeIn during a fade-out restarts from 0", Op::FadeOut, 3, Op::FadeIn, S::FADING_IN, 0, true},
        {"FadeIn during a fade-in restarts from 0", Op::FadeIn, 3, Op::FadeIn, S::FADING_IN, 0, true},
        {"FadeOut during a fade-in jumps to 1", Op::FadeIn, 3, Op::FadeOut, S::FADING_OUT, 1, true},
        {"FadeIn on OFF activates", Op::Hide, 0, Op::FadeIn, S::FADING_IN, 0, true},
        {"Hide during a fade", Op::FadeIn, 3, Op::Hide, S::OFF, 0, false},
        {"Show during a fade", Op::FadeOut, 3, Op::Show, S::ON, 1, true},
    };
    auto run = [&](Op op) {
        switch (op) {
            case Op::FadeIn:
                fader->FadeIn();
                break;
            case Op::FadeOut:
                fader->FadeOut();
                break;
            case Op::Show:
                fader->Show();
                break;
            case Op::Hide:
                fader->Hide();
                break;
        }
    };
    for (const Case& c : cases) {
        // A fade is ignored when the fader is already at its end state. A fade-in must therefore
        // begin from hidden and a fade-out from shown, which also clears what the previous row
        // left behind.
        if (c.setup == Op::FadeIn) {
            fader->Hide();
        } else {
            fader->Show();
        }
        run(c.setup);
        Frames(c.setupFrames);
        run(c.op);
        EXPECT_EQ(fader->mState, c.state) << c.name;
        EXPECT_FLOAT_EQ(group->alpha, c.alpha) << c.name;
        EXPECT_EQ(panel->ActiveSelf(), c.active) << c.name;
        // A restarted fade gets its whole period back. After three frames the old timer would
        // stand at 1 - 0.375 = 0.625, so 1 proves the reset.
        if (c.state == S::FADING_IN || c.state == S::FADING_OUT) {
            EXPECT_FLOAT_EQ(fader->mTimer, 1) << c.name;
        }
    }
}

TEST_F(FaderTest, FadesOverItsPeriodThenShowsOrHides) {
    fader->Hide();
    // The fader's own SetActive starts a fade; it does not switch the object at once.
    fader->SetActive(true);
    Frames(4);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    Frames(4);
    EXPECT_EQ(fader->mState, S::FADING_IN) << "the timer is at 0, not yet below";
    // The fade ends when the timer drops below 0, so a period of 8 frames needs a ninth one to
    // reach ON.
    Frames(1);
    EXPECT_EQ(fader->mState, S::ON);
    EXPECT_FLOAT_EQ(group->alpha, 1);

    fader->SetActive(false);
    // Two frames take 0.25 off the full alpha; the seven that follow make up the nine needed to
    // reach OFF.
    Frames(2);
    EXPECT_FLOAT_EQ(group->alpha, 0.75f);
    Frames(7);
    EXPECT_EQ(fader->mState, S::OFF);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

TEST_F(FaderTest, FadeInOnEnableStartsWhenTheObjectIsActivated) {
    fader->mFadeInOnEnable = true;
    fader->Hide();
    // Hide left the panel inactive, so this activates the object directly, without a call to the
    // fader. The enable step has to start the fade by itself.
    panel->SetActive(true);
    EXPECT_EQ(fader->mState, S::FADING_IN);
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

TEST_F(WidgetTest, UnlinkedFaderTakesItsOwnGroupAndStartsHidden) {
    engine::GameObject* go = Node("Help");
    go->AddComponent<engine::CanvasGroup>();
    auto* fader = go->AddComponent<CanvasGroupFader>();
    // Adding the component to an active object is enough to wake it: it takes the group next to it
    // and hides the object.
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_TRUE(fader->mCanvasGroup);
    EXPECT_EQ(fader->mState, S::OFF);
    fader->mFadePeriod = 1;
    // The fade must work from an inactive object, so it activates the object before the timer can
    // run.
    fader->FadeIn();
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_EQ(fader->mState, S::FADING_IN);
}

TEST_F(WidgetTest, FaderWithoutCanvasGroupDoesNothing) {
    // The capture has to start before the component is added, as the missing group may be reported
    // from waking onwards.
    engine::LogCapture log;
    engine::GameObject* go = Node("Bare");
    auto* fader = go->AddComponent<CanvasGroupFader>();
    fader->mFadePeriod = 1;
    // With no group to fade, each operation leaves both the state and the object alone, including
    // Hide.
    fader->FadeIn();
    fader->Hide();
    fader->FadeOut();
    Frames(2);
    EXPECT_TRUE(go->ActiveSelf()) << "neither hidden nor shown by the fader";
    EXPECT_EQ(fader->mState, S::OFF);
    // Three operations and two frames share a single warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << "logged once";
}

TEST_F(WidgetTest, ImageFaderSwitchesTheImageAndKeepsItsColour) {
    engine::Image* image = ImageNode("Glow");
    image->color = engine::Color(0.2f, 0.4f, 0.6f, 1);
    auto* fader = image->GetGameObject()->AddComponent<ImageFader>();
    fader->mFadePeriod = 1;

    // Unlike the group fader, this one switches the image component off and leaves its object
    // active.
    fader->HideButton();
    EXPECT_FALSE(image->GetEnabled());
    EXPECT_TRUE(image->GetGameObject()->ActiveSelf()) << "the object stays active";
    fader->FadeInButton();
    EXPECT_TRUE(image->GetEnabled());
    EXPECT_TRUE(fader->IsFading());
    Frames(2);
    // Two frames of eight give 0.25. Only alpha is written, so the blue channel still has its
    // first value.
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
    EXPECT_FLOAT_EQ(image->color.b, 0.6f);
    image->color.r = 0.9f;  // a colour change made meanwhile is kept by the next operation
    fader->FadeOut();
    // The fade-out starts again with the full period, so it also takes nine frames to drop below
    // 0.
    Frames(9);
    EXPECT_EQ(fader->mState, ImageFader::STATE::OFF);
    EXPECT_FALSE(fader->IsFading());
    EXPECT_FALSE(image->GetEnabled());
    EXPECT_FLOAT_EQ(image->color.r, 0.9f);
    EXPECT_FLOAT_EQ(image->color.a, 0);
}

TEST_F(WidgetTest, ImageFaderShowOnEnable) {
    engine::GameObject* go = DormantNode("Badge");
    auto* image = go->AddComponent<engine::Image>();
    // A clear image set while the object is dormant, so a final alpha of 1 can only come from
    // enabling.
    image->color.a = 0;
    go->AddComponent<ImageFader>()->mShowOnEnable = true;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(image->color.a, 1);
}

}  // namespace
