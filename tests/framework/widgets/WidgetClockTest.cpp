// Which clock each widget follows: over a paused world the panel fader, the meter's moving bar and
// the spinner halt (engine frame delta), while the image fader, the rolling number, the teletype,
// the flip-book and the meter's ghost fade go on (UI clock). Resuming the world lets the halted
// ones carry on.
#include <gtest/gtest.h>

#include "engine/core/Transform.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "framework/widgets/CanvasGroupFader.hpp"
#include "framework/widgets/ImageFader.hpp"
#include "framework/widgets/RotateUIObject.hpp"
#include "framework/widgets/TMPTeleType.hpp"
#include "framework/widgets/TickerText.hpp"
#include "framework/widgets/UiImageAnimator.hpp"
#include "framework/widgets/UiVuMeter.hpp"
#include "tests/framework/support/WidgetTestSupport.hpp"

namespace {

TEST_F(WidgetTest, PausedWorldHaltsFrameDeltaWidgetsButNotUiClockOnes) {
    engine::GameObject* panel = Node("Panel");
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    auto* fader = panel->AddComponent<CanvasGroupFader>();
    fader->mCanvasGroup.Reset(group);
    fader->mFadePeriod = 1;

    auto* imageFader = ImageNode("Glow")->GetGameObject()->AddComponent<ImageFader>();
    imageFader->mFadePeriod = 1;

    auto* ticker = LabelNode("Points")->GetGameObject()->AddComponent<TickerText>();
    ticker->mTimeToRollUp = 1;

    auto* tele = LabelNode("Message", "Mission start")->GetGameObject()->AddComponent<TMPTeleType>();
    tele->mDelay = 0.0625f;

    engine::GameObject* flipGo = DormantNode("Flip");
    engine::Image* flipImage = flipGo->AddComponent<engine::Image>();
    auto* flip = flipImage->GetGameObject()->AddComponent<UiImageAnimator>();
    flip->mRandomizeStartFrame = false;
    flip->mFramesPerSecond = 16;  // faster than the frames: one flip per frame
    for (const char* n : {"A", "B", "C"}) {
        engine::Sprite s;
        s.name = n;
        flip->mSprites.push_back(s);
    }

    engine::GameObject* meterGo = DormantNode("Meter");
    engine::Image* bar = ImageNode("Bar", meterGo);
    engine::Image* ghost = ImageNode("Ghost", meterGo);
    auto* meter = meterGo->AddComponent<UiVuMeter>();
    meter->mBarCur.Reset(bar);
    meter->mBarPrev.Reset(ghost);
    meter->mTransTime = 0.5f;
    meter->mFadeTime = 2;
    meterGo->SetActive(true);  // wakes with the bars linked: the ghost colour is read

    auto* spinner = Node("Spinner")->AddComponent<RotateUIObject>();

    PauseWorld();
    ASSERT_FLOAT_EQ(engine::Time::DeltaTime(), 0.0f);
    ASSERT_GT(ZennTime::deltaUiTime, 0.0f);

    fader->FadeIn();
    imageFader->FadeIn();
    ticker->RollTo(800, 0, -1);
    tele->Restart();
    flipGo->SetActive(true);
    meter->SetTarget(1);
    const engine::Quaternion spin = spinner->GetTransform()->GetLocalRotation();
    Frames(4);  // half a second of UI time

    EXPECT_EQ(fader->mState, CanvasGroupFader::STATE::FADING_IN);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "the panel fade halts";
    EXPECT_FLOAT_EQ(meter->mCur, 0.0f) << "the moving bar halts";
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);
    EXPECT_EQ(spinner->GetTransform()->GetLocalRotation(), spin) << "the spinner halts";

    EXPECT_FLOAT_EQ(imageFader->mImage->color.a, 0.5f) << "the image fade goes on";
    EXPECT_EQ(ticker->mCurrent, 400) << "the number rolls on";
    EXPECT_EQ(tele->mTmp->maxVisibleCharacters, 7) << "the teletype types on";
    EXPECT_EQ(flipImage->sprite.name, "B") << "four flips through three frames from frame 0";
    EXPECT_FLOAT_EQ(ghost->color.a, 0.75f) << "the ghost fades on";

    ResumeWorld();
    Frames(9);  // the fade ends in the frame its timer drops below 0
    EXPECT_EQ(fader->mState, CanvasGroupFader::STATE::ON);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_GT(meter->mCur, 0.9f);
    EXPECT_NE(spinner->GetTransform()->GetLocalRotation(), spin);
}

}  // namespace
