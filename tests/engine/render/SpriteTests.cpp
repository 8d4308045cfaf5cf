#include "engine/render/Sprite.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/Resources.hpp"
#include "tests/engine/support/EngineTest.hpp"

namespace {

using engine::Rect;
using engine::SpriteSheets;
using engine::Vector2;

// Points the content root at the sprite fixture for the test and restores it afterwards.
class SpriteSheetTest : public EngineTest {
protected:
    void SetUp() override {
        mSavedRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(std::string(NIMBO_CONTENT_DIR) + "/../tests/fixtures/sprites");
        SpriteSheets::ClearCache();
    }
    void TearDown() override {
        SpriteSheets::ClearCache();
        engine::Resources::SetContentRoot(mSavedRoot);
        EngineTest::TearDown();
    }
    std::string mSavedRoot;
};

TEST_F(SpriteSheetTest, LoadsEverySpriteInFileOrderAndCachesTheSheet) {
    const auto& sprites = SpriteSheets::LoadAll("UI/Icons");
    ASSERT_EQ(sprites.size(), 4u);
    EXPECT_EQ(sprites[0].name, "Medal_Gold");
    EXPECT_EQ(sprites[0].texture, "IconAtlas");
    EXPECT_EQ(sprites[0].rect, Rect(0, 64, 64, 64));
    EXPECT_EQ(sprites[0].pivot, Vector2(0.5f, 0));
    EXPECT_EQ(sprites[1].name, "medal_gold");
    EXPECT_EQ(sprites[1].pivot, Vector2(0.5f, 0.5f));  // no pivot: the centre
    EXPECT_EQ(sprites[2].rect, Rect(0.5f, 0, 32.25f, 16));
    EXPECT_EQ(sprites[2].pivot, Vector2(0, 1));
    EXPECT_EQ(&SpriteSheets::LoadAll("UI/Icons"), &sprites);
}

TEST_F(SpriteSheetTest, MissingOrMalformedSheetsGiveNoSpritesAndOneErrorEach) {
    struct Case {
        const char* name;
        const char* path;
        const char* logged;
    };
    const Case cases[] = {
        {"missing file", "UI/Nowhere", "no sprite sheet at 'UI/Nowhere'"},
        {"entry without a full rectangle", "UI/BadRect", "sprites[1]"},
        {"not JSON", "UI/NotJson", "'UI/NotJson' is malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        EXPECT_TRUE(SpriteSheets::LoadAll(c.path).empty());
        EXPECT_TRUE(SpriteSheets::LoadAll(c.path).empty());  // cached: not read or logged again
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Error));
    }
}

}  // namespace
