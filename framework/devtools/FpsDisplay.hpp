#pragma once
// FpsDisplay: a frame-rate label averaged over `period` frames of unscaled time. It removes its own
// object as soon as it is created, so a scene that still carries one shows no frame rate; the
// frame step below is what it would run.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/TextLabel.hpp"

class FpsDisplay : public engine::Component {
public:
    engine::Ref<engine::TextLabel> mTmpFps;  // label the rate is shown in
    float fpsSum = 0;                        // unscaled seconds of the frames summed so far
    int ticker = 0;                          // frames summed so far
    int period = 10;                         // frames per reading
    int fps = 0;                             // last reading, frames per second

    void Awake() override;
    void Update() override;
};
