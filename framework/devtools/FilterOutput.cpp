#include "framework/devtools/FilterOutput.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(FilterOutput) {
    type.ENGINE_FIELD(mText);
}

void FilterOutput::OnEnable() {
    if (!mText) mText.Reset(GetComponent<engine::TextLabel>());
    if (mListener != 0) return;
    // The listener reaches this component through a handle: a line logged after it is gone is
    // ignored even if the removal below was missed.
    engine::Ref<FilterOutput> self(this);
    mListener = engine::Log::AddListener([self](const engine::LogEntry& entry) {
        if (FilterOutput* out = self.Get()) out->Append(entry.text);
    });
}

void FilterOutput::OnDisable() {
    if (mListener != 0) engine::Log::RemoveListener(mListener);
    mListener = 0;
}

void FilterOutput::Append(const std::string& message) {
    engine::TextLabel* label = mText.Get();
    if (!label) return;
    std::string text = label->GetText() + message + "\n";
    if (text.size() > MAX_CHARS) {
        // Cut at the first line start that leaves the text within the cap; a single line longer
        // than the cap keeps its last MAX_CHARS characters.
        size_t cut = text.size() - MAX_CHARS;
        const size_t lineStart = text.find('\n', cut == 0 ? 0 : cut - 1);
        if (lineStart != std::string::npos && lineStart + 1 < text.size()) cut = lineStart + 1;
        text.erase(0, cut);
    }
    label->SetText(text);
}
