/*
 * Recalc caches the colours and the range, and Update rebuilds each text's colour from that cache
 * every frame, so a colour set elsewhere is overwritten until Recalc runs again.
 */
#include "ui/widgets/AlphaPulser.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/TextLabel.hpp"

ENGINE_REGISTER_COMPONENT(AlphaPulser) {
    type.ENGINE_FIELD(mMin).ENGINE_FIELD(mMax).ENGINE_FIELD(mRate).ENGINE_FIELD(mText).ENGINE_FIELD(mTmpText);
    type.Method("Recalc", &AlphaPulser::Recalc);
}

void AlphaPulser::Recalc() {
    if (engine::TextLabel* text = mText.Get()) mTextColor = text->color;
    if (engine::TextLabel* text = mTmpText.Get()) mTmpColor = text->color;
    mRange = mMax - mMin;
}

void AlphaPulser::Start() {
    Recalc();
}

void AlphaPulser::Update() {
    // The absolute value folds the sine, so one pulse lasts pi / mRate seconds; with mMin 0.2 and
    // mMax 1, a sine of -0.5 gives 0.6.
    const float alpha =
        mMin + mRange * std::fabs(std::sin(static_cast<float>(engine::Time::FixedTime()) * mRate));
    if (engine::TextLabel* text = mText.Get()) {
        engine::Color c = mTextColor;
        c.a = alpha;
        text->color = c;
    }
    if (engine::TextLabel* text = mTmpText.Get()) {
        engine::Color c = mTmpColor;
        c.a = alpha;
        text->color = c;
    }
}
