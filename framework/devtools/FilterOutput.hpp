#pragma once
// FilterOutput: a development log view. While enabled it appends every line written to the engine's
// log, followed by "\n", to the text label on its object. The text keeps at most MAX_CHARS
// characters: the oldest whole lines are dropped first, so a long session never grows it without
// bound.
#include <cstddef>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/TextLabel.hpp"

class FilterOutput : public engine::Component {
public:
    static constexpr size_t MAX_CHARS = 16384;  // longest text kept, characters

    engine::Ref<engine::TextLabel> mText;  // the label written to (the own object's when unset)

    void OnEnable() override;
    void OnDisable() override;

    // Appends one message and its line end, then trims the text to MAX_CHARS.
    void Append(const std::string& message);

private:
    int mListener = 0;  // the log listener id, 0 when none
};
