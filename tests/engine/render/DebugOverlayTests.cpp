#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/render/DebugOverlay.hpp"

// A label lives for the frame it was drawn in, like an immediate-mode label on a redrawn screen.
TEST(DebugOverlayTest, LabelsLastOneFrame) {
    engine::Runtime rt;
    engine::DebugOverlay::Clear();
    rt.Frame(1.0f / 60);
    engine::DebugOverlay::Label(engine::Rect(0, 0, 100, 20), "fps 60");
    engine::DebugOverlay::Label(engine::Rect(0, 20, 100, 20), "bodies 3");
    auto labels = engine::DebugOverlay::Labels();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "fps 60");
    EXPECT_EQ(labels[1].text, "bodies 3");
    rt.Frame(1.0f / 60);
    EXPECT_TRUE(engine::DebugOverlay::Labels().empty());
    engine::DebugOverlay::Label(engine::Rect(0, 0, 100, 20), "fps 59");
    ASSERT_EQ(engine::DebugOverlay::Labels().size(), 1u);
    EXPECT_EQ(engine::DebugOverlay::Labels()[0].text, "fps 59");
}
