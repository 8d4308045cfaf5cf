/*
 * Rescales textures by drawing the source over a render target of the new size and reading the
 * pixels back. Scaled and Scale follow the same sequence: check the size, remember the active
 * target, call gpu_scale, read, then put back the previous target and reset the pixel matrix.
 */
#include "framework/util/Texture2DTools.hpp"

#include <string>

#include "engine/base/Log.hpp"
#include "engine/render/GpuBlit.hpp"

namespace {
// A false result has already been logged, so callers just return; what names the calling method in
// the message.
bool ValidSize(int width, int height, const char* what) {
    if (width >= 1 && height >= 1) return true;
    engine::Log::Error(std::string("Texture2DTools::") + what + ": invalid size " + std::to_string(width) +
                       " x " + std::to_string(height));
    return false;
}
}  // namespace

std::unique_ptr<engine::RenderTexture> Texture2DTools::gpu_scale(engine::Texture2D& src, int width,
                                                                 int height, engine::FilterMode mode) {
    src.SetFilterMode(mode);
    src.Apply(true);
    auto target = std::make_unique<engine::RenderTexture>(width, height, 32);
    engine::RenderTexture::SetActive(target.get());
    // With this matrix the unit rectangle drawn below covers the whole target at any size, so a
    // 512 x 512 source sent to 128 x 64 is squashed, not cropped.
    engine::GpuBlit::LoadPixelMatrix(0, 1, 1, 0);
    engine::GpuBlit::Clear(true, true, engine::Color(0, 0, 0, 0));
    engine::GpuBlit::DrawTexture(engine::Rect(0, 0, 1, 1), src);
    return target;
}

engine::Texture2D Texture2DTools::Scaled(engine::Texture2D& src, int width, int height,
                                         engine::FilterMode mode) {
    if (!ValidSize(width, height, "Scaled")) return src;
    engine::RenderTexture* previous = engine::RenderTexture::Active();
    std::unique_ptr<engine::RenderTexture> target = gpu_scale(src, width, height, mode);
    engine::Texture2D result(width, height, engine::TextureFormat::ARGB32, true);
    result.ReadPixels(engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0, true);
    // The previous target goes back before target leaves scope and destroys the render texture
    // that was active until here.
    engine::RenderTexture::SetActive(previous);
    engine::GpuBlit::ResetPixelMatrix();
    return result;
}

void Texture2DTools::Scale(engine::Texture2D& tex, int width, int height, engine::FilterMode mode) {
    if (!ValidSize(width, height, "Scale")) return;
    engine::RenderTexture* previous = engine::RenderTexture::Active();
    std::unique_ptr<engine::RenderTexture> target = gpu_scale(tex, width, height, mode);
    // The old picture is already drawn into target, so tex can change size now; resizing before
    // gpu_scale would lose the source.
    tex.Reinitialize(width, height);
    tex.ReadPixels(engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0, true);
    tex.Apply(true);
    engine::RenderTexture::SetActive(previous);
    engine::GpuBlit::ResetPixelMatrix();
}
