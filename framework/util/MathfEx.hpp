#pragma once
// Response curves for flight input and the flight model.
class MathfEx {
public:
    // v squared with v's sign kept: v * v when v > 0, else -(v * v) (so 0 gives -0).
    static float SquareSigned(float v);
};
