#pragma once
// FramesPerSec: a development frame-rate readout. Every frame it writes 1 / (engine frame delta)
// into mFps and draws it as a debug label at (5, 100), 128 x 32 pixels. A frame with no time
// (a zero delta, as while the world is paused) keeps the last reading instead of dividing by 0.
#include <string>

#include "engine/core/Component.hpp"

class FramesPerSec : public engine::Component {
public:
    std::string mFps;  // the last reading, frames per second as text

    void Update() override;
};
