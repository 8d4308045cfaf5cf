/*
 * Squares a value but keeps its direction: -3 gives -9.
 */
#include "framework/util/MathfEx.hpp"

float MathfEx::SquareSigned(float v) {
    return v > 0 ? v * v : -(v * v);
}
