#pragma once
// AlphaPulser: pulses the alpha of a text between mMin and mMax, alpha = mMin + mRange x
// |sin(fixed-step clock x mRate)|, keeping each text's own colour.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"

namespace engine {
class TextLabel;
}

class AlphaPulser : public engine::Component {
public:
    float mMin = 0;
    float mMax = 1;
    float mRate = 1;
    engine::Ref<engine::TextLabel> mText;     // a plain text (optional)
    engine::Ref<engine::TextLabel> mTmpText;  // a rich-text label (optional)
    engine::Color mTextColor;                 // cached colour of mText
    engine::Color mTmpColor;                  // cached colour of mTmpText
    float mRange = 1;                         // mMax - mMin

    // Caches the colours and the range again (after mMin, mMax or a text colour changed).
    void Recalc();

    void Start() override;
    void Update() override;
};
