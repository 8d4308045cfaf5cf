#pragma once
// GpuBlit: the immediate drawing calls of the software render path. It draws textured rectangles
// into the active render target (RenderTexture::Active) through a pixel matrix, the way a GPU
// would with an orthographic projection: every target pixel whose centre falls inside the
// rectangle takes the texture sampled there. The drawn colour replaces the target's (no blending,
// no depth test); everything runs on the CPU and repeats bit for bit.
#include "engine/math/Color.hpp"
#include "engine/math/Rect.hpp"

namespace engine {

class Texture2D;

class GpuBlit {
public:
    // Maps drawing coordinates onto the target: x = left at its left edge and x = right at its
    // right edge, y = bottom at its bottom row and y = top at its top row. (0, 1, 1, 0) therefore
    // spans the whole target with y growing downward, as screen-space drawing expects.
    static void LoadPixelMatrix(float left, float right, float bottom, float top);
    // Back to the default matrix: one unit per target pixel, (0, width, 0, height).
    static void ResetPixelMatrix();

    // Clears the active target's depth buffer to 1 and/or its colour buffer to the colour; with
    // no active target it logs an error.
    static void Clear(bool clearDepth, bool clearColor, Color color);

    // Draws the texture's uploaded pixels over the rectangle (in pixel-matrix coordinates). The
    // texture's top edge (v = 1) lies at rect.y and its bottom edge (v = 0) at rect.y + rect.height,
    // so under the matrix (0, 1, 1, 0) the rectangle (0, 0, 1, 1) shows the texture upright over
    // the whole target. The texture's filter mode picks the sampling; the mip level follows from
    // how many texels fall on one target pixel. With no active target it logs an error.
    static void DrawTexture(Rect rect, const Texture2D& texture);
};

}  // namespace engine
