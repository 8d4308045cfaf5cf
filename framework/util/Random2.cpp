#include "framework/util/Random2.hpp"

#include <cmath>

#include "engine/math/Mathf.hpp"

engine::Vector2 Random2::OnUnitCircle() {
    const float angle = 2.0f * engine::Mathf::PI;  // radians, rounded to float first
    return {std::cos(angle), std::sin(angle)};
}
