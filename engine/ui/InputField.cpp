/*
 * Edits a string under content and length rules. Typing and SetText both go through Set, which
 * filters, stores, refreshes the label and then notifies. Clicks, submits and selection start
 * editing through ActivateInputField, which may itself select the object and so re-enter through
 * OnSelect; mFocused stops that loop.
 */
#include "engine/ui/InputField.hpp"

#include <cctype>

#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/TextLabel.hpp"

ENGINE_REGISTER_TYPE_AS(engine::InputField, "InputField", __COUNTER__) {
    type.Base<engine::Selectable>();
    type.ENGINE_FIELD(text);
    type.ENGINE_FIELD(characterLimit);
    type.ENGINE_FIELD(contentType);
    type.ENGINE_FIELD(lineType);
    type.ENGINE_FIELD(readOnly);
    type.ENGINE_FIELD(textComponent);
    type.ENGINE_FIELD(placeholder);
    type.ENGINE_FIELD(onValueChanged);
    type.ENGINE_FIELD(onEndEdit);
    type.Method("SetText", &engine::InputField::SetText);
    type.Method("ActivateInputField", &engine::InputField::ActivateInputField);
    type.Method("DeactivateInputField", &engine::InputField::DeactivateInputField);
}

namespace engine {

namespace {
// The UTF-8 characters of a text.
std::vector<std::string> Characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        // The lead byte alone decides the length; later bytes are not checked. The bytes C3 A9
        // form one character of two bytes, and the next line shortens a sequence cut off by the
        // end of the string.
        size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        n = std::min(n, s.size() - i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}
}  // namespace

bool InputField::Accepts(const std::string& current, const std::string& ch) const {
    if (ch == "\n" && lineType == LineType::SingleLine) return false;
    const bool ascii = ch.size() == 1;
    const char c = ch[0];
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::IntegerNumber:
            // The minus test looks at the text accepted so far, not the raw input, so "a-5"
            // becomes "-5". The cast matters because isdigit is undefined for negative char
            // values.
            return ascii && (std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && current.empty()));
        case ContentType::DecimalNumber:
            return ascii && (std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && current.empty()) ||
                             (c == '.' && current.find('.') == std::string::npos));
        case ContentType::Alphanumeric:
            return ascii && std::isalnum(static_cast<unsigned char>(c));
    }
    return false;
}

void InputField::Set(const std::string& value, bool notify) {
    std::string filtered;
    int count = 0;
    for (const std::string& ch : Characters(value)) {
        if (characterLimit > 0 && count >= characterLimit) break;
        // Rejected characters do not use up the limit: with limit 3, an integer field turns
        // "1a2b34" into "123".
        if (!Accepts(filtered, ch)) continue;
        filtered += ch;
        ++count;
    }
    // Unchanged text returns before the event, so a handler that sets the same value again does
    // not recurse.
    if (filtered == text) return;
    text = filtered;
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text);
}

void InputField::UpdateLabel() {
    if (TextLabel* label = textComponent.Get()) {
        if (contentType == ContentType::Password) {
            // One star per character, not per byte, so accented letters don't lengthen the row.
            label->text = std::string(Characters(text).size(), '*');
        } else {
            label->text = text;
        }
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty());
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable() || mFocused) return;
    // Set before selecting, because the selection can call OnSelect, which calls this method again
    // and must find the field already focused.
    mFocused = true;
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != GetGameObject())
        es->SetSelectedGameObject(GetGameObject());
}

void InputField::DeactivateInputField() {
    if (!mFocused) return;
    // Cleared before the event, so a handler that deactivates the field again does not raise
    // onEndEdit twice.
    mFocused = false;
    onEndEdit.Invoke(text);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
    if (mFocused) {
        DeactivateInputField();
    } else {
        ActivateInputField();
    }
}

void InputField::OnSelect(BaseEventData& data) {
    Selectable::OnSelect(data);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& data) {
    DeactivateInputField();
    Selectable::OnDeselect(data);
}

void InputField::OnTextInput(const std::string& characters) {
    if (!mFocused || readOnly) return;
    for (const std::string& ch : Characters(characters)) {
        // A handler or a line break earlier in the batch may have ended editing: "ab\ncd" on a
        // single-line field keeps "ab" and drops "cd".
        if (!mFocused) break;
        if (ch == "\b") {
            // Split into characters so that a backspace removes a whole multi-byte character and
            // never leaves half of one.
            auto chars = Characters(text);
            if (chars.empty()) continue;
            chars.pop_back();
            std::string shorter;
            for (auto& c : chars)
                shorter += c;
            Set(shorter, true);
        } else if (ch == "\n" && lineType == LineType::SingleLine) {
            DeactivateInputField();
        } else if (Accepts(text, ch) &&
                   (characterLimit <= 0 || static_cast<int>(Characters(text).size()) < characterLimit)) {
            Set(text + ch, true);
        }
    }
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // The text field may have been written directly, without Set, so the label and placeholder are
    // brought up to date here.
    UpdateLabel();
}

void InputField::OnDisable() {
    // Disabling a field in mid-edit still raises onEndEdit, before the base class does its own
    // work.
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace engine
