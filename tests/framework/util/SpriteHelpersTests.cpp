/*
 * Looks up sprites by sheet and name in a small fixture folder and checks which one comes back, or
 * that none does. Content root and sheet cache are process-wide, so each test starts with both set
 * up afresh and puts them back at the end.
 */
#include "framework/util/SpriteHelpers.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/Resources.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

// Points the content root at the sprite fixture for the test and restores it afterwards.
class SpriteHelpersTest : public FrameworkTest {
protected:
    void SetUp() override {
        mSavedRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(std::string(NIMBO_CONTENT_DIR) + "/../tests/fixtures/sprites");
        // A sheet cached under another root would otherwise answer in place of the fixture's.
        engine::SpriteSheets::ClearCache();
    }
    void TearDown() override {
        // Drops the fixture's sheets before the old root returns, so later tests do not find them.
        engine::SpriteSheets::ClearCache();
        engine::Resources::SetContentRoot(mSavedRoot);
        FrameworkTest::TearDown();
    }
    std::string mSavedRoot;
};

// Two sprites share the name Medal_Gold, and only the rectangle's x tells which was returned.
// "Medal" is a mere prefix and must not match.
TEST_F(SpriteHelpersTest, FindsTheFirstSpriteWithTheExactName) {
    const struct {
        const char* name;
        const char* sheet;
        const char* sprite;
        bool found;
        float rectX;  // x of the expected sprite's rectangle
    } cases[] = {
        {"first of two with the name", "UI/Icons", "Medal_Gold", true, 0},
        {"case matters", "UI/Icons", "medal_gold", true, 64},
        {"no such sprite", "UI/Icons", "Medal", false, 0},
        {"null sheet name", nullptr, "Crate", false, 0},
        {"null sprite name", "UI/Icons", nullptr, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sprite = Zenn::SpriteHelpers::LoadFromSheetResource(c.sheet, c.sprite);
        // Has to stop the test on a mismatch, since the lines below read through the optional.
        ASSERT_EQ(sprite.has_value(), c.found);
        if (c.found) {
            EXPECT_EQ(sprite->name, c.sprite);
            EXPECT_EQ(sprite->rect.x, c.rectX);
        }
    }
}

// Asking for two different sprites shows that the failure is remembered for the sheet, not for the
// sprite.
TEST_F(SpriteHelpersTest, AMissingSheetGivesNoneAndIsReportedOnce) {
    engine::LogCapture log;
    EXPECT_FALSE(Zenn::SpriteHelpers::LoadFromSheetResource("UI/Missing", "Crate"));
    EXPECT_FALSE(Zenn::SpriteHelpers::LoadFromSheetResource("UI/Missing", "Medal_Gold"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
