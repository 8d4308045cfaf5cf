/*
 * Treats a vector's x and y as the ends of a random range.
 */
#include "framework/util/Vector2Extensions.hpp"

#include "engine/math/Random.hpp"

float Vector2Extensions::RandomBetween(engine::Vector2 v) {
    return engine::Random::Range(v.x, v.y);
}
