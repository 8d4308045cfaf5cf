#pragma once
// Cube textures: six square faces seen from one point, in the order +x, -x, +y, -y, +z, -z, used
// as environment maps. Cubemap is one made in advance (an asset, "@Path" in content);
// CubeRenderTexture is a target a camera renders its six views into (Camera::RenderToCubemap).
// Both are CubeTexture, so either can be a shader's cube property (Shader::SetGlobalCubeTexture).
//
// Render-texture formats: a target records the pixel format it was made with (its buffers keep
// 8 bits per channel whatever the format). Which formats the device can render into is a
// process-wide set: every format by default, narrowed by tests to mimic a device.
//
// Cubemap content file (below content/resources):
//   {"size": 16, "faces": [six colours [r, g, b] or [r, g, b, a], +x first]}
// each face filled with its colour; "faces" may be left out (all transparent black).
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

// Pixel formats a render target can be asked for.
enum class RenderTextureFormat {
    ARGB32 = 0,    // 8 bits per channel with alpha
    Depth = 1,     // depth only
    ARGBHalf = 2,  // 16-bit floating point per channel
    RGB565 = 4,    // 16 bits: 5 red, 6 green, 5 blue, no alpha
    ARGB4444 = 5,  // 16 bits: 4 per channel
    ARGB1555 = 6,  // 16 bits: 1 alpha, 5 per colour
    Default = 7,   // the device's own colour format
};

// The faces of a cube texture.
enum class CubemapFace {
    PositiveX = 0,  // looking along +x
    NegativeX = 1,  // looking along -x
    PositiveY = 2,  // looking up
    NegativeY = 3,  // looking down
    PositiveZ = 4,  // looking along +z
    NegativeZ = 5,  // looking along -z
};

// The world rotation a camera takes to render a face (forward along the face's axis; the side
// faces keep +y up, the up face has -z up and the down face +z).
Quaternion CubemapFaceRotation(CubemapFace face);

class RenderTextureSupport {
public:
    // Whether the device can render into the format.
    static bool SupportsFormat(RenderTextureFormat format);
    // Only these formats are supported from now on (tests mimic devices).
    static void SetSupportedFormats(std::vector<RenderTextureFormat> formats);
    // Every format supported again (the default).
    static void ResetSupportedFormats();
};

class CubeTexture {
public:
    virtual ~CubeTexture() = default;
    // Edge of every face in pixels.
    virtual int Size() const = 0;
    // A face's pixel (0, 0 bottom-left); transparent black outside or when there are no pixels.
    virtual Color GetPixel(CubemapFace face, int x, int y) const = 0;
};

class Cubemap : public Asset, public CubeTexture {
public:
    // Six faces of size x size pixels (a size below 1 is logged and gives 1), transparent black.
    explicit Cubemap(int size, TextureFormat format = TextureFormat::RGBA32);

    int Size() const override { return mSize; }
    TextureFormat Format() const { return mFormat; }
    Color GetPixel(CubemapFace face, int x, int y) const override;
    void SetPixel(CubemapFace face, int x, int y, Color color);
    // Every pixel of a face.
    void Fill(CubemapFace face, Color color);

    // Reads the content form above; problems go to `error`, null when the text is not an object.
    static std::unique_ptr<Cubemap> FromJson(std::string_view text, std::string& error);

private:
    int mSize = 1;                                  // face edge, pixels
    TextureFormat mFormat = TextureFormat::RGBA32;  // storage format of the faces
    std::vector<Texture2D> mFaces;                  // the six faces, +x first
};

class CubeRenderTexture : public CubeTexture {
public:
    // A target of six size x size faces with a depth buffer of depthBits bits each, in the given
    // format. The buffers are made by Create (or by the first render into it).
    CubeRenderTexture(int size, int depthBits, RenderTextureFormat format);

    int Size() const override { return mSize; }
    int Depth() const { return mDepthBits; }
    RenderTextureFormat Format() const { return mFormat; }
    Color GetPixel(CubemapFace face, int x, int y) const override;

    // Allocates the six faces' buffers; true when they exist afterwards.
    bool Create();
    bool IsCreated() const;
    // Frees the buffers (a later Create makes fresh ones).
    void Release();
    // One face as a 2D target (a camera rendering the face makes it the active target).
    RenderTexture& Face(CubemapFace face) { return *mFaces[static_cast<size_t>(face)]; }

private:
    int mSize = 0;                                               // face edge, pixels
    int mDepthBits = 0;                                          // depth precision, 0 = none
    RenderTextureFormat mFormat = RenderTextureFormat::Default;  // format asked for
    std::array<std::unique_ptr<RenderTexture>, 6> mFaces;        // the faces, +x first
};

}  // namespace engine
