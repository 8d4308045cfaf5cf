#pragma once
// Textures as pixel state: Texture2D (an image with an optional mip chain, edited on the CPU and
// uploaded with Apply) and RenderTexture (a colour and depth target that GpuBlit draws into and
// Texture2D::ReadPixels reads back). Pixel (0, 0) is the bottom-left corner; rows go upward.
// Everything is software and deterministic: nothing is shown on a screen.
#include <string>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Rect.hpp"

namespace engine {

// How a texture's pixels are stored; a colour written into a texture is rounded to its format.
enum class TextureFormat {
    ARGB32 = 0,    // 8 bits per channel, alpha, red, green, blue
    RGBA32 = 1,    // 8 bits per channel, red, green, blue, alpha
    RGB24 = 2,     // 8 bits per colour channel, no alpha (alpha reads 1)
    Alpha8 = 3,    // 8-bit alpha only (red, green and blue read 0)
    RGBAHalf = 4,  // 16-bit floating point per channel
};

// How a texture is sampled when drawn.
enum class FilterMode {
    Point = 0,      // nearest texel of the nearest mip level
    Bilinear = 1,   // the four nearest texels blended, in the nearest mip level
    Trilinear = 2,  // bilinear in the two nearest mip levels, blended by the level of detail
};

class Texture2D {
public:
    // A texture of width x height pixels, every pixel transparent black. With mipChain the texture
    // has every level down to 1 x 1. A size below 1 is logged and gives a 0 x 0 texture.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

    std::string name;  // the texture's name (sprite sheets refer to textures by it)

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    TextureFormat Format() const { return mFormat; }
    bool HasMipChain() const { return mMipChain; }
    // Levels in the chain: 1 without a mip chain, else floor(log2(max(width, height))) + 1.
    int MipmapCount() const { return static_cast<int>(mLevels.size()); }
    FilterMode GetFilterMode() const { return mFilterMode; }
    void SetFilterMode(FilterMode mode) { mFilterMode = mode; }

    // The pixel at (x, y) of a mip level on the CPU side; coordinates outside are clamped to the
    // edge. Transparent black for a 0 x 0 texture or a level that does not exist.
    Color GetPixel(int x, int y, int mipLevel = 0) const;
    // Writes one pixel of level 0, rounded to the format; outside the texture it is ignored with a
    // logged warning.
    void SetPixel(int x, int y, Color color);
    // All pixels of a level, row by row from the bottom; empty for a level that does not exist.
    std::vector<Color> GetPixels(int mipLevel = 0) const;
    // Replaces every pixel of a level; a list of the wrong length is refused with a logged error.
    void SetPixels(const std::vector<Color>& pixels, int mipLevel = 0);

    // Copies the rectangle source (pixels of the active render target) to (destX, destY) of level
    // 0, then, with recalculateMipMaps, rebuilds the lower levels on the CPU side. The parts of the
    // rectangle outside the target or this texture are skipped with a logged warning; with no
    // active target nothing is read and an error is logged.
    void ReadPixels(Rect source, int destX, int destY, bool recalculateMipMaps = true);

    // Uploads the CPU pixels to the sampled (GPU-side) copy. With updateMipmaps the lower levels
    // are first rebuilt from level 0 by averaging 2 x 2 blocks.
    void Apply(bool updateMipmaps = true);
    // True when CPU pixels changed since the last Apply.
    bool HasPendingChanges() const { return mDirty; }

    // Changes the size (and optionally format and mip chain); the pixels become transparent black.
    void Reinitialize(int width, int height);
    void Reinitialize(int width, int height, TextureFormat format, bool mipChain);

    // Samples the uploaded copy at texture coordinates (u, v) (0..1, clamped at the edges, texel
    // centres at (i + 0.5) / size) with the filter mode; lod is the level of detail (log2 of
    // texels per target pixel, 0 or less magnifies from level 0).
    Color Sample(float u, float v, float lod) const;

    // The colour as this format stores it.
    Color Quantize(Color c) const;

private:
    int LevelWidth(int level) const;
    int LevelHeight(int level) const;
    void RebuildMipLevels();
    Color SampleLevel(int level, float u, float v, bool bilinear) const;

    int mWidth = 0;                                 // pixels along x
    int mHeight = 0;                                // pixels along y
    TextureFormat mFormat = TextureFormat::RGBA32;  // storage format
    bool mMipChain = true;                          // whether lower levels exist
    FilterMode mFilterMode = FilterMode::Bilinear;  // sampling when drawn
    std::vector<std::vector<Color>> mLevels;        // CPU pixels per mip level, rows from the bottom
    std::vector<std::vector<Color>> mUploaded;      // the copy taken by the last Apply (sampled by draws)
    bool mDirty = false;                            // CPU pixels changed since the last Apply
};

class RenderTexture {
public:
    // A target of width x height pixels with a depth buffer of depthBits bits (0 = none). Its
    // colour buffer keeps 8 bits per channel. The storage is made by Create, or on SetActive.
    RenderTexture(int width, int height, int depthBits);
    // A target that is destroyed stops being the active one.
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    int Depth() const { return mDepthBits; }

    // Allocates the buffers (colour transparent black, depth 1); true when they exist afterwards.
    bool Create();
    bool IsCreated() const { return mCreated; }
    // Frees the buffers; a later Create or SetActive makes fresh ones.
    void Release();

    // The colour at (x, y); transparent black outside or when not created.
    Color GetPixel(int x, int y) const;
    // Writes a colour rounded to 8 bits per channel; ignored outside or when not created.
    void SetPixel(int x, int y, Color color);
    // Depth at (x, y), 1 when there is no depth buffer.
    float GetDepth(int x, int y) const;
    // Fills the colour buffer and/or the depth buffer.
    void Clear(bool clearDepth, bool clearColor, Color color, float depth);

    // The current render target, or null (the screen, which we do not have).
    static RenderTexture* Active();
    // Makes the target current (creating its buffers when released); null selects none.
    static void SetActive(RenderTexture* target);

private:
    int mWidth = 0;             // pixels along x
    int mHeight = 0;            // pixels along y
    int mDepthBits = 0;         // precision of the depth buffer, 0 = none
    bool mCreated = false;      // buffers allocated
    std::vector<Color> mColor;  // colour buffer, rows from the bottom
    std::vector<float> mDepth;  // depth buffer (0 near .. 1 far), empty without depth bits
};

}  // namespace engine
