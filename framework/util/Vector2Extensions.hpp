#pragma once
// Helpers on 2-component vectors used as ranges.
#include "engine/math/Vector2.hpp"

class Vector2Extensions {
public:
    // A uniform random value between v.x and v.y (both included) from the engine's global random
    // source; the ends may come in either order.
    static float RandomBetween(engine::Vector2 v);
};
