#pragma once
// ValueCurve: a response curve edited on components (engine sound volume and pitch over the rpm
// fraction, exhaust length over throttle): keys of (time, value), in rising time, joined by straight
// lines and held flat before the first and after the last key. A curve without keys reads 0.
//
// JSON: {"keys": [[0, 0.2], [1, 1]]}.
#include <utility>
#include <vector>

#include "engine/math/Vector2.hpp"

struct ValueCurve {
    std::vector<engine::Vector2> keys;  // (time, value) pairs, sorted by time

    ValueCurve() = default;
    explicit ValueCurve(std::vector<engine::Vector2> k) : keys(std::move(k)) {}
    // A straight line from (0, from) to (1, to).
    static ValueCurve Linear(float from, float to) { return ValueCurve({{0, from}, {1, to}}); }
    // A curve that reads value everywhere.
    static ValueCurve Constant(float value) { return ValueCurve({{0, value}}); }

    float Evaluate(float time) const;
};
