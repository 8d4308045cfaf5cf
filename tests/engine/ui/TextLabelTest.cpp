// The text measurer and rich text: tags not counted, unknown tags kept, styles from the sheet,
// sizes per character, word wrapping, visible characters and alignment.
#include <gtest/gtest.h>

#include "engine/ui/TextLabel.hpp"
#include "tests/engine/support/UiTestSupport.hpp"

namespace engine::uitest {
namespace {

// Measures labels and reads back their parsed text, per-character data and line breaks. The
// fixture puts one label in a 100 x 200 rect at font size 20, so expected widths and heights are
// simple multiples of 10 and 25. Each test changes the text or a setting and queries at once,
// which requires the getters to notice the change themselves. The style sheet is shared static
// state, so it is reset both before and after a test.
class TextTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        TextStyleSheet::Reset();
        // The second and third strings are the markup put in place of the opening and closing
        // style tag.
        TextStyleSheet::Set({"RANK", "<b><color=#FFCC00>", "</color></b>"});
        GameObject* canvas = MakeCanvas("Canvas");
        rect = MakeRect(canvas, "Label", {0, 0}, {100, 200});
        label = rect->GetGameObject()->AddComponent<TextLabel>();
        label->fontSize = 20;  // 10 units per character, 25 per line
    }
    void TearDown() override {
        // The sheet outlives the fixture, so a style left here would still be present in later
        // tests.
        TextStyleSheet::Reset();
        UiTest::TearDown();
    }
    RectTransform* rect = nullptr;
    TextLabel* label = nullptr;
};

// The parsed text is what remains once recognised tags are taken out, and its length is also the
// expected character count.
struct ParseCase {
    const char* name;
    const char* markup;
    const char* parsed;
    float preferredWidth;  // with no wrapping
};

class ParseCases : public TextTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ParseCases, ParsedTextCountAndWidth) {
    const ParseCase& c = GetParam();
    label->text = c.markup;
    EXPECT_EQ(label->GetParsedText(), c.parsed);
    // A line break counts as a character: "ab\nc" gives 4, though its width is that of the longer
    // line, 20.
    EXPECT_EQ(label->characterCount(), static_cast<int>(std::string(c.parsed).size()));
    EXPECT_FLOAT_EQ(label->GetPreferredWidth(), c.preferredWidth);
}

// Width is half the font size per character. With size 40 for two characters and 20 for one, that
// is 20 + 20 + 10 = 50, and 50% of 20 gives 5 each.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCases,
    ::testing::Values(ParseCase{"Plain", "Rank 3", "Rank 3", 60},
                      ParseCase{"Tags", "<b>Rank</b> <COLOR=#ff0000>3</color>", "Rank 3", 60},
                      ParseCase{"SizeTag", "<size=40>AB</size>C", "ABC", 50},
                      ParseCase{"SizePercent", "<size=50%>AB</size>", "AB", 10},
                      ParseCase{"Style", "Bonus <style=\"RANK\">12%</style>", "Bonus 12%", 90},
                      ParseCase{"UnknownStyleDropped", "<style=Nope>x</style>", "x", 10},
                      ParseCase{"UnknownTagKept", "<foo>x", "<foo>x", 60},
                      ParseCase{"UnclosedKept", "a<b", "a<b", 30},
                      ParseCase{"StrayCloseDropped", "a</color>b", "ab", 20},
                      ParseCase{"LineBreakTag", "ab<br>c", "ab\nc", 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextTest, TagsSetEachCharactersStyleColourAndSize) {
    label->color = Color(0.5f, 0.5f, 0.5f, 1);
    label->text = "a<style=RANK>b</style><size=+10>c</size>";
    const auto& chars = label->GetCharacterInfo();
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[0].color, label->color);
    EXPECT_EQ(chars[1].style & FONT_BOLD, FONT_BOLD);
    // CC is 204, and 204 / 255 = 0.8. The green comes from the tag inside the style, not from the
    // label's own 0.5.
    EXPECT_NEAR(chars[1].color.g, 0.8f, 1e-6f);
    // The closing style tag must also end the bold that the style opened.
    EXPECT_EQ(chars[2].style & FONT_BOLD, 0);
    EXPECT_FLOAT_EQ(chars[2].fontSize, 30);
    // The tallest character sets the height of the line: 30 x 1.25 = 37.5.
    EXPECT_FLOAT_EQ(label->GetPreferredHeight(), 30 * TextLabel::kLineHeightPerEm);
    // Without rich text the tags are characters.
    label->richText = false;
    label->text = "<b>x</b>";
    EXPECT_EQ(label->characterCount(), 8);
}

TEST_F(TextTest, WrapsAtSpacesAndBreaksLongWords) {
    label->text = "hello world again";
    // "hello world" would need 11 characters and the rect holds 10, so the break falls at the
    // space.
    EXPECT_EQ(label->GetLineCount(), 3);  // "hello " / "world " / "again" at 10 characters a line
    // The preferred width ignores wrapping, 17 x 10 = 170, while the preferred height counts the
    // three wrapped lines.
    EXPECT_FLOAT_EQ(label->GetPreferredWidth(), 170);
    EXPECT_FLOAT_EQ(label->GetPreferredHeight(), 75);
    EXPECT_EQ(label->GetCharacterInfo()[6].line, 1);
    label->text = "abcdefghijklmnop";
    EXPECT_EQ(label->GetLineCount(), 2);
    // With no space to break at, the word is cut after 10 characters, so index 10 opens the second
    // line.
    EXPECT_EQ(label->GetCharacterInfo()[10].line, 1);
    label->enableWordWrapping = false;
    EXPECT_EQ(label->GetLineCount(), 1);
    label->text = "two\nlines";
    // Explicit breaks still apply with wrapping off, and the width is then that of the longest
    // line, "lines".
    EXPECT_EQ(label->GetLineCount(), 2);
    EXPECT_FLOAT_EQ(label->GetPreferredWidth(), 50);
    EXPECT_EQ(label->GetPreferredValues("abc", 0), Vector2(30, 25));
}

TEST_F(TextTest, MaxVisibleCharactersShowsTheStart) {
    label->text = "<b>Hello</b>";
    label->maxVisibleCharacters = 3;
    EXPECT_EQ(label->GetVisibleText(), "Hel");
    EXPECT_EQ(label->GetVisibleCharacterCount(), 3);
    EXPECT_FALSE(label->GetCharacterInfo()[3].visible);
    // Limits beyond the text are clamped: 99 shows all 5 characters and a negative value shows
    // none.
    label->maxVisibleCharacters = 99;
    EXPECT_EQ(label->GetVisibleCharacterCount(), 5);
    label->maxVisibleCharacters = -2;
    EXPECT_EQ(label->GetVisibleCharacterCount(), 0);
}

TEST_F(TextTest, AlignmentPlacesLinesInTheRect) {
    label->text = "abc";  // 30 wide, 25 tall, in a 100 x 200 rect centred on its pivot
    struct Case {
        TextAlignment align;
        Vector2 firstCharacter;  // top-left of the first character's cell, local space
    };
    // The rect spans -50..50 by -100..100. Bottom-right puts the first character at 50 - 30 = 20,
    // with its top at -100 + 25 = -75.
    for (const Case& c : {Case{TextAlignment::TopLeft, {-50, 100}}, Case{TextAlignment::Center, {-15, 12.5f}},
                          Case{TextAlignment::BottomRight, {20, -75}}}) {
        label->alignment = c.align;
        EXPECT_EQ(label->GetCharacterInfo()[0].position, c.firstCharacter) << static_cast<int>(c.align);
    }
    const Rect bounds = label->GetTextBounds();
    // The bounds belong to the last alignment of the loop and start from the bottom-left, so y is
    // -100 here and not the cell's top at -75.
    EXPECT_EQ(bounds, Rect(20, -100, 30, 25));
}

}  // namespace
}  // namespace engine::uitest
