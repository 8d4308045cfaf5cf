#include "engine/core/Instantiate.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine {

namespace {

GameObject* CloneInto(const GameObject* src, GameObject* parent, Scene* scene, RemapTable& table,
                      std::vector<std::pair<const Component*, Component*>>& comps) {
    // Objects are created inactive so nothing wakes until the whole tree is remapped.
    GameObject* copy =
        parent ? GameObject::Create(src->GetName(), parent) : GameObject::CreateIn(scene, src->GetName());
    copy->SetActive(false);
    copy->SetTag(src->GetTag());
    copy->SetLayer(src->GetLayer());
    Transform* st = src->GetTransform();
    Transform* ct = copy->GetTransform();
    ct->SetLocalPosition(st->GetLocalPosition());
    ct->SetLocalRotation(st->GetLocalRotation());
    ct->SetLocalScale(st->GetLocalScale());
    table.Add(src, copy);
    table.Add(st, ct);
    for (size_t i = 1; i < src->Components().size(); ++i) {
        const Component* sc = src->Components()[i].get();
        const TypeInfo* info = sc->GetTypeInfo();
        if (!info || info->IsAbstract()) {
            Log::Warning("Instantiate: a component of '" + src->GetName() +
                         "' has no registered type; not copied");
            continue;
        }
        auto c = info->Create();
        Component* raw = c.get();
        for (const FieldInfo* f : info->Fields())
            f->Copy(static_cast<const void*>(sc), static_cast<void*>(raw));
        raw->SetEnabled(sc->GetEnabled());
        copy->AddComponentInstance(std::move(c));  // inactive object: no Awake yet
        table.Add(sc, raw);
        comps.emplace_back(sc, raw);
    }
    for (size_t i = 0; i < src->ChildCount(); ++i) {
        GameObject* child = CloneInto(src->GetChild(i), copy, scene, table, comps);
        child->SetActive(
            src->GetChild(i)->ActiveSelf());  // inactive in the hierarchy until the root activates
    }
    return copy;
}

}  // namespace

namespace detail {

GameObject* InstantiateTree(const GameObject* original, Transform* parent, const Vector3* position,
                            const Quaternion* rotation, const Component* inside, Component** insideCopy,
                            Scene* sceneOverride) {
    Runtime* rt = Runtime::Current();
    if (!original || !rt) return nullptr;
    Scene* scene = parent          ? parent->GetGameObject()->GetScene()
                   : sceneOverride ? sceneOverride
                                   : rt->GetActiveScene();
    RemapTable table;
    std::vector<std::pair<const Component*, Component*>> comps;
    GameObject* copy = CloneInto(original, parent ? parent->GetGameObject() : nullptr, scene, table, comps);
    copy->SetName(original->GetName() + "(Clone)");
    for (auto& [src, dst] : comps) {
        const TypeInfo* info = dst->GetTypeInfo();
        for (const FieldInfo* f : info->Fields())
            if (f->HasRefs()) f->Remap(static_cast<void*>(dst), table);
    }
    if (position) copy->GetTransform()->SetPosition(*position);
    if (rotation) copy->GetTransform()->SetRotation(*rotation);
    if (insideCopy) *insideCopy = dynamic_cast<Component*>(table.Map(const_cast<Component*>(inside)));
    copy->SetActive(original->ActiveSelf());
    return copy;
}

}  // namespace detail

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    return detail::InstantiateTree(original, parent, nullptr, nullptr, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return detail::InstantiateTree(original, parent, &position, &rotation, nullptr, nullptr);
}

}  // namespace engine
