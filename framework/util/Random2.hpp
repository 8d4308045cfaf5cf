#pragma once
// Extra random-looking helpers.
#include "engine/math/Vector2.hpp"

class Random2 {
public:
    // The unit vector at the angle 2 pi, evaluated in single precision: (1, 1.7484555e-7). It is
    // always the same vector; nothing random is drawn.
    static engine::Vector2 OnUnitCircle();
};
