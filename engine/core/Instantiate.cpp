#include "engine/core/Instantiate.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SafePoint.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine {

namespace {

// The source tree as it stood when the copy began, so a copy placed inside its own source (under
// the source itself or one of its descendants) is not copied again.
struct SourceNode {
    const GameObject* object;          // the source object
    std::vector<SourceNode> children;  // its children, in order
};

SourceNode Snapshot(const GameObject* src) {
    SourceNode node{src, {}};
    node.children.reserve(src->ChildCount());
    for (size_t i = 0; i < src->ChildCount(); ++i)
        node.children.push_back(Snapshot(src->GetChild(i)));
    return node;
}

GameObject* CloneInto(const SourceNode& node, GameObject* parent, Scene* scene, RemapTable& table,
                      std::vector<std::pair<const Component*, Component*>>& comps) {
    const GameObject* src = node.object;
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
    for (const SourceNode& childNode : node.children) {
        GameObject* child = CloneInto(childNode, copy, scene, table, comps);
        child->SetActive(
            childNode.object->ActiveSelf());  // inactive in the hierarchy until the root activates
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
    SafePoint scope;  // the copy's hooks may destroy it, or the original, while this still reads them
    RemapTable table;
    std::vector<std::pair<const Component*, Component*>> comps;
    GameObject* copy =
        CloneInto(Snapshot(original), parent ? parent->GetGameObject() : nullptr, scene, table, comps);
    copy->SetName(original->GetName() + "(Clone)");
    for (auto& [src, dst] : comps) {
        const TypeInfo* info = dst->GetTypeInfo();
        for (const FieldInfo* f : info->Fields())
            if (f->HasRefs()) f->Remap(static_cast<void*>(dst), table);
    }
    if (position) copy->GetTransform()->SetPosition(*position);
    if (rotation) copy->GetTransform()->SetRotation(*rotation);
    Ref<Component> inner(insideCopy ? dynamic_cast<Component*>(table.Map(const_cast<Component*>(inside)))
                                    : nullptr);
    const bool wake = original->ActiveSelf();
    Ref<GameObject> result(copy);
    copy->SetActive(wake);
    // A copy destroyed by its own waking hooks is none to the caller.
    if (insideCopy) *insideCopy = inner.Get();
    return result.Get();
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
