#pragma once
// RandomShake: shakes the main camera for `duration` seconds: x and y random within ±magnitude x
// damping (full for the first three quarters, fading to 0 over the last quarter), z kept; the
// camera goes back to its starting position at the end. Nothing plays it; `test` is cleared
// without playing.
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

class RandomShake : public engine::Component {
public:
    float duration = 0.5f;   // seconds (engine frame delta)
    float magnitude = 0.1f;  // metres
    bool test = false;       // editor button; cleared, plays nothing

    // Damping at a fraction 0..1 of the shake: 1 until 0.75, then a line to 0 at 1.
    static float Damping(float fraction);
    // Starts the shake routine.
    void PlayShake();

    void Update() override;

private:
    engine::Routine Shake();
};
