#pragma once
// PerlinShake: a look-point shake read by the chase camera. A shake lasts `duration` seconds of
// the engine frame delta; its envelope sin(2 pi t) x magnitude rises and falls back to zero over
// the default 0.5 s, and each axis follows 3D simplex noise along a random start at `speed`.
// Idle, `offset` is zero.
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/math/Vector3.hpp"

class PerlinShake : public engine::Component {
public:
    float duration = 0.5f;   // seconds
    float speed = 3;         // noise travel per second (x2)
    float magnitude = 1;     // peak offset, metres
    engine::Vector3 offset;  // current offset, metres
    bool test = false;       // editor button: plays a shake at the next frame

    // Offset for a shake `elapsed` seconds in, from noise start s0.
    engine::Vector3 OffsetAt(float s0, float elapsed) const;

    // Stops a running shake and starts another.
    void PlayShake();
    void PlayShake(float dur, float rate, float mag);

    void Update() override;

private:
    engine::Routine Shake();
};
