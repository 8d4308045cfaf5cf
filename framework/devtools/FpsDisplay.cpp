/*
 * Sums unscaled frame times until period frames are in, then turns the sum into an average rate
 * for the label and starts again.
 */
#include "framework/devtools/FpsDisplay.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(FpsDisplay) {
    type.ENGINE_FIELD(mTmpFps).ENGINE_FIELD(fpsSum).ENGINE_FIELD(ticker).ENGINE_FIELD(period).ENGINE_FIELD(
        fps);
}

void FpsDisplay::Awake() {
    engine::Destroy(GetGameObject());
}

void FpsDisplay::Update() {
    fpsSum += engine::Time::UnscaledDeltaTime();
    if (++ticker < period) return;
    // A sum of 0 (frames of no time) gives no reading rather than an infinite one.
    if (fpsSum > 0) {
        // Adding 0.5 before truncating rounds to the nearest whole number: 10 frames in 0.15 s
        // give 66.67, then 67.
        fps = static_cast<int>(std::trunc(static_cast<float>(period) / fpsSum + 0.5f));
        if (engine::TextLabel* label = mTmpFps.Get()) label->SetText(std::to_string(fps));
    }
    ticker = 0;
    fpsSum = 0;
}
