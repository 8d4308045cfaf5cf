// Development overlays: the frame-rate label, the self-removing frame-rate display and the log view.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/DebugOverlay.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/devtools/FilterOutput.hpp"
#include "framework/devtools/FpsDisplay.hpp"
#include "framework/devtools/FramesPerSec.hpp"
#include "tests/framework/support/BehaviourTestSupport.hpp"

namespace {

using engine::GameObject;

// The tests run frames or write log lines and then read the text the overlays produced, either
// from the DebugOverlay label list or from a TextLabel. That list is shared by the whole program,
// so it is emptied before each test to keep labels of earlier ones out of the counts.
class OverlayTest : public BehaviourTest {
protected:
    void SetUp() override {
        BehaviourTest::SetUp();
        engine::DebugOverlay::Clear();
    }
};

TEST_F(OverlayTest, FramesPerSecDrawsItsReadingEachFrameAndSurvivesAZeroDelta) {
    auto* fps = GameObject::Create("Fps")->AddComponent<FramesPerSec>();
    Frames(2);
    EXPECT_EQ(fps->mFps, "8");
    auto labels = engine::DebugOverlay::Labels();
    // Two frames have drawn, yet one label is listed: the list holds the current frame's labels
    // and does not pile up.
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "8");
    EXPECT_EQ(labels[0].rect.x, 5.0f);
    EXPECT_EQ(labels[0].rect.y, 100.0f);
    EXPECT_EQ(labels[0].rect.width, 128.0f);
    EXPECT_EQ(labels[0].rect.height, 32.0f);

    SetPaused(true);  // the engine's frame delta is 0 from the next frame
    Frames(2);
    EXPECT_EQ(fps->mFps, "8") << "a frame without time keeps the last reading";
    ASSERT_EQ(engine::DebugOverlay::Labels().size(), 1u) << "still drawn every frame";

    fps->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(engine::DebugOverlay::Labels().empty()) << "a label not drawn again is gone";
}

TEST_F(OverlayTest, FpsDisplayRemovesItsObjectAtOnce) {
    GameObject* go = GameObject::Create("Fps");
    go->AddComponent<FpsDisplay>();
    // The Ref turns false once its object is destroyed, so the check after the frame never touches
    // the raw pointer.
    engine::Ref<GameObject> ref(go);
    Frames(1);
    EXPECT_FALSE(ref) << "a scene carrying one shows no frame rate";
}

TEST_F(OverlayTest, FpsDisplayFrameStepAveragesOverItsPeriod) {
    // The frame step on an object that survives (it would normally be gone): period 4 frames.
    GameObject* go = GameObject::Create("Fps");
    // While the object is inactive the runtime does not start the component, so it does not remove
    // itself, and the test can call Update by hand.
    go->SetActive(false);
    auto* display = go->AddComponent<FpsDisplay>();
    display->period = 4;
    auto* label = GameObject::Create("Label")->AddComponent<engine::TextLabel>();
    display->mTmpFps.Reset(label);
    // The uneven steps tell an average from a single-frame reading: 0.1 s alone would give 10 and
    // 0.15 s about 7, while a period of four sums to 0.5 s and gives 4 / 0.5 = 8. Eight steps
    // complete two periods.
    for (int i = 0; i < 8; ++i) {
        rt.Frame(i % 2 == 0 ? 0.1f : 0.15f);
        display->Update();
    }
    EXPECT_EQ(display->fps, 8);  // 4 frames in 0.5 s
    EXPECT_EQ(label->GetText(), "8");
}

TEST_F(OverlayTest, FilterOutputShowsLogLinesCappedToTheNewest) {
    GameObject* go = GameObject::Create("Console");
    auto* label = go->AddComponent<engine::TextLabel>();
    // Nothing links the two components here: the filter finds the label on its own object, so the
    // label is added first.
    auto* filter = go->AddComponent<FilterOutput>();
    engine::LogCapture quiet;  // keeps the console clean; listeners still see the lines
    engine::Log::Warning("first");
    engine::Log::Info("second");
    EXPECT_EQ(label->GetText(), "first\nsecond\n");

    // With its digit and newline a line takes 101 characters, so 1000 of them make 101,000 and
    // push the text over its cap.
    const std::string line(99, 'x');
    for (int i = 0; i < 1000; ++i)
        engine::Log::Info(line + std::to_string(i % 10));
    const std::string& text = label->GetText();
    EXPECT_LE(text.size(), FilterOutput::MAX_CHARS);
    // Cutting at a line start may drop part of a line more than the cap demands; 200 leaves room
    // for nearly two lines.
    EXPECT_GT(text.size(), FilterOutput::MAX_CHARS - 200);
    EXPECT_EQ(text.substr(text.size() - 101), line + "9\n") << "the newest line is kept";
    EXPECT_EQ(text.front(), 'x') << "cut at a line start";

    filter->SetEnabled(false);
    engine::Log::Info("unseen");
    EXPECT_EQ(text.find("unseen"), std::string::npos);
    // Destroying the object must also end its log subscription, otherwise the next message would
    // be delivered to a destroyed component.
    engine::DestroyImmediate(go);
    engine::Log::Info("after");  // no listener left behind
}

}  // namespace
