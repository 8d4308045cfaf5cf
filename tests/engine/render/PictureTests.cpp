// Pictures: the Netpbm P6/P7 files the engine reads as textures, top row first, and the headers
// and sizes it refuses.
#include "engine/render/Picture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/support/EngineTest.hpp"

using engine::Color;
using engine::DecodePicture;
using namespace std::string_literals;

class PictureTest : public EngineTest {};

TEST_F(PictureTest, EveryKindReadsTopRowFirstWithItsChannels) {
    struct Case {
        const char* name;
        std::string bytes;
        engine::TextureFormat format;
        Color topLeft, bottomRight;
    };
    // Red, two black pixels, then blue. The s suffix keeps the zero bytes inside the literals; a
    // plain C string would end at the first one and shorten the pixel data.
    const std::string rgb =
        std::string("P6\n# a comment\n2 2\n255\n") + "\xff\x00\x00"s + std::string(6, '\0') + "\x00\x00\xff"s;
    // Two bytes per pixel: white and opaque, two empty pixels, then 0x80 and 0x40, which are 128
    // and 64. The grey value is spread over three channels, so the texture needs four.
    const std::string grey =
        std::string("P7\nWIDTH 2\nHEIGHT 2\nDEPTH 2\nMAXVAL 255\nTUPLTYPE GRAYSCALE_ALPHA\n") + "ENDHDR\n" +
        "\xff\xff" + std::string(4, '\0') + "\x80\x40";
    const std::vector<Case> cases = {
        {"P6", rgb, engine::TextureFormat::RGB24, Color(1, 0, 0, 1), Color(0, 0, 1, 1)},
        {"P7 grey and alpha", grey, engine::TextureFormat::RGBA32, Color(1, 1, 1, 1),
         Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 64 / 255.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto texture = DecodePicture(c.bytes, &error);
        ASSERT_NE(texture, nullptr) << error;
        EXPECT_EQ(texture->Format(), c.format);
        EXPECT_FALSE(texture->HasMipChain());
        // Row 0 of a texture is the bottom one, while the file begins at the top. The first pixel
        // in the file is therefore at (0, 1) and the last at (1, 0).
        EXPECT_EQ(texture->GetPixel(0, 1), c.topLeft);
        EXPECT_EQ(texture->GetPixel(1, 0), c.bottomRight);
        EXPECT_FALSE(texture->HasPendingChanges()) << "the pixels are applied";
    }
}

TEST_F(PictureTest, AnEncodedTextureReadsBackTheSame) {
    // Unequal sides would expose a swapped width and height.
    engine::Texture2D texture(3, 2, engine::TextureFormat::RGBA32, false);
    texture.SetPixel(0, 0, Color(1, 0.5f, 0, 1));
    texture.SetPixel(2, 1, Color(0, 0, 1, 0.25f));
    auto back = DecodePicture(engine::EncodePicture(texture));
    ASSERT_NE(back, nullptr);
    // Compared with the texture's own read-back and not with the colours passed in, since 0.5 and
    // 0.25 have no exact value in eight bits.
    EXPECT_EQ(back->GetPixels(), texture.GetPixels());
}

TEST_F(PictureTest, DamagedOrHostileFilesAreRefusedWithAReason) {
    // Several cases are right in all but one respect. The sixteen-bit one has the 6 bytes such a
    // pixel takes, so only its maximum value is at fault; the cut one has 5 bytes where 2 * 1 * 3
    // = 6 are due, and the trailing one has 4 for 3. The P7 mismatch has four bytes to suit its
    // depth, leaving the type as the error.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"no signature", "P5\n2 2\n255\n...."},
        {"cut header", "P6\n2"},
        {"sixteen bits", "P6\n1 1\n65535\n" + std::string(6, 'x')},
        {"too wide", "P6\n9000 1\n255\n"},
        {"zero size", "P6\n0 1\n255\n"},
        {"overflowing number", "P6\n99999999999 1\n255\n"},
        {"cut pixels", "P6\n2 1\n255\n" + std::string(5, 'x')},
        {"trailing bytes", "P6\n1 1\n255\n" + std::string(4, 'x')},
        {"P7 without end", "P7\nWIDTH 1\nHEIGHT 1\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\n"},
        {"P7 depth and type disagree",
         "P7\nWIDTH 1\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\nxxxx"},
        {"P7 unknown key", "P7\nWIDTH 1\nHEIGHT 1\nCOLOURS 3\nENDHDR\nxxx"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_EQ(DecodePicture(bytes, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}
