/*
 * Builds the cube textures of the render tier and keeps the process-wide set of render-target
 * formats counted as unsupported. A Cubemap holds six Texture2D faces and can be made from JSON,
 * where a problem below the top level is collected as text while loading goes on. A
 * CubeRenderTexture owns six separate render targets that exist from construction but get buffers
 * only through Create. Both index their faces by the numeric value of CubemapFace, so that order
 * must match the face order in content.
 */
#include "engine/render/Cubemap.hpp"

#include <algorithm>
#include <set>

#include "engine/base/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/json/Json.hpp"

namespace engine {
namespace {

// Formats the device cannot render into; empty = every format supported.
std::set<RenderTextureFormat>& Unsupported() {
    // Built on the first call, so code that runs before main can use it too.
    static std::set<RenderTextureFormat> formats;
    return formats;
}

// SetSupportedFormats walks this list to find what to exclude, so a format missing here could
// never be reported as unsupported. Add each new enumerator here as well.
constexpr RenderTextureFormat kAllFormats[] = {
    RenderTextureFormat::ARGB32,  RenderTextureFormat::Depth,    RenderTextureFormat::ARGBHalf,
    RenderTextureFormat::RGB565,  RenderTextureFormat::ARGB4444, RenderTextureFormat::ARGB1555,
    RenderTextureFormat::Default,
};

// Three numbers leave alpha at 1, so [1, 0.5, 0] reads as (1, 0.5, 0, 1). The output is written
// only after each channel has been read, so a failure leaves it untouched.
bool ReadColor(const Json& j, Color& out) {
    if (!j.IsArray() || (j.Size() != 3 && j.Size() != 4)) return false;
    float v[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.Size(); ++i)
        if (!j.At(i).GetFloat(v[i])) return false;
    out = Color(v[0], v[1], v[2], v[3]);
    return true;
}

// Registered before main: every program that links the render tier can load these assets.
const bool gRegistered = Assets::RegisterJsonResourceLoader<Cubemap>("cube map", "Cubemap");

}  // namespace

Quaternion CubemapFaceRotation(CubemapFace face) {
    switch (face) {
        case CubemapFace::PositiveX:
            return Quaternion::LookRotation({1, 0, 0}, {0, 1, 0});
        case CubemapFace::NegativeX:
            return Quaternion::LookRotation({-1, 0, 0}, {0, 1, 0});
        case CubemapFace::PositiveY:
            // Forward lies along the y axis here, so +y cannot serve as the up direction as it
            // does for the side faces; a z axis takes its place.
            return Quaternion::LookRotation({0, 1, 0}, {0, 0, -1});
        case CubemapFace::NegativeY:
            return Quaternion::LookRotation({0, -1, 0}, {0, 0, 1});
        case CubemapFace::PositiveZ:
            return Quaternion::LookRotation({0, 0, 1}, {0, 1, 0});
        case CubemapFace::NegativeZ:
            return Quaternion::LookRotation({0, 0, -1}, {0, 1, 0});
    }
    // Reached only by a value that is none of the six enumerators.
    return Quaternion::identity();
}

// ---- supported formats ----

bool RenderTextureSupport::SupportsFormat(RenderTextureFormat format) {
    return Unsupported().count(format) == 0;
}

void RenderTextureSupport::SetSupportedFormats(std::vector<RenderTextureFormat> formats) {
    // The set stores the complement of the argument: passing only ARGB32 puts the other six
    // formats in it, and an empty list puts in all seven. Clearing first makes each call replace
    // the previous one.
    Unsupported().clear();
    for (RenderTextureFormat f : kAllFormats)
        if (std::find(formats.begin(), formats.end(), f) == formats.end()) Unsupported().insert(f);
}

void RenderTextureSupport::ResetSupportedFormats() {
    Unsupported().clear();
}

// ---- Cubemap ----

Cubemap::Cubemap(int size, TextureFormat format) : mSize(size), mFormat(format) {
    if (size < 1) {
        Log::Error("Cubemap: invalid size " + std::to_string(size) + "; using 1");
        mSize = 1;
    }
    // The faces take mSize, the corrected value, rather than the argument.
    mFaces.reserve(6);
    for (int i = 0; i < 6; ++i)
        mFaces.emplace_back(mSize, mSize, format, false);
}

Color Cubemap::GetPixel(CubemapFace face, int x, int y) const {
    if (x < 0 || y < 0 || x >= mSize || y >= mSize) return Color::clear();
    return mFaces[static_cast<size_t>(face)].GetPixel(x, y);
}

void Cubemap::SetPixel(CubemapFace face, int x, int y, Color color) {
    mFaces[static_cast<size_t>(face)].SetPixel(x, y, color);
}

void Cubemap::Fill(CubemapFace face, Color color) {
    // Replaces the whole face in one go and applies it here, whereas SetPixel leaves the face
    // unapplied.
    Texture2D& tex = mFaces[static_cast<size_t>(face)];
    tex.SetPixels(std::vector<Color>(static_cast<size_t>(mSize) * static_cast<size_t>(mSize), color));
    tex.Apply(false);
}

std::unique_ptr<Cubemap> Cubemap::FromJson(std::string_view text, std::string& error) {
    auto parsed = Json::Parse(text);
    if (!parsed.ok || !parsed.value.IsObject()) {
        error = parsed.ok ? "expected an object" : parsed.error;
        return nullptr;
    }
    const Json& root = parsed.value;
    int64_t size = 1;
    // A bad size does not end the load: 0 is reported and replaced by 1, so the faces and keys
    // below are still checked. A caller can therefore get a map together with a non-empty error.
    if (const Json* s = root.Find("size"); s && (!s->GetWhole(size) || size < 1)) {
        error = "size: expected a whole number of at least 1";
        size = 1;
    }
    auto map = std::make_unique<Cubemap>(static_cast<int>(size));
    if (const Json* faces = root.Find("faces")) {
        if (!faces->IsArray() || faces->Size() != 6) {
            if (!error.empty()) error += "; ";
            error += "faces: expected six colours";
        } else {
            for (size_t i = 0; i < 6; ++i) {
                Color c;
                if (!ReadColor(faces->At(i), c)) {
                    if (!error.empty()) error += "; ";
                    // The bad face keeps the content the constructor gave it and the remaining
                    // faces are still filled. Messages are joined with "; ", so one load reports
                    // every bad face.
                    error += "faces[" + std::to_string(i) + "]: expected a colour";
                    continue;
                }
                map->Fill(static_cast<CubemapFace>(i), c);
            }
        }
    }
    for (const auto& member : root.Members())
        if (member.key != "size" && member.key != "faces") {
            if (!error.empty()) error += "; ";
            error += "unknown key '" + std::string(member.key) + "'";
        }
    return map;
}

// ---- CubeRenderTexture ----

CubeRenderTexture::CubeRenderTexture(int size, int depthBits, RenderTextureFormat format)
    : mSize(size), mDepthBits(std::max(depthBits, 0)), mFormat(format) {
    // Unlike Cubemap, an invalid size is kept as 0, which makes Create and IsCreated answer false.
    // The face objects are still made, at 1 x 1, so Face and GetPixel never meet a null pointer.
    if (size <= 0) {
        Log::Error("CubeRenderTexture: invalid size " + std::to_string(size));
        mSize = 0;
    }
    for (auto& face : mFaces)
        face = std::make_unique<RenderTexture>(std::max(mSize, 1), std::max(mSize, 1), mDepthBits);
}

Color CubeRenderTexture::GetPixel(CubemapFace face, int x, int y) const {
    return mFaces[static_cast<size_t>(face)]->GetPixel(x, y);
}

bool CubeRenderTexture::Create() {
    if (mSize == 0) return false;
    bool ok = true;
    // Create stands before && so that it runs for each face even after an earlier one failed; the
    // other order would skip the rest.
    for (auto& face : mFaces)
        ok = face->Create() && ok;
    return ok;
}

bool CubeRenderTexture::IsCreated() const {
    return mSize > 0 &&
           std::all_of(mFaces.begin(), mFaces.end(), [](const auto& f) { return f->IsCreated(); });
}

void CubeRenderTexture::Release() {
    for (auto& face : mFaces) {
        // A face about to lose its buffers must not stay the active target; an active target that
        // is not one of these faces is left alone.
        if (RenderTexture::Active() == face.get()) RenderTexture::SetActive(nullptr);
        face->Release();
    }
}

}  // namespace engine
