#pragma once
// InputField: an editable line of text. A click (or being selected) starts editing; while editing,
// typed characters (EventSystem::SendText) are appended when the content type accepts them and
// the character limit (in characters, 0 = none) has room, "\b" removes the last character, and
// "\n" ends editing on a single-line field (adds a line break on a multi-line one). Losing the
// selection ends editing too. onValueChanged reports the text after every change; onEndEdit the
// text when editing ends. The text label shows the text (stars for a password), the placeholder
// shows while the text is empty.
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/ValueEvent.hpp"

namespace engine {

class Graphic;
class TextLabel;

class InputField final : public Selectable,
                         public IPointerClickHandler,
                         public ISubmitHandler,
                         public ITextInputHandler {
public:
    // Which characters are accepted.
    enum class ContentType {
        Standard = 0,       // anything
        IntegerNumber = 1,  // digits, and a '-' first
        DecimalNumber = 2,  // digits, one '.', and a '-' first
        Alphanumeric = 3,   // ASCII letters and digits
        Password = 4,       // anything, shown as '*'
    };
    // Whether the text may hold line breaks.
    enum class LineType {
        SingleLine = 0,        // "\n" ends editing
        MultiLineNewline = 1,  // "\n" is a line break
    };

    int characterLimit = 0;                           // most characters (UTF-8 code points), 0 = no limit
    ContentType contentType = ContentType::Standard;  // accepted characters
    LineType lineType = LineType::SingleLine;         // line breaks
    bool readOnly = false;                            // typing is ignored
    Ref<TextLabel> textComponent;                     // shows the text
    Ref<Graphic> placeholder;                         // enabled while the text is empty
    StringEvent onValueChanged;                       // text after a change
    StringEvent onEndEdit;                            // text when editing ends

    const std::string& GetText() const { return text; }
    // Replaces the text (cut to the limit and filtered by content type); notifies when it changed.
    void SetText(const std::string& value) { Set(value, true); }
    void SetTextWithoutNotify(const std::string& value) { Set(value, false); }
    bool isFocused() const { return mFocused; }
    // Starts and ends editing (ending raises onEndEdit).
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;
    void OnTextInput(const std::string& characters) override;
    void OnEnable() override;
    void OnDisable() override;

    std::string text;  // the text (write through SetText to filter and notify)

private:
    void Set(const std::string& value, bool notify);
    // Whether a character may follow the text so far.
    bool Accepts(const std::string& current, const std::string& ch) const;
    void UpdateLabel();

    bool mFocused = false;  // editing
};

}  // namespace engine
