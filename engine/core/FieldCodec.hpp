#pragma once
// How each kind of field value is read from content JSON, written back, copied by Instantiate and
// remapped when it refers to objects inside a copied tree.
//
// JSON forms: bool, whole numbers (int, unsigned, 64-bit, enums), numbers (float, double; whole
// numbers accepted), text; vectors, quaternions and colours as arrays ([x, y, z]; a quaternion as
// Euler degrees [x, y, z] or [x, y, z, w]; a colour as [r, g, b] or [r, g, b, a]); lists as arrays;
// registered records as objects of their fields; references as text: "#id" (an object with that
// id in the same file), "/Root/Child" or "Root/Child" (a path from a root of the same file),
// "@Path/In/Resources" (the root of a template) or null for none; events as arrays of
// {"target": ref, "method": name, "arg": value}.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/json/Json.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/math/Vector4.hpp"

namespace engine {

class Component;
class GameObject;
class TypeInfo;

// Collects loader reports (with file and path) and the references to resolve once every object
// of the file exists.
class LoadContext {
public:
    explicit LoadContext(std::string file) : mFile(std::move(file)) {}
    virtual ~LoadContext() = default;

    void Report(const std::string& message);
    const std::vector<std::string>& Reports() const { return mReports; }
    const std::string& File() const { return mFile; }
    std::string Path() const;

    class Scope {
    public:
        Scope(LoadContext& ctx, std::string segment) : mCtx(ctx) { mCtx.mPath.push_back(std::move(segment)); }
        ~Scope() { mCtx.mPath.pop_back(); }

    private:
        LoadContext& mCtx;
    };

    // A reference text resolved after the whole file is built; `assign` gets the object (or
    // null, after a report).
    void DeferReference(std::string ref, std::function<void(Object*)> assign, bool wantsComponent,
                        std::type_index componentType);
    // Runs the deferred resolutions (the loader calls this once).
    void ResolveDeferred();

    // Finds what a reference text names; the loader provides it. Null with `error` set when it
    // names nothing.
    virtual GameObject* ResolveObjectRef(std::string_view ref, std::string& error);

private:
    struct Deferred {
        std::string ref;
        std::string path;
        std::function<void(Object*)> assign;
        bool wantsComponent;
        std::type_index componentType;
    };
    std::string mFile;
    std::vector<std::string> mPath;
    std::vector<std::string> mReports;
    std::vector<Deferred> mDeferred;
};

// Turns object references into text when writing (dumps).
class SaveContext {
public:
    virtual ~SaveContext() = default;
    virtual Json ObjectRef(const Object* object);
};

// Original → copy, for the objects and components of a tree being instantiated.
class RemapTable {
public:
    void Add(const Object* from, Object* to) { mMap[from] = to; }
    // The copy of `o` when it lies inside the copied tree, else `o` itself.
    Object* Map(Object* o) const {
        auto it = mMap.find(o);
        return it == mMap.end() ? o : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> mMap;
};

// One field of a registered type, type-erased. `owner` is the object that holds the field: a
// Component* for component types, a pointer to the record itself for struct types.
class FieldInfo {
public:
    explicit FieldInfo(std::string name) : mName(std::move(name)) {}
    virtual ~FieldInfo() = default;
    const std::string& Name() const { return mName; }
    virtual bool Read(void* owner, const Json& value, LoadContext& ctx) const = 0;
    virtual Json Write(const void* owner, SaveContext& ctx) const = 0;
    virtual void Copy(const void* srcOwner, void* dstOwner) const = 0;
    virtual void Remap(void* owner, const RemapTable& table) const = 0;
    virtual bool HasRefs() const = 0;

private:
    std::string mName;
};

namespace detail {
// Component lookup on a resolved object by the field's component type.
Object* ComponentOfType(GameObject* go, std::type_index type);
bool ReadRegisteredStruct(std::type_index type, void* value, const Json& json, LoadContext& ctx);
Json WriteRegisteredStruct(std::type_index type, const void* value, SaveContext& ctx);
void RemapRegisteredStruct(std::type_index type, void* value, const RemapTable& table);
bool RegisteredStructHasRefs(std::type_index type);
bool ReadFloatArray(const Json& json, float* out, size_t minCount, size_t maxCount, size_t& got,
                    LoadContext& ctx);
// Reads the bound calls of an editor-bound event. valueKind is the kind of the value the event
// hands on (None for a plain event): a call without "arg" may then bind a method taking it.
bool ReadEventCalls(const Json& json, Event& value, EventArg::Kind valueKind, LoadContext& ctx);
}  // namespace detail

// Primary template: a registered record (ENGINE_REGISTER_STRUCT), read as an object of its fields.
template <class V, class Enable = void>
struct FieldCodec {
    static bool Read(const Json& json, V& value, LoadContext& ctx) {
        return detail::ReadRegisteredStruct(typeid(V), &value, json, ctx);
    }
    static Json Write(const V& value, SaveContext& ctx) {
        return detail::WriteRegisteredStruct(typeid(V), &value, ctx);
    }
    static void Remap(V& value, const RemapTable& table) {
        detail::RemapRegisteredStruct(typeid(V), &value, table);
    }
    static bool HasRefs() { return detail::RegisteredStructHasRefs(typeid(V)); }
};

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& json, bool& value, LoadContext& ctx) {
        if (json.GetBool(value)) return true;
        ctx.Report("expected true or false, found " + std::string(JsonKindName(json.Kind())));
        return false;
    }
    static Json Write(bool value, SaveContext&) { return Json(value); }
    static void Remap(bool&, const RemapTable&) {}
    static bool HasRefs() { return false; }
};

// Whole numbers of every width and enums (by their numeric value).
template <class V>
struct FieldCodec<
    V, std::enable_if_t<(std::is_integral_v<V> && !std::is_same_v<V, bool>) || std::is_enum_v<V>>> {
    using Num =
        typename std::conditional_t<std::is_enum_v<V>, std::underlying_type<V>, std::type_identity<V>>::type;
    static bool Read(const Json& json, V& value, LoadContext& ctx) {
        if (std::is_unsigned_v<Num>) {
            uint64_t u = 0;
            if (json.GetUnsigned(u) && u <= static_cast<uint64_t>(std::numeric_limits<Num>::max())) {
                value = static_cast<V>(static_cast<Num>(u));
                return true;
            }
        } else {
            int64_t w = 0;
            if (json.GetWhole(w) && w >= static_cast<int64_t>(std::numeric_limits<Num>::min()) &&
                w <= static_cast<int64_t>(std::numeric_limits<Num>::max())) {
                value = static_cast<V>(static_cast<Num>(w));
                return true;
            }
        }
        ctx.Report(json.IsWhole()
                       ? "whole number out of range"
                       : "expected a whole number, found " + std::string(JsonKindName(json.Kind())));
        return false;
    }
    static Json Write(V value, SaveContext&) { return Json(static_cast<Num>(value)); }
    static void Remap(V&, const RemapTable&) {}
    static bool HasRefs() { return false; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static bool Read(const Json& json, V& value, LoadContext& ctx) {
        double d = 0;
        int64_t w = 0;
        uint64_t u = 0;
        if (json.GetReal(d)) {
        } else if (json.GetWhole(w)) {
            d = static_cast<double>(w);
        } else if (json.GetUnsigned(u)) {
            d = static_cast<double>(u);
        } else {
            ctx.Report("expected a number, found " + std::string(JsonKindName(json.Kind())));
            return false;
        }
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<V>::max())) {
            ctx.Report("number out of range");
            return false;
        }
        value = static_cast<V>(d);
        return true;
    }
    static Json Write(V value, SaveContext&) { return Json(static_cast<double>(value)); }
    static void Remap(V&, const RemapTable&) {}
    static bool HasRefs() { return false; }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& json, std::string& value, LoadContext& ctx) {
        if (json.GetString(value)) return true;
        ctx.Report("expected a text, found " + std::string(JsonKindName(json.Kind())));
        return false;
    }
    static Json Write(const std::string& value, SaveContext&) { return Json(value); }
    static void Remap(std::string&, const RemapTable&) {}
    static bool HasRefs() { return false; }
};

inline void AssignFloats(Vector2& v, const float* f, size_t) {
    v = Vector2(f[0], f[1]);
}
inline void AssignFloats(Vector3& v, const float* f, size_t) {
    v = Vector3(f[0], f[1], f[2]);
}
inline void AssignFloats(Vector4& v, const float* f, size_t) {
    v = Vector4(f[0], f[1], f[2], f[3]);
}
inline void AssignFloats(Color& c, const float* f, size_t n) {
    c = Color(f[0], f[1], f[2], n >= 4 ? f[3] : 1.0f);
}
void AssignFloats(Quaternion& q, const float* f, size_t n);  // 3 values: Euler degrees
inline size_t ReadFloats(const Vector2& v, float* f) {
    return f[0] = v.x, f[1] = v.y, 2;
}
inline size_t ReadFloats(const Vector3& v, float* f) {
    return f[0] = v.x, f[1] = v.y, f[2] = v.z, 3;
}
inline size_t ReadFloats(const Vector4& v, float* f) {
    return f[0] = v.x, f[1] = v.y, f[2] = v.z, f[3] = v.w, 4;
}
inline size_t ReadFloats(const Color& c, float* f) {
    return f[0] = c.r, f[1] = c.g, f[2] = c.b, f[3] = c.a, 4;
}
inline size_t ReadFloats(const Quaternion& q, float* f) {
    return f[0] = q.x, f[1] = q.y, f[2] = q.z, f[3] = q.w, 4;
}

template <class V, size_t N, size_t MinN = N>
struct FloatArrayCodec {
    static bool Read(const Json& json, V& value, LoadContext& ctx) {
        float f[N] = {};
        size_t got = 0;
        if (!detail::ReadFloatArray(json, f, MinN, N, got, ctx)) return false;
        Assign(value, f, got);
        return true;
    }
    static void Assign(V& value, const float* f, size_t got) { AssignFloats(value, f, got); }
    static Json Write(const V& value, SaveContext&) {
        float f[N] = {};
        size_t n = ReadFloats(value, f);
        Json arr = Json::Array();
        for (size_t i = 0; i < n; ++i)
            arr.PushBack(Json(static_cast<double>(f[i])));
        return arr;
    }
    static void Remap(V&, const RemapTable&) {}
    static bool HasRefs() { return false; }
};

template <>
struct FieldCodec<Vector2> : FloatArrayCodec<Vector2, 2> {};
template <>
struct FieldCodec<Vector3> : FloatArrayCodec<Vector3, 3> {};
template <>
struct FieldCodec<Vector4> : FloatArrayCodec<Vector4, 4> {};
template <>
struct FieldCodec<Color> : FloatArrayCodec<Color, 4, 3> {};
template <>
struct FieldCodec<Quaternion> : FloatArrayCodec<Quaternion, 4, 3> {};

template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const Json& json, Ref<T>& value, LoadContext& ctx) {
        if constexpr (std::is_base_of_v<Asset, T>) {
            return ReadAsset(json, value, ctx);
        }
        if (json.IsNull()) {
            value.Reset();
            return true;
        }
        std::string ref;
        if (!json.GetString(ref)) {
            ctx.Report("expected a reference text or null, found " + std::string(JsonKindName(json.Kind())));
            return false;
        }
        Ref<T>* slot = &value;
        constexpr bool wantsComponent = !std::is_same_v<T, GameObject> && !std::is_same_v<T, Object>;
        ctx.DeferReference(
            std::move(ref), [slot](Object* o) { slot->Reset(dynamic_cast<T*>(o)); }, wantsComponent,
            typeid(T));
        return true;
    }
    static Json Write(const Ref<T>& value, SaveContext& ctx) {
        if constexpr (std::is_base_of_v<Asset, T>) {
            return value ? Json("@" + value->GetPath()) : Json();
        } else {
            return ctx.ObjectRef(value.Get());
        }
    }
    static void Remap(Ref<T>& value, const RemapTable& table) {
        if constexpr (!std::is_base_of_v<Asset, T>) {
            if (T* t = value.Get()) value.Reset(dynamic_cast<T*>(table.Map(t)));
        }
    }
    static bool HasRefs() { return !std::is_base_of_v<Asset, T>; }

private:
    // An asset reference is "@Path" (or null), loaded at once.
    static bool ReadAsset(const Json& json, Ref<T>& value, LoadContext& ctx) {
        if (json.IsNull()) {
            value.Reset();
            return true;
        }
        std::string ref;
        if (!json.GetString(ref) || ref.size() < 2 || ref.front() != '@') {
            ctx.Report("expected an asset reference \"@Path\" or null");
            return false;
        }
        std::string error;
        Asset* asset = Assets::LoadAsset(typeid(T), std::string_view(ref).substr(1), error);
        value.Reset(dynamic_cast<T*>(asset));
        if (!value) {
            ctx.Report("unresolved asset reference '" + ref + "': " + error);
            return false;
        }
        return true;
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static bool Read(const Json& json, std::vector<V>& value, LoadContext& ctx) {
        if (!json.IsArray()) {
            ctx.Report("expected an array, found " + std::string(JsonKindName(json.Kind())));
            return false;
        }
        value.clear();
        value.resize(json.Size());  // sized once: deferred references point into it
        bool ok = true;
        for (size_t i = 0; i < json.Size(); ++i) {
            LoadContext::Scope scope(ctx, "[" + std::to_string(i) + "]");
            if constexpr (std::is_same_v<V, bool>) {
                bool b = false;
                ok = FieldCodec<bool>::Read(json.At(i), b, ctx) && ok;
                value[i] = b;
            } else {
                ok = FieldCodec<V>::Read(json.At(i), value[i], ctx) && ok;
            }
        }
        return ok;
    }
    static Json Write(const std::vector<V>& value, SaveContext& ctx) {
        Json arr = Json::Array();
        for (const auto& v : value)
            arr.PushBack(FieldCodec<V>::Write(v, ctx));
        return arr;
    }
    static void Remap(std::vector<V>& value, const RemapTable& table) {
        if constexpr (!std::is_same_v<V, bool>) {
            for (auto& v : value)
                FieldCodec<V>::Remap(v, table);
        }
    }
    static bool HasRefs() { return FieldCodec<V>::HasRefs(); }
};

template <>
struct FieldCodec<Event> {
    static bool Read(const Json& json, Event& value, LoadContext& ctx);
    static Json Write(const Event& value, SaveContext& ctx);
    static void Remap(Event& value, const RemapTable& table);
    static bool HasRefs() { return true; }
};

// A field of type V declared in Owner and registered on T (T derives from Owner).
template <class T, class V, class Owner>
class MemberField final : public FieldInfo {
public:
    MemberField(const char* name, V Owner::*member) : FieldInfo(name), mMember(member) {}
    bool Read(void* owner, const Json& value, LoadContext& ctx) const override {
        LoadContext::Scope scope(ctx, Name());
        return FieldCodec<V>::Read(value, Self(owner)->*mMember, ctx);
    }
    Json Write(const void* owner, SaveContext& ctx) const override {
        return FieldCodec<V>::Write(Self(const_cast<void*>(owner))->*mMember, ctx);
    }
    void Copy(const void* src, void* dst) const override {
        Self(dst)->*mMember = Self(const_cast<void*>(src))->*mMember;
    }
    void Remap(void* owner, const RemapTable& table) const override {
        FieldCodec<V>::Remap(Self(owner)->*mMember, table);
    }
    bool HasRefs() const override { return FieldCodec<V>::HasRefs(); }

private:
    // Component fields receive the Component*; record fields a pointer to the record.
    static T* Self(void* owner) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(static_cast<Component*>(owner));
        } else {
            return static_cast<T*>(owner);
        }
    }
    V Owner::*mMember;
};

}  // namespace engine
