#pragma once
// Rotate: spins its object every frame about its own forward axis, then its own up axis, at set
// rates on the engine's frame delta (so it stops while the world is paused).
#include "engine/core/Component.hpp"

class Rotate : public engine::Component {
public:
    float HorizontalSpeed = 10;  // degrees per second about the own forward axis
    float VerticalSpeed = 10;    // degrees per second about the own up axis

    void Update() override;
};
