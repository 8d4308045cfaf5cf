/*
 * Stores shader properties by integer id and resolves what a material reads. One process-wide
 * table turns names into ids, so materials, property blocks and shader globals agree on them. A
 * material's getter looks in its own set first, then in the globals, whose getter supplies the
 * default when the id is missing there too. FromJson fills a material through the ordinary setters
 * and gathers problems into one string instead of stopping at the first.
 */
#include "engine/render/Material.hpp"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/json/Json.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/render/Texture.hpp"

namespace engine {
namespace {

// A two-way table in which names[id] is the inverse of ids[name]. Entries are only added, so an id
// stays valid for the whole run. The placeholder in slot 0 makes the first real id 1 and gives
// unknown ids something to return.
struct PropertyNames {
    std::unordered_map<std::string, int> ids;  // name -> id
    std::vector<std::string> names{""};        // id -> name (id 0 unused)
};

// A function-local static is built on first use, so a name can be looked up even during static
// initialisation of another source file, whose order is not defined.
PropertyNames& Names() {
    static PropertyNames n;
    return n;
}

// Reads 'min'..'max' numbers of an array; false when it is not such an array.
bool ReadNumbers(const Json& j, size_t min, size_t max, std::vector<float>& out) {
    // Cleared first because FromJson reuses one vector for every property. After a false return it
    // may hold the numbers read before the bad element, so use it only on true.
    out.clear();
    if (!j.IsArray() || j.Size() < min || j.Size() > max) return false;
    for (const Json& e : j.Elements()) {
        float f = 0;
        if (!e.GetFloat(f)) return false;
        out.push_back(f);
    }
    return true;
}

// Appends to whatever the string already holds, so several problems read as "first; second".
void AddError(std::string& error, const std::string& what) {
    if (!error.empty()) error += "; ";
    error += what;
}

// Registered before main: every program that links the render tier can load these assets.
const bool gRegistered = Assets::RegisterJsonResourceLoader<Material>("material", "Material");

}  // namespace

// ---- property sets ----

bool MaterialProperties::Has(int id) const {
    // The five kinds are kept in separate maps, so one id can hold, say, a colour and a float at
    // the same time.
    return HasColor(id) || HasFloat(id) || HasVector(id) || HasTexture(id) || HasMatrix(id);
}

bool MaterialProperties::IsEmpty() const {
    return mColors.empty() && mFloats.empty() && mVectors.empty() && mTextures.empty() && mMatrices.empty();
}

// The getters use find rather than operator[], which would insert a default entry and make Has and
// IsEmpty report a property nobody set.
Color MaterialProperties::GetColor(int id) const {
    auto it = mColors.find(id);
    return it == mColors.end() ? Color() : it->second;
}
float MaterialProperties::GetFloat(int id) const {
    auto it = mFloats.find(id);
    return it == mFloats.end() ? 0.0f : it->second;
}
Vector4 MaterialProperties::GetVector(int id) const {
    auto it = mVectors.find(id);
    return it == mVectors.end() ? Vector4() : it->second;
}
TextureBinding MaterialProperties::GetTexture(int id) const {
    auto it = mTextures.find(id);
    return it == mTextures.end() ? TextureBinding() : it->second;
}
Matrix4x4 MaterialProperties::GetMatrix(int id) const {
    auto it = mMatrices.find(id);
    return it == mMatrices.end() ? Matrix4x4::identity() : it->second;
}

void MaterialProperties::Clear() {
    mColors.clear();
    mFloats.clear();
    mVectors.clear();
    mTextures.clear();
    mMatrices.clear();
}

// ---- shader ids and globals ----

int Shader::PropertyToID(std::string_view name) {
    PropertyNames& n = Names();
    std::string key(name);
    auto it = n.ids.find(key);
    if (it != n.ids.end()) return it->second;
    // The size before the push is the new entry's index: with only the placeholder present, the
    // first name gets 1 and the next 2. The key is copied into names before it is moved into the
    // map, since the move may leave it empty.
    const int id = static_cast<int>(n.names.size());
    n.names.push_back(key);
    n.ids.emplace(std::move(key), id);
    return id;
}

// Zero, negative and too large ids fall back to slot 0. The result refers into a vector that
// PropertyToID may reallocate when it adds a name, so copy it if it must outlast such a call.
const std::string& Shader::IDToName(int id) {
    const PropertyNames& n = Names();
    return id > 0 && static_cast<size_t>(id) < n.names.size() ? n.names[static_cast<size_t>(id)] : n.names[0];
}

MaterialProperties& Shader::Globals() {
    static MaterialProperties globals;
    return globals;
}

void Shader::SetGlobalTexture(std::string_view name, const Texture2D* t) {
    // The texture's name is copied now, so renaming the texture later does not change the binding.
    // The whole binding is replaced, which also sets its cube pointer to null.
    Globals().SetTexture(PropertyToID(name), {t, t ? t->name : std::string()});
}

// ---- materials ----

Material::Material(std::string shaderName) : mShaderName(std::move(shaderName)) {}

// The asset base starts fresh and only the name is carried over. Texture bindings copy the
// pointers, so both materials show the same textures.
Material::Material(const Material& source)
    : Asset(),
      mShaderName(source.mShaderName),
      mRenderQueue(source.mRenderQueue),
      mProps(source.mProps),
      mKeywords(source.mKeywords) {
    SetName(source.GetName());
}

void Material::SetRenderQueue(int queue) {
    // Any negative value becomes -1, so -7 selects the shader's queue while 6000 becomes 5000.
    mRenderQueue = queue < 0 ? -1 : Mathf::Clamp(queue, 0, 5000);
}

Color Material::GetColor(int id) const {
    // Presence decides, not the value: a float set to 0 here hides a global of 0.5. The other
    // getters follow the same rule.
    return mProps.HasColor(id) ? mProps.GetColor(id) : Shader::Globals().GetColor(id);
}
float Material::GetFloat(int id) const {
    return mProps.HasFloat(id) ? mProps.GetFloat(id) : Shader::Globals().GetFloat(id);
}
Vector4 Material::GetVector(int id) const {
    return mProps.HasVector(id) ? mProps.GetVector(id) : Shader::Globals().GetVector(id);
}
const Texture2D* Material::GetTexture(int id) const {
    // A property given only by name has a null pointer and still hides a global texture of the
    // same id.
    return mProps.HasTexture(id) ? mProps.GetTexture(id).texture : Shader::Globals().GetTexture(id).texture;
}
std::string Material::GetTextureName(std::string_view name) const {
    const int id = Shader::PropertyToID(name);
    return mProps.HasTexture(id) ? mProps.GetTexture(id).name : Shader::Globals().GetTexture(id).name;
}
Matrix4x4 Material::GetMatrix(int id) const {
    return mProps.HasMatrix(id) ? mProps.GetMatrix(id) : Shader::Globals().GetMatrix(id);
}

void Material::SetTexture(int id, const Texture2D* t) {
    mProps.SetTexture(id, {t, t ? t->name : std::string()});
}

void Material::SetTextureName(std::string_view name, std::string textureName) {
    mProps.SetTexture(Shader::PropertyToID(name), {nullptr, std::move(textureName)});
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (&other == this) return;
    mProps = other.mProps;
    mKeywords = other.mKeywords;
}

// Returns null only when the text does not parse or is not an object, and then overwrites error.
// Otherwise a material comes back even if error has text, so callers must look at both.
std::unique_ptr<Material> Material::FromJson(std::string_view text, std::string& error) {
    auto parsed = Json::Parse(text);
    if (!parsed.ok || !parsed.value.IsObject()) {
        error = parsed.ok ? "expected an object" : parsed.error;
        return nullptr;
    }
    const Json& root = parsed.value;
    auto m = std::make_unique<Material>();
    std::vector<float> nums;
    for (const JsonMember& member : root.Members()) {
        const std::string& key = member.key;
        const Json& v = member.value;
        if (key == "shader") {
            std::string s;
            if (v.GetString(s))
                m->SetShaderName(std::move(s));
            else
                AddError(error, "\"shader\": expected a text");
        } else if (key == "renderQueue") {
            int64_t q = 0;
            // Clamped while still 64 bits wide, because narrowing first could turn 4294967296 into
            // 0 instead of 5000.
            if (v.GetWhole(q))
                m->SetRenderQueue(static_cast<int>(std::clamp<int64_t>(q, -1, 5000)));
            else
                AddError(error, "\"renderQueue\": expected a whole number");
        } else if (key == "keywords") {
            if (!v.IsArray()) AddError(error, "\"keywords\": expected an array of texts");
            for (const Json& k : v.Elements()) {
                std::string s;
                if (k.GetString(s))
                    m->EnableKeyword(s);
                else
                    AddError(error, "\"keywords\": expected texts");
            }
        } else if (key == "colors" || key == "floats" || key == "vectors" || key == "textures" ||
                   key == "matrices") {
            if (!v.IsObject()) {
                AddError(error, "\"" + key + "\": expected an object");
                continue;
            }
            for (const JsonMember& p : v.Members()) {
                const std::string where = "\"" + key + "\"." + p.key;
                // The name gets an id even if its value is rejected below.
                const int id = Shader::PropertyToID(p.key);
                if (key == "colors") {
                    // Three numbers give an opaque colour: [1, 0.5, 0] gets alpha 1.
                    if (ReadNumbers(p.value, 3, 4, nums))
                        m->SetColor(id, Color(nums[0], nums[1], nums[2], nums.size() > 3 ? nums[3] : 1.0f));
                    else
                        AddError(error, where + ": expected [r, g, b] or [r, g, b, a]");
                } else if (key == "floats") {
                    float f = 0;
                    if (p.value.GetFloat(f))
                        m->SetFloat(id, f);
                    else
                        AddError(error, where + ": expected a number");
                } else if (key == "vectors") {
                    if (ReadNumbers(p.value, 2, 4, nums)) {
                        // Missing components become zero, so [2, 3] is stored as (2, 3, 0, 0), and
                        // the four reads below stay in range.
                        nums.resize(4, 0.0f);
                        m->SetVector(id, Vector4(nums[0], nums[1], nums[2], nums[3]));
                    } else {
                        AddError(error, where + ": expected 2 to 4 numbers");
                    }
                } else if (key == "textures") {
                    std::string s;
                    if (p.value.GetString(s))
                        m->SetTextureName(p.key, std::move(s));
                    else
                        AddError(error, where + ": expected a texture name");
                } else {
                    if (ReadNumbers(p.value, 16, 16, nums)) {
                        Matrix4x4 mat;
                        for (int i = 0; i < 16; ++i)
                            mat[i] = nums[static_cast<size_t>(i)];
                        // File order is element order: with columns stored one after another,
                        // number 4 is the top of the second column.
                        m->SetMatrix(id, mat);
                    } else {
                        AddError(error, where + ": expected 16 numbers");
                    }
                }
            }
        } else {
            // An unknown key is reported and skipped, and the loop goes on with the remaining
            // members.
            AddError(error, "unknown key \"" + key + "\"");
        }
    }
    return m;
}

// ---- property blocks ----

void MaterialPropertyBlock::SetTexture(std::string_view name, const Texture2D* t) {
    mProps.SetTexture(Shader::PropertyToID(name), {t, t ? t->name : std::string()});
}

}  // namespace engine
