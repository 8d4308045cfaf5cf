#pragma once
// Materials as state: a shader name, named colour, float, vector, texture and matrix properties,
// keywords and a render queue. A Material is an asset (shared by every renderer that refers to it,
// loaded from content as "@Materials/Name"); a renderer's own instance is a copy made on first
// access (Renderer::GetMaterial). Shader globals and MaterialPropertyBlock hold the same kinds of
// properties. Property names map to ids with Shader::PropertyToID; either may be used.
//
// Content file (below content/resources, e.g. Materials/Ground.json), every key optional:
//   {"shader": "Standard", "renderQueue": 2000,
//    "colors": {"_Color": [r, g, b] or [r, g, b, a]}, "floats": {"_Glossiness": 0.5},
//    "vectors": {"_Tiling": [x, y, z, w]}, "textures": {"_MainTex": "TextureName"},
//    "matrices": {"_Shape": [16 numbers, column by column]}, "keywords": ["_FOG_ON"]}
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Asset.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Matrix4x4.hpp"
#include "engine/math/Vector4.hpp"

namespace engine {

class Texture2D;
class CubeTexture;

// A texture property: the texture (not owned: textures outlive the materials that show them) and
// its name (content gives textures by name; the pointer may then stay null). A cube property
// (an environment map) holds a cube texture instead.
struct TextureBinding {
    const Texture2D* texture = nullptr;  // the texture shown, or null
    std::string name;                    // the texture's name, or empty
    const CubeTexture* cube = nullptr;   // the cube texture shown, or null
};

// A set of named properties of the five kinds, keyed by property id. A missing property reads as
// the kind's default: black (0, 0, 0, 0), 0, zero, identity, no texture.
class MaterialProperties {
public:
    bool HasColor(int id) const { return mColors.count(id) != 0; }
    bool HasFloat(int id) const { return mFloats.count(id) != 0; }
    bool HasVector(int id) const { return mVectors.count(id) != 0; }
    bool HasTexture(int id) const { return mTextures.count(id) != 0; }
    bool HasMatrix(int id) const { return mMatrices.count(id) != 0; }
    // A property of any kind.
    bool Has(int id) const;
    bool IsEmpty() const;

    Color GetColor(int id) const;
    float GetFloat(int id) const;
    Vector4 GetVector(int id) const;
    TextureBinding GetTexture(int id) const;
    Matrix4x4 GetMatrix(int id) const;
    void SetColor(int id, const Color& c) { mColors[id] = c; }
    void SetFloat(int id, float v) { mFloats[id] = v; }
    void SetVector(int id, const Vector4& v) { mVectors[id] = v; }
    void SetTexture(int id, TextureBinding t) { mTextures[id] = std::move(t); }
    void SetMatrix(int id, const Matrix4x4& m) { mMatrices[id] = m; }
    void Clear();

private:
    std::map<int, Color> mColors;             // colour properties
    std::map<int, float> mFloats;             // float properties
    std::map<int, Vector4> mVectors;          // vector properties
    std::map<int, TextureBinding> mTextures;  // texture properties
    std::map<int, Matrix4x4> mMatrices;       // matrix properties
};

class Shader {
public:
    // A stable id for a property name (the same name always gives the same id, ids start at 1).
    static int PropertyToID(std::string_view name);
    // The name of an id; empty for an unknown id.
    static const std::string& IDToName(int id);

    // Global properties, read by every material that does not set the property itself.
    static void SetGlobalColor(std::string_view name, const Color& c) {
        Globals().SetColor(PropertyToID(name), c);
    }
    static void SetGlobalFloat(std::string_view name, float v) { Globals().SetFloat(PropertyToID(name), v); }
    static void SetGlobalVector(std::string_view name, const Vector4& v) {
        Globals().SetVector(PropertyToID(name), v);
    }
    static void SetGlobalTexture(std::string_view name, const Texture2D* t);
    // A cube texture global (replaces whatever texture the global held).
    static void SetGlobalCubeTexture(std::string_view name, const CubeTexture* cube) {
        Globals().SetTexture(PropertyToID(name), {nullptr, std::string(), cube});
    }
    static const CubeTexture* GetGlobalCubeTexture(std::string_view name) {
        return Globals().GetTexture(PropertyToID(name)).cube;
    }
    static void SetGlobalMatrix(std::string_view name, const Matrix4x4& m) {
        Globals().SetMatrix(PropertyToID(name), m);
    }
    static Color GetGlobalColor(std::string_view name) { return Globals().GetColor(PropertyToID(name)); }
    static float GetGlobalFloat(std::string_view name) { return Globals().GetFloat(PropertyToID(name)); }
    static Vector4 GetGlobalVector(std::string_view name) { return Globals().GetVector(PropertyToID(name)); }
    static const Texture2D* GetGlobalTexture(std::string_view name) {
        return Globals().GetTexture(PropertyToID(name)).texture;
    }
    static Matrix4x4 GetGlobalMatrix(std::string_view name) {
        return Globals().GetMatrix(PropertyToID(name));
    }
    // The global property set itself (by id), and a reset for tests.
    static MaterialProperties& Globals();
    static void ClearGlobals() { Globals().Clear(); }
};

class Material : public Asset {
public:
    static constexpr int QUEUE_GEOMETRY = 2000;     // opaque objects
    static constexpr int QUEUE_ALPHA_TEST = 2450;   // cut-out objects
    static constexpr int QUEUE_TRANSPARENT = 3000;  // blended objects, drawn back to front
    static constexpr int QUEUE_OVERLAY = 4000;      // drawn last

    explicit Material(std::string shaderName = "Standard");
    // A copy of every property, keyword and the queue; named "<source name> (Instance)" when
    // made for a renderer (see Renderer::GetMaterial), else the source's name.
    explicit Material(const Material& source);
    Material& operator=(const Material&) = delete;

    const std::string& GetShaderName() const { return mShaderName; }
    void SetShaderName(std::string name) { mShaderName = std::move(name); }

    // The render queue: the set value, or 2000 (geometry) while it is -1 (from the shader).
    int GetRenderQueue() const { return mRenderQueue >= 0 ? mRenderQueue : QUEUE_GEOMETRY; }
    // -1 returns to the shader's queue; other values are clamped to 0..5000.
    void SetRenderQueue(int queue);

    // True when the material sets a property of any kind under that name.
    bool HasProperty(std::string_view name) const { return mProps.Has(Shader::PropertyToID(name)); }
    bool HasProperty(int id) const { return mProps.Has(id); }

    // Getters read the material's own value, else a shader global of that name, else the default.
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Color GetColor(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    float GetFloat(int id) const;
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    Vector4 GetVector(int id) const;
    const Texture2D* GetTexture(std::string_view name) const {
        return GetTexture(Shader::PropertyToID(name));
    }
    const Texture2D* GetTexture(int id) const;
    // The texture name of a texture property (content gives names).
    std::string GetTextureName(std::string_view name) const;
    Matrix4x4 GetMatrix(std::string_view name) const { return GetMatrix(Shader::PropertyToID(name)); }
    Matrix4x4 GetMatrix(int id) const;

    void SetColor(std::string_view name, const Color& c) { mProps.SetColor(Shader::PropertyToID(name), c); }
    void SetColor(int id, const Color& c) { mProps.SetColor(id, c); }
    void SetFloat(std::string_view name, float v) { mProps.SetFloat(Shader::PropertyToID(name), v); }
    void SetFloat(int id, float v) { mProps.SetFloat(id, v); }
    void SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }
    void SetVector(std::string_view name, const Vector4& v) {
        mProps.SetVector(Shader::PropertyToID(name), v);
    }
    void SetVector(int id, const Vector4& v) { mProps.SetVector(id, v); }
    // The texture's name is taken from it (empty for null).
    void SetTexture(std::string_view name, const Texture2D* t) { SetTexture(Shader::PropertyToID(name), t); }
    void SetTexture(int id, const Texture2D* t);
    void SetTextureName(std::string_view name, std::string textureName);
    void SetMatrix(std::string_view name, const Matrix4x4& m) {
        mProps.SetMatrix(Shader::PropertyToID(name), m);
    }
    void SetMatrix(int id, const Matrix4x4& m) { mProps.SetMatrix(id, m); }

    // The conventional main colour ("_Color") and main texture ("_MainTex").
    Color GetMainColor() const { return GetColor("_Color"); }
    void SetMainColor(const Color& c) { SetColor("_Color", c); }
    const Texture2D* GetMainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(const Texture2D* t) { SetTexture("_MainTex", t); }

    void EnableKeyword(std::string_view keyword) { mKeywords.emplace(keyword); }
    void DisableKeyword(std::string_view keyword) { mKeywords.erase(std::string(keyword)); }
    bool IsKeywordEnabled(std::string_view keyword) const {
        return mKeywords.count(std::string(keyword)) != 0;
    }

    // Replaces every property and keyword with the other material's (shader and queue kept).
    void CopyPropertiesFromMaterial(const Material& other);

    const MaterialProperties& Properties() const { return mProps; }

    // Reads a material from its content JSON (see the top of this file). Problems are reported in
    // `error` (with the key) and the rest of the file still applies; null when the text is not an
    // object.
    static std::unique_ptr<Material> FromJson(std::string_view text, std::string& error);

private:
    std::string mShaderName;          // name of the shader that would draw it
    int mRenderQueue = -1;            // -1 = the shader's (geometry); else 0..5000
    MaterialProperties mProps;        // the material's own properties
    std::set<std::string> mKeywords;  // enabled shader keywords
};

// Per-renderer overrides applied over the renderer's materials (Renderer::SetPropertyBlock).
class MaterialPropertyBlock {
public:
    bool IsEmpty() const { return mProps.IsEmpty(); }
    void Clear() { mProps.Clear(); }
    void SetColor(std::string_view name, const Color& c) { mProps.SetColor(Shader::PropertyToID(name), c); }
    void SetFloat(std::string_view name, float v) { mProps.SetFloat(Shader::PropertyToID(name), v); }
    void SetVector(std::string_view name, const Vector4& v) {
        mProps.SetVector(Shader::PropertyToID(name), v);
    }
    void SetTexture(std::string_view name, const Texture2D* t);
    void SetMatrix(std::string_view name, const Matrix4x4& m) {
        mProps.SetMatrix(Shader::PropertyToID(name), m);
    }
    Color GetColor(std::string_view name) const { return mProps.GetColor(Shader::PropertyToID(name)); }
    float GetFloat(std::string_view name) const { return mProps.GetFloat(Shader::PropertyToID(name)); }
    Vector4 GetVector(std::string_view name) const { return mProps.GetVector(Shader::PropertyToID(name)); }
    const Texture2D* GetTexture(std::string_view name) const {
        return mProps.GetTexture(Shader::PropertyToID(name)).texture;
    }
    Matrix4x4 GetMatrix(std::string_view name) const { return mProps.GetMatrix(Shader::PropertyToID(name)); }
    const MaterialProperties& Properties() const { return mProps; }

private:
    MaterialProperties mProps;  // the overrides
};

}  // namespace engine
