#pragma once
// TextLabel: a rich-text label with a deterministic text measurer, so layout and typing effects
// give the same numbers on every machine.
//
// Rich text (when richText is on; tag names are case-insensitive):
//   <b> </b>, <i> </i>, <u> </u>, <s> </s>   bold, italic, underline, strike-through
//   <color=#RGB|#RRGGBB|#RRGGBBAA|name> </color>   colour of the characters (replaces `color`)
//   <size=N|N%|+N|-N> </size>   font size: absolute, a percentage or a step from the current
//   <style="NAME"> </style>   the opening and closing markup of NAME in the style sheet
//   <br>   a line break
// A tag that is not one of these, or that has no closing '>', is kept as plain text. A closing tag
// with nothing open is dropped. A style missing from the sheet is dropped (logged once per name).
//
// Measuring (canvas units): every character, space and punctuation alike, advances
// kAdvancePerEm x its font size; bold and italic do not change it. A line is kLineHeightPerEm x the
// largest font size on it (the label's size for an empty line). Word wrapping (on by default and
// only when the rect has a width above 0) breaks at the last space that keeps the line within the
// width, the space staying at the line's end uncounted; a word wider than the line breaks between
// characters. '\n' always breaks.
//
// Characters: every character of the parsed text counts, spaces and line breaks included (tags do
// not). maxVisibleCharacters shows the first N of them.
#include <string>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Rect.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

// Horizontal and vertical placement of the lines inside the rect.
enum class TextAlignment {
    TopLeft = 0,      // lines start at the left edge, first line at the top
    Top = 1,          // lines centred, first line at the top
    TopRight = 2,     // lines end at the right edge, first line at the top
    Left = 3,         // left, the block centred vertically
    Center = 4,       // centred both ways
    Right = 5,        // right, the block centred vertically
    BottomLeft = 6,   // left, last line at the bottom
    Bottom = 7,       // centred, last line at the bottom
    BottomRight = 8,  // right, last line at the bottom
};

// Font style bits of the whole label (tags add to them per character).
enum FontStyles : int {
    FONT_NORMAL = 0,         // no style
    FONT_BOLD = 1,           // bold
    FONT_ITALIC = 2,         // italic
    FONT_UNDERLINE = 4,      // underlined
    FONT_STRIKETHROUGH = 8,  // struck through
};

// Named markup for <style=NAME>: a process-wide sheet, filled from a content resource (by default
// "UI/TextStyles": {"styles": [{"name", "open", "close"}, ...]}, loaded on first use; missing is
// an empty sheet, logged once) or from code.
class TextStyleSheet {
public:
    struct Style {
        std::string name;   // the name used in <style=NAME> (case-sensitive)
        std::string open;   // markup put in place of <style=NAME>
        std::string close;  // markup put in place of the matching </style>
    };
    // Null when there is no such style.
    static const Style* Find(std::string_view name);
    // Adds or replaces a style.
    static void Set(Style style);
    // Replaces the sheet with a resource's; false (sheet emptied) when it is missing or malformed.
    static bool Load(std::string_view resourcePath);
    // Forgets the sheet; the next use loads the default resource again.
    static void Reset();
    // Grows on every change, so labels know to re-measure.
    static int Version();
};

class TextLabel final : public Graphic {
public:
    static constexpr float kAdvancePerEm = 0.5f;      // advance of one character per unit of font size
    static constexpr float kLineHeightPerEm = 1.25f;  // line height per unit of the line's largest font size

    // One character of the parsed text as laid out.
    struct CharInfo {
        std::string character;  // the character (UTF-8; "\n" for a line break)
        float fontSize = 0;     // canvas units
        int style = 0;          // FontStyles bits
        Color color;            // colour from the tags, else the label's colour
        int line = 0;           // line index, 0 = first
        Vector2 position;       // left end of its baseline cell, local space (top-left of the line box)
        float advance = 0;      // canvas units
        bool visible = true;    // within maxVisibleCharacters
    };

    std::string text;                                  // the markup text
    float fontSize = 36.0f;                            // canvas units
    int fontStyle = FONT_NORMAL;                       // FontStyles bits for the whole label
    TextAlignment alignment = TextAlignment::TopLeft;  // placement of the lines in the rect
    bool enableWordWrapping = true;                    // break lines at the rect's width
    bool richText = true;                              // tags are read (off: shown as typed)
    int maxVisibleCharacters = 99999;                  // characters shown from the start

    void SetText(const std::string& value) { text = value; }
    const std::string& GetText() const { return text; }
    // The text without its tags (styles expanded, <br> as "\n").
    std::string GetParsedText() const;
    // Characters of the parsed text (tags not counted).
    int characterCount() const;
    // Characters shown: min(characterCount, maxVisibleCharacters), at least 0.
    int GetVisibleCharacterCount() const;
    // The parsed text cut to the visible characters.
    std::string GetVisibleText() const;
    int GetLineCount() const;
    const std::vector<CharInfo>& GetCharacterInfo() const;
    // Widest line with no wrapping; the height of the lines wrapped at the rect's width.
    float GetPreferredWidth() const override;
    float GetPreferredHeight() const override;
    // Size of a text laid out with the label's settings at a given width (0: no wrapping).
    Vector2 GetPreferredValues(const std::string& markup, float width) const;
    // Where the laid-out text lies in local space (aligned inside the rect).
    Rect GetTextBounds() const;

private:
    struct Layout {
        std::vector<CharInfo> chars;
        std::vector<float> lineWidths;
        std::vector<float> lineHeights;
        std::string parsed;
        float width = 0;
        float height = 0;
    };
    // Parses and lays out markup at a wrap width (<= 0: none) inside a rect for alignment.
    Layout Build(const std::string& markup, float wrapWidth, const Rect& rect) const;
    const Layout& Current() const;

    // Cache of the last layout, keyed by everything it depends on.
    mutable Layout mLayout;
    mutable std::string mKeyText;
    mutable float mKeyFont = -1, mKeyWidth = -1, mKeyHeight = -1, mKeyX = 0, mKeyY = 0;
    mutable int mKeyStyle = -1, mKeyAlign = -1, mKeyVisible = -1, mKeySheet = -1;
    mutable bool mKeyWrap = false, mKeyRich = false, mHasLayout = false;
    mutable Color mKeyColor;
};

}  // namespace engine
