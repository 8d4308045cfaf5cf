/*
 * Lays out rich text without a real font and keeps the process-wide sheet behind the style tags. A
 * query goes through Current(), which compares the label's fields, rect and sheet version with the
 * cached key and calls Build when something differs; the preferred width and GetPreferredValues
 * call Build directly. Build expands styles, turns markup into characters, cuts them into lines,
 * then places them. The sheet loads itself on the first style lookup, and its version number is
 * what makes cached layouts go stale.
 */
#include "engine/ui/TextLabel.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>

#include "engine/base/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/json/Json.hpp"
#include "engine/ui/RectTransform.hpp"

ENGINE_REGISTER_TYPE_AS(engine::TextLabel, "TextLabel", __COUNTER__) {
    type.Base<engine::Graphic>();
    type.ENGINE_FIELD(text);
    type.ENGINE_FIELD(fontSize);
    type.ENGINE_FIELD(fontStyle);
    type.ENGINE_FIELD(alignment);
    type.ENGINE_FIELD(enableWordWrapping);
    type.ENGINE_FIELD(richText);
    type.ENGINE_FIELD(maxVisibleCharacters);
    type.Method("SetText", &engine::TextLabel::SetText);
}

namespace engine {

// ---- style sheet ----

namespace {

constexpr const char* kDefaultStyleSheet = "UI/TextStyles";

// Version starts at 1, apart from the 0 that Current() uses as key when rich text is off. The
// names in reportedMissing survive a Load and are forgotten by Reset.
struct SheetState {
    std::map<std::string, TextStyleSheet::Style, std::less<>> styles;
    bool loaded = false;
    int version = 1;
    std::set<std::string, std::less<>> reportedMissing;
};

SheetState& Sheet() {
    static SheetState state;
    return state;
}

bool LoadSheet(std::string_view path) {
    SheetState& s = Sheet();
    s.styles.clear();
    // Set before the resource is read, so a missing or malformed sheet is not tried again on every
    // lookup. The version also moves on failure, because the old styles are already gone.
    s.loaded = true;
    ++s.version;
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Log::Warning("TextStyleSheet: no style sheet at '" + std::string(path) +
                     "'; <style> tags show nothing");
        return false;
    }
    JsonParseResult parsed = Json::Parse(*text);
    const Json* list = parsed.ok ? parsed.value.Find("styles") : nullptr;
    if (!list || !list->IsArray()) {
        Log::Error("TextStyleSheet: '" + std::string(path) + "' needs {\"styles\": [...]}");
        return false;
    }
    // An entry without a name is skipped and the rest still load. When a name occurs twice, the
    // later entry wins.
    for (size_t i = 0; i < list->Size(); ++i) {
        const Json& e = list->At(i);
        TextStyleSheet::Style style;
        if (!e.IsObject() || !e.Find("name") || !e.Find("name")->GetString(style.name)) {
            Log::Error("TextStyleSheet: '" + std::string(path) + "' styles[" + std::to_string(i) +
                       "] has no name");
            continue;
        }
        if (const Json* o = e.Find("open")) o->GetString(style.open);
        if (const Json* c = e.Find("close")) c->GetString(style.close);
        s.styles[style.name] = style;
    }
    return true;
}

void EnsureSheet() {
    if (!Sheet().loaded) LoadSheet(kDefaultStyleSheet);
}

}  // namespace

// The pointer leads into the map: adding other styles leaves it valid, while Load and Reset clear
// the map and end its life.
const TextStyleSheet::Style* TextStyleSheet::Find(std::string_view name) {
    EnsureSheet();
    auto it = Sheet().styles.find(name);
    return it == Sheet().styles.end() ? nullptr : &it->second;
}

void TextStyleSheet::Set(Style style) {
    // The default sheet must be loaded first; otherwise the first lookup would load it later and
    // clear the style added here.
    EnsureSheet();
    Sheet().styles[style.name] = style;
    ++Sheet().version;
}

bool TextStyleSheet::Load(std::string_view resourcePath) {
    return LoadSheet(resourcePath);
}

void TextStyleSheet::Reset() {
    SheetState& s = Sheet();
    s.styles.clear();
    s.loaded = false;
    s.reportedMissing.clear();
    // The version grows here too instead of starting over, so a layout cached before the reset
    // cannot match a later sheet by chance.
    ++s.version;
}

int TextStyleSheet::Version() {
    return Sheet().version;
}

// ---- parsing ----

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Unquote(std::string_view v) {
    // At least two characters are needed, so a lone quote is kept instead of counting as both
    // ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

// Splits "name=value" (value may be quoted); value empty when there is no '='.
void SplitTag(std::string_view tag, std::string& name, std::string& value) {
    // The first '=' splits the tag. The name is lowercased but the value keeps its case, which
    // style lookups depend on.
    const size_t eq = tag.find('=');
    name = Lower(tag.substr(0, eq));
    value = eq == std::string_view::npos ? std::string() : Unquote(tag.substr(eq + 1));
}

// Bytes in the UTF-8 sequence that starts with this byte (1 for a stray continuation byte).
size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Leaves out untouched on failure. One digit per channel is divided by 15 and two by 255, so
// "#F80" gives 1, 0.533, 0 with alpha 1. Digits are checked up front because strtoul would quietly
// stop at a bad one.
bool ParseHexColor(std::string_view v, Color& out) {
    if (v.empty() || v.front() != '#') return false;
    v.remove_prefix(1);
    for (char c : v)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    auto hex = [&](size_t at, size_t n) {
        return static_cast<float>(std::strtoul(std::string(v.substr(at, n)).c_str(), nullptr, 16));
    };
    if (v.size() == 3 || v.size() == 4) {
        out = Color(hex(0, 1) / 15.0f, hex(1, 1) / 15.0f, hex(2, 1) / 15.0f,
                    v.size() == 4 ? hex(3, 1) / 15.0f : 1.0f);
        return true;
    }
    if (v.size() == 6 || v.size() == 8) {
        out = Color(hex(0, 2) / 255.0f, hex(2, 2) / 255.0f, hex(4, 2) / 255.0f,
                    v.size() == 8 ? hex(6, 2) / 255.0f : 1.0f);
        return true;
    }
    return false;
}

bool ParseColor(std::string_view v, Color& out) {
    if (ParseHexColor(v, out)) return true;
    static const std::map<std::string, Color, std::less<>> kNamed = {
        {"black", Color(0, 0, 0, 1)},
        {"blue", Color(0, 0, 1, 1)},
        {"green", Color(0, 1, 0, 1)},
        {"orange", Color(1, 0.5f, 0, 1)},
        {"purple", Color(0.627451f, 0.1254902f, 0.9411765f, 1)},
        {"red", Color(1, 0, 0, 1)},
        {"white", Color(1, 1, 1, 1)},
        {"yellow", Color(1, 1, 0, 1)},
    };
    auto it = kNamed.find(Lower(v));
    if (it == kNamed.end()) return false;
    out = it->second;
    return true;
}

// A size value against the current size and the label's size; false when it is not a number.
bool ParseSize(std::string_view v, float current, float base, float& out) {
    if (v.empty()) return false;
    std::string s(v);
    char* end = nullptr;
    // The sign makes a step only for plain or px values. With current 40 and base 36, "+4" gives
    // 44, "50%" and "+50%" both give 18, "2em" gives 72, and "-50" ends at 0 through the clamp
    // below.
    const bool relative = s[0] == '+' || s[0] == '-';
    // An 'e' without exponent digits is not consumed, so "2em" parses as 2 and leaves "em" as the
    // unit.
    const float n = std::strtof(s.c_str(), &end);
    if (end == s.c_str()) return false;
    const std::string unit = Lower(std::string_view(end));
    if (unit == "%") {
        out = base * n / 100.0f;
    } else if (unit == "em") {
        out = base * n;
    } else if (unit.empty() || unit == "px") {
        out = relative ? current + n : n;
    } else {
        return false;
    }
    out = std::max(out, 0.0f);
    return true;
}

// Replaces <style=NAME> and </style> with the sheet's markup.
std::string ExpandStyles(const std::string& markup) {
    std::string out;
    // Expansion is a single pass and inserted markup is not scanned again. A style that names
    // itself therefore cannot loop; a style tag inside a style's own markup reaches Build, which
    // keeps it as plain text.
    std::vector<std::string> open;  // closing markup of each open style
    size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] == '<') {
            const size_t close = markup.find('>', i + 1);
            if (close != std::string::npos) {
                std::string name, value;
                SplitTag(std::string_view(markup).substr(i + 1, close - i - 1), name, value);
                if (name == "style" && !value.empty()) {
                    const TextStyleSheet::Style* style = TextStyleSheet::Find(value);
                    // The insert succeeds the first time a name is seen, which limits the warning
                    // to one per name.
                    if (!style && Sheet().reportedMissing.insert(value).second)
                        Log::Warning("TextLabel: no text style '" + value + "'");
                    out += style ? style->open : std::string();
                    // A missing style still pushes an empty entry, so its closing tag takes that
                    // entry and not the closing markup of the style around it.
                    open.push_back(style ? style->close : std::string());
                    i = close + 1;
                    continue;
                }
                if (name == "/style") {
                    if (!open.empty()) {
                        out += open.back();
                        open.pop_back();
                    }
                    i = close + 1;
                    continue;
                }
            }
        }
        out += markup[i++];
    }
    return out;
}

bool IsSpace(const std::string& ch) {
    return ch == " " || ch == "\t";
}

}  // namespace

// Works only from its arguments, the label's fields and the style sheet, and does not touch the
// cache, so it can also measure other texts. wrapWidth decides the line breaks; rect only affects
// positions.
TextLabel::Layout TextLabel::Build(const std::string& markup, float wrapWidth, const Rect& rect) const {
    Layout layout;
    // Parse: tags change the state, every other character becomes a CharInfo.
    const std::string src = richText ? ExpandStyles(markup) : markup;
    // The bottom entries are the label's own size and colour. Closing tags never pop them, so
    // back() is valid throughout.
    std::vector<float> sizes{fontSize};
    std::vector<Color> colors{color};
    int styleBits = fontStyle;
    // Depths are counted instead of flagged, so after "<b><b>x</b>" the text is still bold.
    int boldDepth = 0, italicDepth = 0, underlineDepth = 0, strikeDepth = 0;
    auto pushChar = [&](std::string ch) {
        CharInfo c;
        c.character = std::move(ch);
        c.fontSize = sizes.back();
        // The label's own bits are merged in for each character, so a closing tag cannot remove a
        // style set through fontStyle.
        c.style = styleBits | (boldDepth ? FONT_BOLD : 0) | (italicDepth ? FONT_ITALIC : 0) |
                  (underlineDepth ? FONT_UNDERLINE : 0) | (strikeDepth ? FONT_STRIKETHROUGH : 0);
        c.color = colors.back();
        // A line break takes no width. At font size 36 any other character advances 18.
        c.advance = c.character == "\n" ? 0.0f : c.fontSize * kAdvancePerEm;
        layout.chars.push_back(std::move(c));
    };
    size_t i = 0;
    while (i < src.size()) {
        if (richText && src[i] == '<') {
            const size_t close = src.find('>', i + 1);
            if (close != std::string::npos) {
                std::string name, value;
                SplitTag(std::string_view(src).substr(i + 1, close - i - 1), name, value);
                bool known = true;
                // Stopping at 0 keeps a stray closing tag from cancelling a later opening one.
                auto closeDepth = [](int& d) { d = std::max(d - 1, 0); };
                Color c;
                float s = 0;
                if (name == "b")
                    ++boldDepth;
                else if (name == "/b")
                    closeDepth(boldDepth);
                else if (name == "i")
                    ++italicDepth;
                else if (name == "/i")
                    closeDepth(italicDepth);
                else if (name == "u")
                    ++underlineDepth;
                else if (name == "/u")
                    closeDepth(underlineDepth);
                else if (name == "s")
                    ++strikeDepth;
                else if (name == "/s")
                    closeDepth(strikeDepth);
                else if (name == "color" && ParseColor(value, c))
                    colors.push_back(c);
                else if (name == "/color") {
                    if (colors.size() > 1) colors.pop_back();
                } else if (name == "size" && ParseSize(value, sizes.back(), fontSize, s))
                    sizes.push_back(s);
                else if (name == "/size") {
                    if (sizes.size() > 1) sizes.pop_back();
                } else if (name == "br" || name == "br/")
                    pushChar("\n");
                else
                    known = false;
                // An unknown tag or a bad value falls through and only its '<' is taken as text;
                // scanning resumes right after it. In "a < b <i>c</i>" the first '<' pairs with
                // the '>' of "<i>" and is rejected, yet "<i>" is still recognised afterwards.
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // The minimum keeps a sequence cut off at the end of the text from reaching past it.
        const size_t n = std::min(Utf8Length(static_cast<unsigned char>(src[i])), src.size() - i);
        pushChar(src.substr(i, n));
        i += n;
    }

    // Lines: greedy wrapping at spaces, characters as a last resort.
    struct Line {
        size_t begin, end;  // [begin, end) into chars
    };
    std::vector<Line> lines;
    const bool wrap = enableWordWrapping && wrapWidth > 0;
    size_t lineStart = 0;
    float x = 0;
    long lastSpace = -1;
    auto& chars = layout.chars;
    for (size_t k = 0; k < chars.size(); ++k) {
        const CharInfo& ch = chars[k];
        if (ch.character == "\n") {
            lines.push_back({lineStart, k + 1});
            lineStart = k + 1;
            x = 0;
            lastSpace = -1;
            continue;
        }
        // The small tolerance keeps rounding in the summed advances from breaking a line that fits
        // exactly. Requiring k > lineStart puts at least one character on each line, even when the
        // width is less than one advance.
        if (wrap && x + ch.advance > wrapWidth + 1e-4f && k > lineStart) {
            // A space that overflows hangs at the end of its line. With advance 10 and width 30,
            // "abc def" becomes "abc " and "def", and the second line does not start with a space.
            if (IsSpace(ch.character)) {
                lines.push_back({lineStart, k + 1});
                lineStart = k + 1;
                x = 0;
                lastSpace = -1;
                continue;
            }
            // Break after the last space and carry the rest over. With advance 10 and width 40,
            // "ab cd" overflows at 'd', so the line is "ab " and 'c' moves down.
            if (lastSpace >= static_cast<long>(lineStart)) {
                lines.push_back({lineStart, static_cast<size_t>(lastSpace) + 1});
                lineStart = static_cast<size_t>(lastSpace) + 1;
            } else {
                lines.push_back({lineStart, k});
                lineStart = k;
            }
            // Characters carried to the new line already take up room there, so x is summed again:
            // 10 for the 'c' in the example above. No space lies between the new start and k,
            // hence lastSpace is cleared.
            x = 0;
            for (size_t j = lineStart; j < k; ++j)
                x += chars[j].advance;
            lastSpace = -1;
        }
        x += ch.advance;
        if (IsSpace(ch.character)) lastSpace = static_cast<long>(k);
    }
    // A final line break opens one more, empty line, so "a\n" has two lines. Empty text has none
    // and a height of 0.
    if (lineStart < chars.size() || (!chars.empty() && chars.back().character == "\n"))
        lines.push_back({lineStart, chars.size()});

    // Line sizes, then positions by alignment.
    for (const Line& line : lines) {
        // Space widths wait in trailing and are added once a visible character follows, so leading
        // and inner spaces count but those at the end do not.
        float w = 0, trailing = 0, maxSize = 0;
        for (size_t k = line.begin; k < line.end; ++k) {
            const CharInfo& ch = chars[k];
            // Taken before the line break is skipped, so a blank line in the middle gets its
            // height from the size in force at its break.
            maxSize = std::max(maxSize, ch.fontSize);
            if (ch.character == "\n") continue;
            if (IsSpace(ch.character)) {
                trailing += ch.advance;
            } else {
                w += trailing + ch.advance;
                trailing = 0;
            }
        }
        layout.lineWidths.push_back(w);
        layout.lineHeights.push_back((line.end > line.begin ? maxSize : fontSize) * kLineHeightPerEm);
        layout.width = std::max(layout.width, w);
        layout.height += layout.lineHeights.back();
    }
    const int align = static_cast<int>(alignment);
    // This relies on the order of the TextAlignment values: Right is 5, giving column 2 (right)
    // and row 1 (middle).
    const int hAlign = align % 3, vAlign = align / 3;
    // Local y points up, so top is the upper edge of the first line and drops by each line's
    // height. A block 90 high centred at y 0 starts at 45.
    float top = rect.yMax();
    if (vAlign == 1) top = rect.center().y + layout.height * 0.5f;
    if (vAlign == 2) top = rect.yMin() + layout.height;
    for (size_t l = 0; l < lines.size(); ++l) {
        const float w = layout.lineWidths[l];
        float left = rect.xMin();
        if (hAlign == 1) left = rect.center().x - w * 0.5f;
        if (hAlign == 2) left = rect.xMax() - w;
        float cx = left;
        for (size_t k = lines[l].begin; k < lines[l].end; ++k) {
            // Trailing spaces and line breaks get positions as well, though the line width used
            // for alignment leaves out the spaces at its end.
            chars[k].line = static_cast<int>(l);
            chars[k].position = Vector2(cx, top);
            cx += chars[k].advance;
        }
        top -= layout.lineHeights[l];
    }
    for (size_t k = 0; k < chars.size(); ++k) {
        // The signed comparison makes a negative limit hide everything. Hidden characters still
        // take part in the layout and in parsed, so revealing text does not shift its lines.
        chars[k].visible = static_cast<int>(k) < maxVisibleCharacters;
        layout.parsed += chars[k].character;
    }
    return layout;
}

// The fields are public and can change without a call, so the key is compared on every query. A
// new field that Build reads has to be added to both the comparison and the stored key. The
// returned reference is to the cache, whose contents are replaced by the next rebuild.
const TextLabel::Layout& TextLabel::Current() const {
    const RectTransform* rt = GetRectTransform();
    const Rect rect = rt ? rt->GetRect() : Rect();
    // Plain labels use 0 and ignore sheet changes. The version is read before Build, so if Build
    // triggers the first sheet load, the next query lays the text out once more.
    const int sheet = richText ? TextStyleSheet::Version() : 0;
    const bool same = mHasLayout && mKeyText == text && mKeyFont == fontSize && mKeyWidth == rect.width &&
                      mKeyHeight == rect.height && mKeyX == rect.x && mKeyY == rect.y &&
                      mKeyStyle == fontStyle && mKeyAlign == static_cast<int>(alignment) &&
                      mKeyVisible == maxVisibleCharacters && mKeySheet == sheet &&
                      mKeyWrap == enableWordWrapping && mKeyRich == richText && mKeyColor == color;
    if (!same) {
        mLayout = Build(text, rect.width, rect);
        mKeyText = text;
        mKeyFont = fontSize;
        mKeyWidth = rect.width;
        mKeyHeight = rect.height;
        mKeyX = rect.x;
        mKeyY = rect.y;
        mKeyStyle = fontStyle;
        mKeyAlign = static_cast<int>(alignment);
        mKeyVisible = maxVisibleCharacters;
        mKeySheet = sheet;
        mKeyWrap = enableWordWrapping;
        mKeyRich = richText;
        mKeyColor = color;
        mHasLayout = true;
    }
    return mLayout;
}

std::string TextLabel::GetParsedText() const {
    return Current().parsed;
}

int TextLabel::characterCount() const {
    return static_cast<int>(Current().chars.size());
}

// Clamped to the character count, which lets GetVisibleText index the characters without further
// checks.
int TextLabel::GetVisibleCharacterCount() const {
    return std::clamp(maxVisibleCharacters, 0, characterCount());
}

std::string TextLabel::GetVisibleText() const {
    const Layout& l = Current();
    std::string out;
    const int n = GetVisibleCharacterCount();
    for (int k = 0; k < n; ++k)
        out += l.chars[static_cast<size_t>(k)].character;
    return out;
}

int TextLabel::GetLineCount() const {
    return static_cast<int>(Current().lineWidths.size());
}

const std::vector<TextLabel::CharInfo>& TextLabel::GetCharacterInfo() const {
    return Current().chars;
}

float TextLabel::GetPreferredWidth() const {
    // Width 0 turns wrapping off. This bypasses the cache, so each call parses the text again.
    return Build(text, 0, Rect()).width;
}

float TextLabel::GetPreferredHeight() const {
    // Depends on the rect's present width through wrapping, so the width has to be settled before
    // the height is asked for.
    return Current().height;
}

Vector2 TextLabel::GetPreferredValues(const std::string& markup, float width) const {
    const Layout l = Build(markup, width, Rect());
    return Vector2(l.width, l.height);
}

Rect TextLabel::GetTextBounds() const {
    const Layout& l = Current();
    if (l.chars.empty()) return Rect();
    float xMin = Mathf::Infinity, xMax = Mathf::NegativeInfinity;
    for (size_t line = 0; line < l.lineWidths.size(); ++line) {
        // The first character of a line sits at its left edge, so one per line is enough. The
        // empty line after a final break has no character and adds nothing.
        for (const CharInfo& c : l.chars) {
            if (c.line != static_cast<int>(line)) continue;
            xMin = std::min(xMin, c.position.x);
            xMax = std::max(xMax, c.position.x + l.lineWidths[line]);
            break;
        }
    }
    const float top = l.chars.front().position.y;
    if (xMin > xMax) xMin = xMax = l.chars.front().position.x;
    return Rect(xMin, top - l.height, xMax - xMin, l.height);
}

}  // namespace engine
