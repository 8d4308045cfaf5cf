/*
 * Collects type registrations and turns them into TypeInfo objects on the first lookup. Register
 * and SetComponentFactory only store what they are given; the Find overloads, All and AddComponent
 * call EnsureBuilt, which runs Building on the registrations in name order. Building runs a type's
 * build callback, which may call Building again for its base. All of it shares one RegistryState,
 * which owns the TypeInfo objects, so pointers handed out stay good as more types are added.
 */
#include "engine/core/TypeRegistry.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {
namespace {

struct Registration {
    std::string name;
    std::type_index type;
    TypeRegistry::BuildFn build;
};

struct RegistryState {
    std::vector<Registration> pending;
    std::unordered_map<std::type_index, std::function<std::unique_ptr<Component>()>> factories;
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
    // Ordered by name, which makes All() sorted; std::less<> lets a string_view be looked up
    // without making a string.
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::vector<std::type_index> building;
    bool built = false;
};

RegistryState& State() {
    // Created on first use, because registrars are static objects in different source files and
    // their order of construction is not fixed.
    static RegistryState state;
    return state;
}

}  // namespace

namespace detail {
const TypeInfo* TypeInfoOf(std::type_index type) {
    return TypeRegistry::Find(type);
}

int TypeIndexOf(const TypeInfo* info) {
    return info ? info->Index() : -1;
}

void SetComponentFactory(std::type_index type, std::function<std::unique_ptr<Component>()> create) {
    // An empty function is a meaningful entry: it marks a component type that cannot be created,
    // so IsComponent() and IsAbstract() are both true.
    State().factories[type] = std::move(create);
}
}  // namespace detail

void TypeRegistry::Register(std::string name, std::type_index type, BuildFn build) {
    RegistryState& s = State();
    s.pending.push_back({std::move(name), type, build});
    // A registration after the first lookup is picked up by the next one; types already built are
    // kept.
    s.built = false;
}

TypeInfo& TypeRegistry::Building(std::type_index type) {
    RegistryState& s = State();
    auto it = s.byType.find(type);
    if (it != s.byType.end()) return *it->second;
    auto reg = std::find_if(s.pending.begin(), s.pending.end(),
                            [&](const Registration& r) { return r.type == type; });
    auto info = std::make_unique<TypeInfo>();
    TypeInfo* raw = info.get();
    // The number is taken before the build callback runs, so a type built before its base gets the
    // lower one: derived 0, base 1.
    raw->mIndex = static_cast<int>(s.byType.size());
    s.byType.emplace(type, std::move(info));
    // An unregistered base still gets an entry, so the derived type's mBase is not null. It has no
    // fields and is not found by name.
    if (reg == s.pending.end()) {
        Log::Error(std::string("TypeRegistry: base type ") + type.name() + " is not registered");
        raw->mName = type.name();
        return *raw;
    }
    raw->mName = reg->name;
    raw->mType = type;
    auto f = s.factories.find(type);
    raw->mIsComponent = f != s.factories.end();
    if (raw->mIsComponent) raw->mCreate = f->second;
    Registration r = *reg;
    r.build(*raw);
    // The base was fully built inside the callback, so its list already holds the fields of its
    // own bases.
    if (raw->mBase) {
        for (const FieldInfo* bf : raw->mBase->mAllFields)
            raw->mAllFields.push_back(bf);
    }
    for (auto& own : raw->mOwnFields)
        raw->mAllFields.push_back(own.get());
    if (s.byName.count(raw->mName)) {
        Log::Error("TypeRegistry: the type name '" + raw->mName + "' is registered twice");
    }
    // On a duplicate name the later type wins the lookup by name; both remain reachable by
    // type_index.
    s.byName[raw->mName] = raw;
    return *raw;
}

void TypeRegistry::EnsureBuilt() {
    RegistryState& s = State();
    if (s.built) return;
    // Registration order can differ between builds; sort by name so everything derived from the
    // registry (listings, dumps) is stable.
    auto pending = s.pending;
    std::sort(pending.begin(), pending.end(),
              [](const Registration& a, const Registration& b) { return a.name < b.name; });
    for (auto& r : pending)
        Building(r.type);
    s.built = true;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    EnsureBuilt();
    auto& m = State().byName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    EnsureBuilt();
    auto& m = State().byType;
    auto it = m.find(type);
    return it == m.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    EnsureBuilt();
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : State().byName)
        out.push_back(info);
    return out;
}

Component* TypeRegistry::AddComponent(GameObject* go, std::string_view typeName) {
    const TypeInfo* info = Find(typeName);
    if (!go || !info || !info->IsComponent() || info->IsAbstract()) return nullptr;
    auto c = info->Create();
    c->mTypeInfo = info;
    c->mTypeIndex = info->Index();
    return go->AddComponentInstance(std::move(c));
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    // Base fields come first, so a name used in both base and derived type finds the base's field.
    // FindMethod goes the other way and finds the derived one.
    for (const FieldInfo* f : mAllFields)
        if (f->Name() == name) return f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->mBase) {
        auto it = t->mOwnMethods.find(name);
        if (it != t->mOwnMethods.end()) return &it->second;
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->mBase)
        if (t == other) return true;
    return false;
}

}  // namespace engine
