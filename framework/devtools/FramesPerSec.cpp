/*
 * Turns the frame delta into text on each update and draws the text it holds.
 */
#include "framework/devtools/FramesPerSec.hpp"

#include <charconv>

#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/DebugOverlay.hpp"

ENGINE_REGISTER_COMPONENT(FramesPerSec) {
    type.ENGINE_FIELD(mFps);
}

void FramesPerSec::Update() {
    const float dt = engine::Time::DeltaTime();  // engine frame delta, seconds
    if (dt > 0) {
        char buffer[32];
        // to_chars writes no terminating zero, so the text ends at result.ptr; a delta of 0.25 s
        // gives "4".
        auto result = std::to_chars(buffer, buffer + sizeof(buffer), 1.0f / dt);
        mFps.assign(buffer, result.ptr);
    }
    engine::DebugOverlay::Label(engine::Rect(5, 100, 128, 32), mFps);
}
