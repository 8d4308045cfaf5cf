/*
 * Draws on the CPU into whichever render target is active, using one pixel matrix shared by all
 * calls. The matrix stays in force until it is loaded again or reset, even when the active target
 * changes. DrawTexture walks the target's pixels, maps each centre into drawing units, and samples
 * the texture where that point lies inside the rectangle.
 */
#include "engine/render/GpuBlit.hpp"

#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

namespace {

struct PixelMatrix {
    bool loaded = false;  // false: one unit per target pixel
    float left = 0;       // x at the target's left edge
    float right = 1;      // x at the target's right edge
    float bottom = 0;     // y at the target's bottom edge
    float top = 1;        // y at the target's top edge
};

PixelMatrix gMatrix;  // the matrix of the current drawing state

}  // namespace

void GpuBlit::LoadPixelMatrix(float left, float right, float bottom, float top) {
    gMatrix = PixelMatrix{true, left, right, bottom, top};
}

void GpuBlit::ResetPixelMatrix() {
    gMatrix = PixelMatrix{};
}

void GpuBlit::Clear(bool clearDepth, bool clearColor, Color color) {
    RenderTexture* target = RenderTexture::Active();
    if (!target) {
        Log::Error("GpuBlit: Clear with no active render target");
        return;
    }
    target->Clear(clearDepth, clearColor, color, 1.0f);
}

void GpuBlit::DrawTexture(Rect rect, const Texture2D& texture) {
    RenderTexture* target = RenderTexture::Active();
    if (!target || !target->IsCreated()) {
        Log::Error("GpuBlit: DrawTexture with no active render target");
        return;
    }
    const int w = target->Width(), h = target->Height();
    // Also keeps the divisions by width and height below from dividing by zero.
    if (rect.width == 0 || rect.height == 0 || texture.Width() == 0) return;
    const float left = gMatrix.loaded ? gMatrix.left : 0.0f;
    const float right = gMatrix.loaded ? gMatrix.right : static_cast<float>(w);
    const float bottom = gMatrix.loaded ? gMatrix.bottom : 0.0f;
    const float top = gMatrix.loaded ? gMatrix.top : static_cast<float>(h);
    // Drawing units per target pixel, then texture coordinates per target pixel.
    const float unitsX = (right - left) / static_cast<float>(w);
    const float unitsY = (top - bottom) / static_cast<float>(h);
    // The absolute value is needed because a flipped matrix or a negative width makes the ratio
    // negative, while the mip level depends on its size alone.
    const float dudx = std::fabs(unitsX / rect.width);
    const float dvdy = std::fabs(unitsY / rect.height);
    const float texelsPerPixel =
        std::fmax(dudx * static_cast<float>(texture.Width()), dvdy * static_cast<float>(texture.Height()));
    // A texture 256 texels wide drawn across 64 pixels gives 4 texels per pixel and so level 2;
    // enlarging gives a negative level.
    const float lod = texelsPerPixel > 0 ? std::log2(texelsPerPixel) : 0.0f;
    const float x0 = std::fmin(rect.x, rect.x + rect.width), x1 = std::fmax(rect.x, rect.x + rect.width);
    const float y0 = std::fmin(rect.y, rect.y + rect.height), y1 = std::fmax(rect.y, rect.y + rect.height);
    for (int py = 0; py < h; ++py) {
        const float my = bottom + (static_cast<float>(py) + 0.5f) * unitsY;
        // The lower edge is included and the upper one excluded, so two rectangles sharing an edge
        // do not both draw a pixel centred on it.
        if (my < y0 || my >= y1) continue;
        // With matrix (0, 1, 1, 0), rectangle (0, 0, 1, 1) and 4 rows, row 0 has my = 1 - 0.125 =
        // 0.875 and v = 0.125, near the texture's bottom.
        const float v = 1.0f - (my - rect.y) / rect.height;
        for (int px = 0; px < w; ++px) {
            const float mx = left + (static_cast<float>(px) + 0.5f) * unitsX;
            if (mx < x0 || mx >= x1) continue;
            const float u = (mx - rect.x) / rect.width;
            target->SetPixel(px, py, texture.Sample(u, v, lod));
        }
    }
}

}  // namespace engine
