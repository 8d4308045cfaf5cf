// Every widget and carousel type loads from a scene file with its editor fields and no loader
// report, and an editor-bound button calls the widgets' methods.
#include <gtest/gtest.h>

#include "engine/core/SceneLoader.hpp"
#include "engine/ui/UiDriver.hpp"
#include "framework/carousel/ZennScrollRect.hpp"
#include "framework/carousel/ZennScrollRect2.hpp"
#include "framework/widgets/CanvasGroupFader.hpp"
#include "framework/widgets/GameObjectSelector.hpp"
#include "framework/widgets/TMPTeleType.hpp"
#include "framework/widgets/TickerText.hpp"
#include "framework/widgets/UiVuMeter.hpp"
#include "tests/framework/support/WidgetTestSupport.hpp"

namespace {

// Loads a fixture scene and checks that stored values reach the component fields, then taps a
// button and checks the effect on the fader, the selector, the texts and the meter. The order
// matters: the fields are read first, the wait lets the carousel settle, the tap changes several
// widgets at once, and the inactive panel is woken last. The test makes its own runtime and resets
// screen and input itself.
TEST(WidgetLoad, SceneLoadsAndButtonsDriveTheWidgets) {
    engine::Screen::Reset();
    engine::Input::Reset();
    engine::Runtime rt;
    // The content root is set through a static call and does not belong to rt, so it is pointed at
    // the fixtures for the load and put back to the normal content straight after.
    engine::Resources::SetContentRoot(std::string(NIMBO_CONTENT_DIR) + "/../tests/fixtures/widgets");
    ASSERT_NE(engine::SceneManager::LoadScene("Widgets"), nullptr);
    const auto& reports = engine::SceneManager::LastReport().reports;
    EXPECT_TRUE(reports.empty()) << (reports.empty() ? "" : reports.front());
    engine::Resources::SetContentRoot(NIMBO_CONTENT_DIR);

    auto* fader = engine::UiDriver::Find("Canvas/Help")->GetComponent<CanvasGroupFader>();
    EXPECT_FLOAT_EQ(fader->mFadePeriod, 0.5f);
    EXPECT_FALSE(fader->mDisableWhenFaded);
    auto* tele = engine::UiDriver::Find("Canvas/Message")->GetComponent<TMPTeleType>();
    EXPECT_FLOAT_EQ(tele->mPreDelay, 0.5f);
    auto* carousel = engine::UiDriver::Find("Canvas/Carousel")->GetComponent<ZennScrollRect2>();
    EXPECT_EQ(carousel->mPageWidth, 640);
    EXPECT_FLOAT_EQ(carousel->mDistThresholdToPage, 300);
    auto* old = engine::UiDriver::Find("Canvas/OldCarousel")->GetComponent<ZennScrollRect>();
    EXPECT_TRUE(old->mUseSpacer);
    EXPECT_EQ(old->mWidthPerItem, 200);

    engine::UiDriver driver(&rt);
    // Gives the carousel time to send its first page change, which the mCur check below relies on.
    driver.Wait();
    auto* selector = engine::UiDriver::Find("Canvas/Reticles")->GetComponent<GameObjectSelector>();
    EXPECT_EQ(selector->mCur, 0) << "the carousel's first page change, bound to ActivateById";
    // This single tap lies behind the checks that follow, down to the meter's target. The selector
    // goes from 0 to 1, and A has to be hidden as well as B shown.
    ASSERT_TRUE(driver.Tap("Canvas/Close").ok);
    EXPECT_EQ(fader->mState, CanvasGroupFader::STATE::FADING_IN);
    EXPECT_EQ(selector->mCur, 1);
    EXPECT_FALSE(engine::UiDriver::IsActive("Canvas/Reticles/A"));
    EXPECT_TRUE(engine::UiDriver::IsActive("Canvas/Reticles/B"));
    EXPECT_EQ(engine::UiDriver::GetText("Canvas/Confirm/Gold"), "1,500");
    EXPECT_EQ(engine::UiDriver::GetText("Canvas/Score"), "Score 98,765");
    EXPECT_FLOAT_EQ(engine::UiDriver::Find("Canvas/Health")->GetComponent<UiVuMeter>()->GetTarget(), 0.5f);

    // The inactive panel wakes with its widgets configured.
    engine::UiDriver::Find("Canvas/Others")->SetActive(true);
    EXPECT_TRUE(engine::UiDriver::IsActive("Canvas/Others")) << "kept on this platform";
}

}  // namespace
