#pragma once
// Texture rescaling on the render path: the source is drawn over a whole render target of the new
// size with its filter mode, then read back.
#include <memory>

#include "engine/render/Texture.hpp"

class Texture2DTools {
public:
    // A new width x height texture, 32-bit ARGB with mip maps, holding src rescaled with the
    // filter mode (src keeps that filter mode and is applied). A size below 1 is logged and gives
    // a copy of src.
    static engine::Texture2D Scaled(engine::Texture2D& src, int width, int height,
                                    engine::FilterMode mode = engine::FilterMode::Trilinear);
    // Rescales tex in place the same way (its format stays) and applies it. A size below 1 is
    // logged and leaves tex unchanged.
    static void Scale(engine::Texture2D& tex, int width, int height,
                      engine::FilterMode mode = engine::FilterMode::Trilinear);

    // Sets src's filter mode and applies it (with mip maps); makes a new width x height render
    // target with a 32-bit depth buffer the active one; loads the pixel matrix (left 0, right 1,
    // bottom 1, top 0); clears colour and depth to transparent black; draws src over (0, 0, 1, 1).
    // Returns the target, still active: the caller reads it and restores the previous target.
    static std::unique_ptr<engine::RenderTexture> gpu_scale(engine::Texture2D& src, int width, int height,
                                                            engine::FilterMode mode);
};
