/*
 * Implements textures and render targets in main memory. Texture2D keeps two copies of its mip
 * levels: mLevels, which the pixel methods read and write, and mUploaded, which Sample reads.
 * Edits therefore show up in sampling only after Apply, while Reinitialize resets both copies. A
 * RenderTexture has no pixels until Create, which SetActive calls for it, and ReadPixels copies
 * from the active target into a Texture2D. Colours are rounded to the storage format when written,
 * so reading back gives what the format can hold.
 */
#include "engine/render/Texture.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/math/Mathf.hpp"

namespace engine {

namespace {

// Not owned. The destructor of RenderTexture clears it, so it can't outlive its target.
RenderTexture* gActiveTarget = nullptr;  // current render target, or null

// A float as a 16-bit half stores it: 11 significant bits, rounded to nearest even, subnormals
// below 2^-14, infinity above the largest half (65504).
float ToHalfPrecision(float v) {
    if (!std::isfinite(v) || v == 0.0f) return v;
    const float a = std::fabs(v);
    // 65520 lies halfway between 65504 and 65536, the next step, and the tie goes to the even
    // side, which is past the range.
    if (a >= 65520.0f) return std::copysign(Mathf::Infinity, v);  // rounds past 65504
    if (a < 6.103515625e-05f) {                                   // subnormal half: steps of 2^-24
        const float step = 5.9604644775390625e-08f;
        // Values under half a step round to zero, and copysign keeps the sign even then.
        return std::copysign(std::nearbyint(a / step) * step, v);
    }
    int exponent = 0;
    const float mantissa = std::frexp(a, &exponent);  // 0.5 <= mantissa < 1
    // Scaling the mantissa to 1024..2048 and rounding to a whole number leaves 11 bits. For 0.1
    // the mantissa is 0.8 and the exponent -3: 1638.4 becomes 1638, and the result is about
    // 0.0999756.
    return std::copysign(std::ldexp(std::nearbyint(mantissa * 2048.0f) / 2048.0f, exponent), v);
}

Color To8Bit(Color c) {
    return Color32(c).ToColor();
}

int LevelsFor(int width, int height, bool mipChain) {
    // An empty texture still gets one level, with no texels, so mLevels[0] always exists after
    // Reinitialize.
    if (width <= 0 || height <= 0) return 1;
    if (!mipChain) return 1;
    int levels = 1;
    // The longer side decides: 8 x 2 halves through 8, 4, 2, 1 and has 4 levels.
    for (int size = std::max(width, height); size > 1; size /= 2)
        ++levels;
    return levels;
}

}  // namespace

// ---- Texture2D ----

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain) {
    Reinitialize(width, height, format, mipChain);
}

void Texture2D::Reinitialize(int width, int height) {
    Reinitialize(width, height, mFormat, mMipChain);
}

void Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
    if (width <= 0 || height <= 0) {
        Log::Error("Texture2D: invalid size " + std::to_string(width) + " x " + std::to_string(height) +
                   "; the texture is empty");
        // Both sides become zero together, so testing mWidth alone is enough to recognise an empty
        // texture.
        width = 0;
        height = 0;
    }
    mWidth = width;
    mHeight = height;
    mFormat = format;
    mMipChain = mipChain;
    // The size, format and mip setting are stored first because LevelWidth and LevelHeight read
    // them to size each level. Old pixels are discarded.
    mLevels.assign(static_cast<size_t>(LevelsFor(width, height, mipChain)), {});
    for (int level = 0; level < MipmapCount(); ++level)
        mLevels[static_cast<size_t>(level)].assign(
            static_cast<size_t>(LevelWidth(level)) * static_cast<size_t>(LevelHeight(level)), Color::clear());
    // Sampling sees the cleared texture at once, with no Apply needed.
    mUploaded = mLevels;
    mDirty = false;
}

int Texture2D::LevelWidth(int level) const {
    // The shorter side stays at 1 once it runs out: level 2 of an 8 x 2 texture is 2 x 1.
    return mWidth == 0 ? 0 : std::max(1, mWidth >> level);
}
int Texture2D::LevelHeight(int level) const {
    return mHeight == 0 ? 0 : std::max(1, mHeight >> level);
}

Color Texture2D::Quantize(Color c) const {
    switch (mFormat) {
        case TextureFormat::ARGB32:
        case TextureFormat::RGBA32:
            return To8Bit(c);
        case TextureFormat::RGB24: {
            Color q = To8Bit(c);
            // This format has no alpha, so pixels read back as opaque.
            q.a = 1.0f;
            return q;
        }
        case TextureFormat::Alpha8:
            // Only alpha is stored; the colour channels read back as 0.
            return Color(0, 0, 0, To8Bit(c).a);
        case TextureFormat::RGBAHalf:
            return Color(ToHalfPrecision(c.r), ToHalfPrecision(c.g), ToHalfPrecision(c.b),
                         ToHalfPrecision(c.a));
    }
    // A format without a case above keeps the colour unrounded.
    return c;
}

Color Texture2D::GetPixel(int x, int y, int mipLevel) const {
    // The empty texture must be caught here, since the clamps below need an upper bound of at
    // least 0.
    if (mipLevel < 0 || mipLevel >= MipmapCount() || mWidth == 0) return Color::clear();
    const int w = LevelWidth(mipLevel);
    const int h = LevelHeight(mipLevel);
    // Reads outside are clamped to the edge, while SetPixel refuses them. The result comes from
    // the edited copy, so it includes changes not yet applied.
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    return mLevels[static_cast<size_t>(mipLevel)]
                  [static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) {
        Log::Warning("Texture2D '" + name + "': SetPixel(" + std::to_string(x) + ", " + std::to_string(y) +
                     ") is outside the " + std::to_string(mWidth) + " x " + std::to_string(mHeight) +
                     " texture; ignored");
        return;
    }
    // Only level 0 changes; the smaller levels follow when Apply rebuilds them.
    mLevels[0][static_cast<size_t>(y) * static_cast<size_t>(mWidth) + static_cast<size_t>(x)] =
        Quantize(color);
    mDirty = true;
}

std::vector<Color> Texture2D::GetPixels(int mipLevel) const {
    if (mipLevel < 0 || mipLevel >= MipmapCount()) return {};
    return mLevels[static_cast<size_t>(mipLevel)];
}

void Texture2D::SetPixels(const std::vector<Color>& pixels, int mipLevel) {
    if (mipLevel < 0 || mipLevel >= MipmapCount()) {
        Log::Error("Texture2D '" + name + "': SetPixels on missing mip level " + std::to_string(mipLevel));
        return;
    }
    auto& level = mLevels[static_cast<size_t>(mipLevel)];
    // The whole level must be supplied, in rows from y = 0; any other count changes nothing.
    if (pixels.size() != level.size()) {
        Log::Error("Texture2D '" + name + "': SetPixels got " + std::to_string(pixels.size()) +
                   " pixels for a level of " + std::to_string(level.size()) + "; ignored");
        return;
    }
    for (size_t i = 0; i < pixels.size(); ++i)
        level[i] = Quantize(pixels[i]);
    mDirty = true;
}

void Texture2D::ReadPixels(Rect source, int destX, int destY, bool recalculateMipMaps) {
    const RenderTexture* target = RenderTexture::Active();
    // A target can be active without pixels, for example after Release or when its size was
    // invalid, so both conditions are tested.
    if (!target || !target->IsCreated()) {
        Log::Error("Texture2D '" + name + "': ReadPixels with no active render target; nothing read");
        return;
    }
    const int sx = Mathf::RoundToInt(source.x);
    const int sy = Mathf::RoundToInt(source.y);
    const int sw = Mathf::RoundToInt(source.width);
    const int sh = Mathf::RoundToInt(source.height);
    bool clipped = false;
    for (int j = 0; j < sh; ++j) {
        for (int i = 0; i < sw; ++i) {
            const int rx = sx + i, ry = sy + j, tx = destX + i, ty = destY + j;
            // Each pixel is tested against both images, and a skipped one doesn't shift the
            // others: with source x = -1, the first column is dropped and the second still lands
            // at destX + 1.
            if (rx < 0 || ry < 0 || rx >= target->Width() || ry >= target->Height() || tx < 0 || ty < 0 ||
                tx >= mWidth || ty >= mHeight) {
                clipped = true;
                continue;
            }
            mLevels[0][static_cast<size_t>(ty) * static_cast<size_t>(mWidth) + static_cast<size_t>(tx)] =
                Quantize(target->GetPixel(rx, ry));
        }
    }
    if (clipped)
        Log::Warning("Texture2D '" + name +
                     "': ReadPixels rectangle reaches outside the target or the texture; "
                     "those pixels were skipped");
    // Without this the smaller levels keep their old content. Either way, Sample sees the new
    // pixels only after Apply.
    if (recalculateMipMaps) RebuildMipLevels();
    mDirty = true;
}

void Texture2D::RebuildMipLevels() {
    // Goes from large to small because each level is averaged from the one just finished.
    for (int level = 1; level < MipmapCount(); ++level) {
        const int pw = LevelWidth(level - 1), ph = LevelHeight(level - 1);
        const int w = LevelWidth(level), h = LevelHeight(level);
        const auto& parent = mLevels[static_cast<size_t>(level - 1)];
        auto& out = mLevels[static_cast<size_t>(level)];
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Average the 2 x 2 block (a 1-wide parent contributes its single row or column).
                Color sum;
                int n = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        const int px = 2 * x + dx, py = 2 * y + dy;
                        // True only where the parent is a single texel wide or high. The block's
                        // first texel always exists, so n is at least 1 and the division below is
                        // valid.
                        if (px >= pw || py >= ph) continue;
                        sum += parent[static_cast<size_t>(py) * static_cast<size_t>(pw) +
                                      static_cast<size_t>(px)];
                        ++n;
                    }
                // Rounded to the format at every level, so the next one averages stored values
                // rather than exact ones.
                out[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                    Quantize(sum / static_cast<float>(n));
            }
        }
    }
}

void Texture2D::Apply(bool updateMipmaps) {
    // Rebuilding overwrites whatever SetPixels put into the smaller levels; pass false to keep
    // hand-made ones. It has to come before the copy, or sampling would get the old levels.
    if (updateMipmaps) RebuildMipLevels();
    mUploaded = mLevels;
    mDirty = false;
}

Color Texture2D::SampleLevel(int level, float u, float v, bool bilinear) const {
    const int w = LevelWidth(level), h = LevelHeight(level);
    // Reads the applied copy, so edits still waiting for Apply are not seen.
    const auto& texels = mUploaded[static_cast<size_t>(level)];
    auto at = [&](int x, int y) {
        // Needed at the borders: u = 1 gives x = w, and bilinear sampling asks for texel -1 at u =
        // 0. Both fall back to the edge texel.
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return texels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    };
    const float fx = Mathf::Clamp01(u) * static_cast<float>(w);
    const float fy = Mathf::Clamp01(v) * static_cast<float>(h);
    if (!bilinear) return at(static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy)));
    // Texel centres sit at half positions, hence the shift. With w = 4 and u = 0.5, fx is 2 and gx
    // is 1.5, so texels 1 and 2 are mixed equally.
    const float gx = fx - 0.5f, gy = fy - 0.5f;
    const int x0 = static_cast<int>(std::floor(gx)), y0 = static_cast<int>(std::floor(gy));
    const float tx = gx - static_cast<float>(x0), ty = gy - static_cast<float>(y0);
    const Color bottom = Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), tx);
    const Color top = Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

Color Texture2D::Sample(float u, float v, float lod) const {
    if (mWidth == 0) return Color::clear();
    const int last = MipmapCount() - 1;
    // A lod outside the chain uses the first or last level, so the level index stays in range.
    const float level = std::clamp(lod, 0.0f, static_cast<float>(last));
    switch (mFilterMode) {
        case FilterMode::Point:
            // Takes the nearest level: a lod of 1.4 uses level 1 and 1.5 uses level 2.
            return SampleLevel(static_cast<int>(std::floor(level + 0.5f)), u, v, false);
        case FilterMode::Bilinear:
            return SampleLevel(static_cast<int>(std::floor(level + 0.5f)), u, v, true);
        case FilterMode::Trilinear: {
            const int lo = static_cast<int>(std::floor(level));
            const int hi = std::min(lo + 1, last);
            // A lod of 1.25 mixes three quarters of level 1 with one quarter of level 2. On the
            // last level hi equals lo, and the second lookup is skipped.
            const float t = level - static_cast<float>(lo);
            const Color a = SampleLevel(lo, u, v, true);
            if (t == 0.0f || hi == lo) return a;
            return Color::LerpUnclamped(a, SampleLevel(hi, u, v, true), t);
        }
    }
    return Color::clear();
}

// ---- RenderTexture ----

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : mWidth(width), mHeight(height), mDepthBits(depthBits) {
    if (width <= 0 || height <= 0) {
        Log::Error("RenderTexture: invalid size " + std::to_string(width) + " x " + std::to_string(height));
        // A zero size makes Create fail later, so the object stays without pixels.
        mWidth = 0;
        mHeight = 0;
    }
    if (depthBits < 0) mDepthBits = 0;
}

RenderTexture::~RenderTexture() {
    // Otherwise Active would return a dangling pointer once the current target is destroyed.
    if (gActiveTarget == this) gActiveTarget = nullptr;
}

bool RenderTexture::Create() {
    // Calling it again keeps the existing pixels.
    if (mCreated) return true;
    if (mWidth == 0) return false;
    const size_t n = static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight);
    mColor.assign(n, Color::clear());
    // Depth starts at 1, the value GetDepth also returns when there is no depth buffer. With zero
    // depth bits the vector stays empty.
    mDepth.assign(mDepthBits > 0 ? n : 0, 1.0f);
    mCreated = true;
    return true;
}

void RenderTexture::Release() {
    mColor.clear();
    // clear alone keeps the capacity; this asks for the memory back. The size is kept, so Create
    // can allocate again.
    mColor.shrink_to_fit();
    mDepth.clear();
    mDepth.shrink_to_fit();
    mCreated = false;
}

Color RenderTexture::GetPixel(int x, int y) const {
    // Outside pixels read as clear here, unlike Texture2D, which repeats its edge.
    if (!mCreated || x < 0 || y < 0 || x >= mWidth || y >= mHeight) return Color::clear();
    return mColor[static_cast<size_t>(y) * static_cast<size_t>(mWidth) + static_cast<size_t>(x)];
}

void RenderTexture::SetPixel(int x, int y, Color color) {
    if (!mCreated || x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
    // Targets store 8 bits per channel, so values are rounded on the way in.
    mColor[static_cast<size_t>(y) * static_cast<size_t>(mWidth) + static_cast<size_t>(x)] = To8Bit(color);
}

float RenderTexture::GetDepth(int x, int y) const {
    if (mDepth.empty() || x < 0 || y < 0 || x >= mWidth || y >= mHeight) return 1.0f;
    return mDepth[static_cast<size_t>(y) * static_cast<size_t>(mWidth) + static_cast<size_t>(x)];
}

void RenderTexture::Clear(bool clearDepth, bool clearColor, Color color, float depth) {
    if (!mCreated) return;
    if (clearColor) std::fill(mColor.begin(), mColor.end(), To8Bit(color));
    // Without a depth buffer the range is empty and nothing happens.
    if (clearDepth) std::fill(mDepth.begin(), mDepth.end(), Mathf::Clamp01(depth));
}

RenderTexture* RenderTexture::Active() {
    return gActiveTarget;
}

void RenderTexture::SetActive(RenderTexture* target) {
    // Allocates on first use, and an existing target keeps its content. The target becomes active
    // even if Create fails, and null leaves none active.
    if (target) target->Create();
    gActiveTarget = target;
}

}  // namespace engine
