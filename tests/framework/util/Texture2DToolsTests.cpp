/*
 * Rescales small textures whose result can be worked out by hand, both into a new texture and in
 * place. Besides the pixels, the tests watch the side effects: the active render target, the
 * source's pending changes, and the format and size of what comes back.
 */
#include "framework/util/Texture2DTools.hpp"

#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/render/GpuBlit.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

using engine::Color;
using engine::FilterMode;
using engine::RenderTexture;
using engine::Texture2D;
using engine::TextureFormat;

// A 2 x 2 texture: red, green along the bottom row, blue, white along the top.
Texture2D Quadrants() {
    Texture2D tex(2, 2, TextureFormat::RGBA32, false);
    // Pixels run row by row from the bottom left. They are deliberately left unapplied, so callers
    // receive a texture with pending changes.
    tex.SetPixels({Color::red(), Color::green(), Color::blue(), Color::white()});
    return tex;
}

class Texture2DToolsTest : public FrameworkTest {
protected:
    void TearDown() override {
        // The active target may point at a local of the test that has just ended, so it is cleared
        // before the base class tears down.
        RenderTexture::SetActive(nullptr);
        FrameworkTest::TearDown();
    }
};

TEST_F(Texture2DToolsTest, ScaledMakesAnUprightCopyAndRestoresTheTarget) {
    RenderTexture before(1, 1, 0);
    RenderTexture::SetActive(&before);
    Texture2D src = Quadrants();  // pixels not applied yet: the rescale applies them
    const Texture2D result = Texture2DTools::Scaled(src, 4, 4, FilterMode::Point);
    // Rescaling needs a render target of its own, and the caller's must be active again
    // afterwards.
    EXPECT_EQ(RenderTexture::Active(), &before);
    EXPECT_EQ(src.GetFilterMode(), FilterMode::Point);
    EXPECT_FALSE(src.HasPendingChanges());
    ASSERT_EQ(result.Width(), 4);
    ASSERT_EQ(result.Height(), 4);
    EXPECT_EQ(result.Format(), TextureFormat::ARGB32);
    // Levels of 4 x 4, 2 x 2 and 1 x 1.
    EXPECT_EQ(result.MipmapCount(), 3);
    // Halving the coordinates maps 0 and 1 to source pixel 0, and 2 and 3 to pixel 1. A copy
    // flipped vertically would exchange the red and green rows with the blue and white ones.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(result.GetPixel(x, y), src.GetPixel(x / 2, y / 2)) << x << ", " << y;
    // Each channel is 1 in two of the four quadrants (red: the red and the white one), hence 0.5,
    // within one 8-bit step.
    const Color mean = result.GetPixel(0, 0, 2);  // mip maps recalculated: the mean of the quadrants
    EXPECT_NEAR(mean.r, 0.5f, 1 / 255.f);
    EXPECT_NEAR(mean.g, 0.5f, 1 / 255.f);
    EXPECT_NEAR(mean.b, 0.5f, 1 / 255.f);
}

TEST_F(Texture2DToolsTest, ScaleRescalesInPlaceAndApplies) {
    Texture2D tex(4, 4, TextureFormat::RGBAHalf, true);
    for (int y = 0; y < 4; ++y)
        tex.SetPixel(0, y, Color::white());  // left column white
    Texture2DTools::Scale(tex, 2, 2, FilterMode::Bilinear);
    EXPECT_EQ(tex.Width(), 2);
    EXPECT_EQ(tex.Height(), 2);
    EXPECT_EQ(tex.Format(), TextureFormat::RGBAHalf);
    EXPECT_FALSE(tex.HasPendingChanges());
    EXPECT_EQ(RenderTexture::Active(), nullptr);
    // Each target pixel covers 2 x 2 source texels: the left half averages to half white.
    EXPECT_NEAR(tex.GetPixel(0, 0).r, 0.5f, 1 / 255.f);
    // Covers source columns 2 and 3, none of it white.
    EXPECT_NEAR(tex.GetPixel(1, 0).r, 0, 1 / 255.f);
}

// A refused size logs one error per call. Scale leaves the texture as it was, and Scaled still
// returns a texture, at the source's width.
TEST_F(Texture2DToolsTest, SizesBelowOneAreRefused) {
    engine::LogCapture log;
    Texture2D tex = Quadrants();
    Texture2DTools::Scale(tex, 0, 4);
    EXPECT_EQ(tex.Width(), 2);
    const Texture2D copy = Texture2DTools::Scaled(tex, 3, -1);
    EXPECT_EQ(copy.Width(), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

}  // namespace
