#pragma once
// The type registry: every component type (and every plain record used as a field) registers its
// name, a factory and a field list, once per class, with ENGINE_REGISTER_COMPONENT or
// ENGINE_REGISTER_STRUCT. The same field list serves scene and template loading, Instantiate (field
// copy plus reference remapping) and dumps. Components may also register methods that editor-bound
// events call by name.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

class TypeInfo;

// A callable method for editor-bound events: void(), void(bool), void(int), void(float),
// void(std::string), void(GameObject*) or void(Object*).
struct MethodInfo {
    EventArg::Kind argKind = EventArg::Kind::None;
    std::function<void(Component*, const EventArg&)> invoke;
};

class TypeInfo {
public:
    const std::string& Name() const { return mName; }
    bool IsComponent() const { return mIsComponent; }
    bool IsAbstract() const { return !mCreate; }
    // Fields of the base types first, then the type's own, in declaration order.
    const std::vector<const FieldInfo*>& Fields() const { return mAllFields; }
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    const TypeInfo* Base() const { return mBase; }
    bool IsA(const TypeInfo* other) const;
    // A small dense number, 0, 1, 2, ... in the order types are built.
    int Index() const { return mIndex; }
    // A new default instance (components only); null for an abstract type.
    std::unique_ptr<Component> Create() const { return mCreate ? mCreate() : nullptr; }

private:
    friend class TypeRegistry;
    template <class T>
    friend class TypeBuilder;
    std::string mName;
    std::type_index mType = typeid(void);
    int mIndex = -1;
    bool mIsComponent = false;
    std::function<std::unique_ptr<Component>()> mCreate;
    std::vector<std::unique_ptr<FieldInfo>> mOwnFields;
    std::vector<const FieldInfo*> mAllFields;
    std::map<std::string, MethodInfo, std::less<>> mOwnMethods;
    const TypeInfo* mBase = nullptr;
};

class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    template <class T>
    static const TypeInfo* Of() {
        return Find(std::type_index(typeid(T)));
    }
    static std::vector<const TypeInfo*> All();
    // Creates a component of the named type on the object (Awake/OnEnable as AddComponent).
    static Component* AddComponent(GameObject* go, std::string_view typeName);

    // Registration (the macros below use these).
    using BuildFn = void (*)(TypeInfo&);
    static void Register(std::string name, std::type_index type, BuildFn build);
    static TypeInfo& Building(std::type_index type);  // builds on demand (for Base<B>())

private:
    static void EnsureBuilt();
};

template <class T>
class TypeBuilder {
public:
    using Registered = T;  // the type being registered (ENGINE_FIELD names its members through it)

    explicit TypeBuilder(TypeInfo& info) : mInfo(info) {}

    // Registers a field under `name`; ENGINE_FIELD is the short form when the key is the member's
    // own name, this one is for the few whose stored key differs.
    template <class V, class Owner>
    TypeBuilder& Field(const char* name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        mInfo.mOwnFields.push_back(std::make_unique<MemberField<T, V, Owner>>(name, member));
        return *this;
    }
    // Inherits the fields and methods of a registered base type.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        mInfo.mBase = &TypeRegistry::Building(typeid(B));
        return *this;
    }
    template <class Owner>
    TypeBuilder& Method(const char* name, void (Owner::*fn)()) {
        return AddMethod(name, EventArg::Kind::None,
                         [fn](Component* c, const EventArg&) { (Self(c)->*fn)(); });
    }
    template <class Owner>
    TypeBuilder& Method(const char* name, void (Owner::*fn)(bool)) {
        return AddMethod(name, EventArg::Kind::Bool,
                         [fn](Component* c, const EventArg& a) { (Self(c)->*fn)(a.boolValue); });
    }
    template <class Owner>
    TypeBuilder& Method(const char* name, void (Owner::*fn)(int)) {
        return AddMethod(name, EventArg::Kind::Int,
                         [fn](Component* c, const EventArg& a) { (Self(c)->*fn)(a.intValue); });
    }
    template <class Owner>
    TypeBuilder& Method(const char* name, void (Owner::*fn)(float)) {
        return AddMethod(name, EventArg::Kind::Float,
                         [fn](Component* c, const EventArg& a) { (Self(c)->*fn)(a.floatValue); });
    }
    template <class Owner>
    TypeBuilder& Method(const char* name, void (Owner::*fn)(const std::string&)) {
        return AddMethod(name, EventArg::Kind::Text,
                         [fn](Component* c, const EventArg& a) { (Self(c)->*fn)(a.textValue); });
    }
    template <class Owner>
    TypeBuilder& Method(const char* name, void (Owner::*fn)(GameObject*)) {
        return AddMethod(name, EventArg::Kind::Object, [fn](Component* c, const EventArg& a) {
            (Self(c)->*fn)(dynamic_cast<GameObject*>(a.objectValue.Get()));
        });
    }
    template <class Owner>
    TypeBuilder& Method(const char* name, void (Owner::*fn)(Object*)) {
        return AddMethod(name, EventArg::Kind::Object,
                         [fn](Component* c, const EventArg& a) { (Self(c)->*fn)(a.objectValue.Get()); });
    }

private:
    static T* Self(Component* c) { return static_cast<T*>(c); }
    TypeBuilder& AddMethod(const char* name, EventArg::Kind kind,
                           std::function<void(Component*, const EventArg&)> fn) {
        mInfo.mOwnMethods[name] = MethodInfo{kind, std::move(fn)};
        return *this;
    }
    TypeInfo& mInfo;
};

// Registers T under `name` when the program starts; `build` fills in fields and methods.
template <class T>
struct TypeRegistrar {
    TypeRegistrar(const char* name, void (*build)(TypeBuilder<T>&)) {
        static void (*sBuild)(TypeBuilder<T>&) = build;
        TypeRegistry::Register(name, typeid(T), [](TypeInfo& info) {
            TypeBuilder<T> b(info);
            sBuild(b);
        });
        Factory();
    }
    static void Factory();
};

namespace detail {
void SetComponentFactory(std::type_index type, std::function<std::unique_ptr<Component>()> create);
}

template <class T>
void TypeRegistrar<T>::Factory() {
    if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> &&
                  std::is_default_constructible_v<T>) {
        detail::SetComponentFactory(typeid(T), [] {
            auto c = std::make_unique<T>();
            Component::Describe<T>(c.get());
            return std::unique_ptr<Component>(std::move(c));
        });
    } else if constexpr (std::is_base_of_v<Component, T>) {
        detail::SetComponentFactory(typeid(T), nullptr);
    }
}

}  // namespace engine

#define ENGINE_CAT_INNER(a, b) a##b
#define ENGINE_CAT(a, b) ENGINE_CAT_INNER(a, b)

// Usage, in the class's .cpp at namespace scope:
//   ENGINE_REGISTER_COMPONENT(Classify) { type.ENGINE_FIELD(mCats).Field("cats", &Classify::mOld); }
#define ENGINE_REGISTER_TYPE_AS(T, NAME, ID)                                    \
    static void ENGINE_CAT(engine_build_, ID)(::engine::TypeBuilder<T> & type); \
    static const ::engine::TypeRegistrar<T> ENGINE_CAT(engine_registrar_, ID)(  \
        NAME, &ENGINE_CAT(engine_build_, ID));                                  \
    static void ENGINE_CAT(engine_build_, ID)([[maybe_unused]] ::engine::TypeBuilder<T> & type)
#define ENGINE_REGISTER_COMPONENT(T) ENGINE_REGISTER_TYPE_AS(T, #T, __COUNTER__)
#define ENGINE_REGISTER_STRUCT(T) ENGINE_REGISTER_TYPE_AS(T, #T, __COUNTER__)

// Inside a registration block: registers a member of the registered type under its own name, so
// `type.ENGINE_FIELD(mCats)` is `type.Field("mCats", &Classify::mCats)`. Chains like Field.
#define ENGINE_FIELD(member) Field(#member, &std::remove_reference_t<decltype(type)>::Registered::member)
