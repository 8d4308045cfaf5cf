#include "engine/render/Texture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Log.hpp"
#include "engine/render/GpuBlit.hpp"
#include "tests/engine/support/EngineTest.hpp"

namespace {

using engine::Color;
using engine::FilterMode;
using engine::GpuBlit;
using engine::Rect;
using engine::RenderTexture;
using engine::Texture2D;
using engine::TextureFormat;

void ExpectColorNear(Color actual, Color expected, float tolerance) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

// Leaves no render target or pixel matrix behind for the next test.
class TextureTest : public EngineTest {
protected:
    void TearDown() override {
        RenderTexture::SetActive(nullptr);
        GpuBlit::ResetPixelMatrix();
        EngineTest::TearDown();
    }
};

// Draws tex over the whole target (the layout a rescale uses) and returns the target.
void DrawWhole(RenderTexture& target, const Texture2D& tex) {
    RenderTexture::SetActive(&target);
    GpuBlit::LoadPixelMatrix(0, 1, 1, 0);
    GpuBlit::Clear(true, true, Color::clear());
    GpuBlit::DrawTexture(Rect(0, 0, 1, 1), tex);
}

TEST_F(TextureTest, PixelsAreStoredAsTheFormatStoresThem) {
    struct Case {
        const char* name;
        TextureFormat format;
        Color written;
        Color expected;
    };
    const Case cases[] = {
        {"8-bit channels round to 1/255",
         TextureFormat::RGBA32,
         {0.2f, 0.5f, 1.2f, -1},
         {51 / 255.f, 128 / 255.f, 1, 0}},
        {"ARGB32 the same", TextureFormat::ARGB32, {0.2f, 0.5f, 1, 1}, {51 / 255.f, 128 / 255.f, 1, 1}},
        {"RGB24 has no alpha", TextureFormat::RGB24, {0.2f, 0.5f, 1, 0.25f}, {51 / 255.f, 128 / 255.f, 1, 1}},
        {"Alpha8 keeps alpha only", TextureFormat::Alpha8, {0.2f, 0.5f, 1, 0.2f}, {0, 0, 0, 51 / 255.f}},
        {"half keeps 11 significant bits",
         TextureFormat::RGBAHalf,
         {0.3f, 70000.f, 1e-6f, -2.5f},
         {1229 / 4096.f, std::numeric_limits<float>::infinity(), 17 * 5.9604644775390625e-08f, -2.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D tex(2, 2, c.format, false);
        tex.SetPixel(1, 0, c.written);
        EXPECT_EQ(tex.GetPixel(1, 0), c.expected);
        EXPECT_TRUE(tex.HasPendingChanges());
    }
}

TEST_F(TextureTest, OutOfRangeAccessIsClampedOnReadAndRefusedOnWrite) {
    Texture2D tex(2, 2, TextureFormat::RGBA32, false);
    tex.SetPixel(1, 1, Color::white());
    EXPECT_EQ(tex.GetPixel(5, 9), Color::white());  // clamped to (1, 1)
    engine::LogCapture log;
    tex.SetPixel(2, 0, Color::red());
    tex.SetPixels({Color::red()});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_EQ(tex.GetPixel(1, 0), Color::clear());

    Texture2D bad(0, 4);
    EXPECT_EQ(bad.Width(), 0);
    EXPECT_EQ(bad.GetPixel(0, 0), Color::clear());
}

TEST_F(TextureTest, ApplyRebuildsTheMipChainByAveragingBlocks) {
    Texture2D tex(4, 2, TextureFormat::RGBAHalf, true);
    EXPECT_EQ(tex.MipmapCount(), 3);  // 4 x 2, 2 x 1, 1 x 1
    EXPECT_EQ(Texture2D(5, 3, TextureFormat::RGBA32, false).MipmapCount(), 1);
    tex.SetPixels({Color(1, 0, 0, 1), Color(0, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 1, 0, 1),
                   Color(1, 0, 0, 1), Color(1, 0, 0, 1), Color(0, 0, 1, 1), Color(0, 1, 0, 1)});
    tex.Apply(false);
    EXPECT_EQ(tex.GetPixel(0, 0, 1), Color::clear());  // lower levels untouched
    tex.Apply(true);
    EXPECT_EQ(tex.GetPixel(0, 0, 1), Color(0.75f, 0, 0, 1));
    EXPECT_EQ(tex.GetPixel(1, 0, 1), Color(0, 0.75f, 0.25f, 1));
    EXPECT_EQ(tex.GetPixel(0, 0, 2), Color(0.375f, 0.375f, 0.125f, 1));
    EXPECT_FALSE(tex.HasPendingChanges());
}

TEST_F(TextureTest, DrawingTheWholeTargetKeepsTheImageUpright) {
    Texture2D tex(2, 2, TextureFormat::RGBA32, false);
    tex.SetFilterMode(FilterMode::Point);
    tex.SetPixel(0, 0, Color::red());    // bottom-left
    tex.SetPixel(1, 0, Color::green());  // bottom-right
    tex.SetPixel(0, 1, Color::blue());   // top-left
    tex.SetPixel(1, 1, Color::white());  // top-right
    tex.Apply();
    RenderTexture target(4, 4, 24);
    DrawWhole(target, tex);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
            EXPECT_EQ(target.GetPixel(x, y), tex.GetPixel(x / 2, y / 2));
        }
    }
}

TEST_F(TextureTest, DrawingSamplesOnlyWhatWasApplied) {
    Texture2D tex(1, 1, TextureFormat::RGBA32, false);
    tex.SetPixel(0, 0, Color::red());
    RenderTexture target(2, 2, 0);
    DrawWhole(target, tex);
    EXPECT_EQ(target.GetPixel(1, 1), Color::clear());  // not uploaded yet
    tex.Apply();
    DrawWhole(target, tex);
    EXPECT_EQ(target.GetPixel(1, 1), Color::red());
}

TEST_F(TextureTest, BilinearMagnificationBlendsNeighbouringTexels) {
    Texture2D tex(2, 1, TextureFormat::RGBAHalf, false);
    tex.SetPixels({Color(0, 0, 0, 1), Color(1, 1, 1, 1)});
    tex.SetFilterMode(FilterMode::Bilinear);
    tex.Apply();
    RenderTexture target(4, 1, 0);
    DrawWhole(target, tex);
    const float expected[] = {0, 0.25f, 0.75f, 1};  // texel centres at u = 0.25 and 0.75
    for (int x = 0; x < 4; ++x)
        ExpectColorNear(target.GetPixel(x, 0), Color(expected[x], expected[x], expected[x], 1), 0.5f / 255);
}

TEST_F(TextureTest, MinificationReadsTheMipLevelForTheFootprint) {
    // A 4 x 4 texture whose left column is white: its 1 x 1 level averages to a quarter.
    auto make = [](bool mips, FilterMode mode) {
        Texture2D tex(4, 4, TextureFormat::RGBAHalf, mips);
        for (int y = 0; y < 4; ++y)
            tex.SetPixel(0, y, Color::white());
        tex.SetFilterMode(mode);
        tex.Apply(true);
        return tex;
    };
    struct Case {
        const char* name;
        bool mips;
        FilterMode mode;
        float expectedRed;
    };
    const Case cases[] = {
        {"bilinear with mips averages everything", true, FilterMode::Bilinear, 0.25f},
        {"trilinear with mips the same at a whole level", true, FilterMode::Trilinear, 0.25f},
        {"bilinear without mips sees only the middle texels", false, FilterMode::Bilinear, 0},
        {"point with mips takes the 1 x 1 level", true, FilterMode::Point, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D tex = make(c.mips, c.mode);
        RenderTexture target(1, 1, 0);
        DrawWhole(target, tex);
        EXPECT_NEAR(target.GetPixel(0, 0).r, c.expectedRed, 0.5f / 255);
    }
}

TEST_F(TextureTest, ReadPixelsCopiesFromTheActiveTargetAndClipsAtTheEdges) {
    Texture2D src(2, 2, TextureFormat::RGBA32, false);
    src.SetFilterMode(FilterMode::Point);
    src.SetPixels({Color::red(), Color::green(), Color::blue(), Color::white()});
    src.Apply();
    RenderTexture target(2, 2, 0);
    DrawWhole(target, src);

    Texture2D dst(3, 3, TextureFormat::RGBA32, false);
    dst.ReadPixels(Rect(0, 0, 2, 2), 1, 1, false);
    EXPECT_EQ(dst.GetPixel(1, 1), Color::red());
    EXPECT_EQ(dst.GetPixel(2, 2), Color::white());
    EXPECT_EQ(dst.GetPixel(0, 0), Color::clear());

    engine::LogCapture log;
    Texture2D small(1, 1, TextureFormat::RGBA32, false);
    small.ReadPixels(Rect(1, 0, 2, 2), 0, 0, false);  // reaches past the target and the texture
    EXPECT_EQ(small.GetPixel(0, 0), Color::green());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);

    log.Clear();
    RenderTexture::SetActive(nullptr);
    small.ReadPixels(Rect(0, 0, 1, 1), 0, 0, false);
    GpuBlit::DrawTexture(Rect(0, 0, 1, 1), src);
    GpuBlit::Clear(true, true, Color::white());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    EXPECT_EQ(small.GetPixel(0, 0), Color::green());
}

TEST_F(TextureTest, RenderTargetsComeAndGo) {
    {
        RenderTexture target(2, 1, 16);
        EXPECT_FALSE(target.IsCreated());
        RenderTexture::SetActive(&target);  // creates the buffers
        EXPECT_TRUE(target.IsCreated());
        target.SetPixel(0, 0, Color::red());
        target.Release();
        EXPECT_FALSE(target.IsCreated());
        RenderTexture::SetActive(&target);
        EXPECT_EQ(target.GetPixel(0, 0), Color::clear());  // fresh buffers
        EXPECT_EQ(RenderTexture::Active(), &target);
    }
    EXPECT_EQ(RenderTexture::Active(), nullptr);  // a destroyed target is no longer active
}

}  // namespace
