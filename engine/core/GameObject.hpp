#pragma once
// GameObject: a named node of a scene with a tag, a layer, an active flag, ordered children and an
// ordered list of components whose first is always its Transform.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Prefetch.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class Scene;
class Transform;

class GameObject final : public Object {
public:
    // Creates an active object with a Transform in the runtime's active scene (or under parent,
    // in the parent's scene).
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    // Creates it at the root of the given scene.
    static GameObject* CreateIn(Scene* scene, std::string name = "GameObject");

    ~GameObject() override;

    Transform* GetTransform() const { return mTransform; }
    Scene* GetScene() const { return mScene; }

    const std::string& GetTag() const { return mTag; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return mTag == tag; }
    // Layer 0..31; values outside are refused with a log line.
    int GetLayer() const { return mLayer; }
    void SetLayer(int layer);
    // Counts the layer changes of every object in the process (caches of layers compare it).
    static uint64_t LayerChanges();
    // Moves on whenever one of its components is added, wakes or begins its destruction (caches
    // of an object's components compare it). Never 0, and never the same for two objects.
    uint64_t ComponentStamp() const { return mComponentStamp; }
    // Counts the reparentings and component stamp changes of every object in the process (caches
    // of what lies above an object compare it).
    static uint64_t HierarchyChanges();

    bool ActiveSelf() const { return mActiveSelf; }
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    // Activating runs Awake (first time) and OnEnable of its components and of the children that
    // become active, in hierarchy order; deactivating runs OnDisable and ends their routines.
    void SetActive(bool active);

    GameObject* GetParent() const { return mParent; }
    size_t ChildCount() const { return mChildren.size(); }
    GameObject* GetChild(size_t index) const {
        return index < mChildren.size() ? mChildren[index].get() : nullptr;
    }
    // Asks for the memory of the parent and children fields ahead of a pose write (see
    // PrefetchLines: a loop over many objects calls it a few objects ahead).
    void PrefetchHierarchy() const { PrefetchLines(&mParent, &mChildren + 1); }
    // Direct child by name, or a path "A/B/C" of names below this object; null when missing.
    GameObject* FindChild(std::string_view path) const;
    // Moves the object under a new parent (null = scene root of the parent's scene or its own).
    // The caller (Transform::SetParent) takes care of the pose.
    void Reparent(GameObject* newParent, int siblingIndex = -1);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Moves a root object into another scene.
    void MoveToScene(Scene* scene);
    bool IsChildOf(const GameObject* ancestor) const;
    // "Root/Child/ThisObject".
    std::string GetPath() const;

    // Adds a component of type T; Awake and OnEnable run at once when the object is active.
    template <class T>
    T* AddComponent();
    // Adds a component made elsewhere (the type registry's factory). Returns null when a hook
    // of the new component destroyed it (or its object) inside the call.
    Component* AddComponentInstance(std::unique_ptr<Component> component);
    // Removes the component at step 10 of the frame, as Destroy does; until then it still
    // answers. False (nothing queued) for null, another object's component, the Transform
    // (logged), or one already on its way out.
    bool RemoveComponent(Component* component);
    // Removes the first component of type T not already on its way out; false when none.
    template <class T>
    bool RemoveComponent();

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }
    size_t ComponentCount() const { return mComponents.size(); }

    // Scene queries over every loaded scene in load order, then depth-first hierarchy order.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Visits this object and every descendant, depth first, parent before children.
    template <class F>
    void VisitHierarchy(F&& fn, bool includeInactive = true);

private:
    friend class Runtime;
    friend class Scene;
    friend class Transform;
    friend class TagRegistry;
    GameObject(std::string name, Scene* scene);

    // Recomputes active-in-hierarchy for this subtree and runs the lifecycle hooks it implies.
    void RefreshActive();
    // For a destroy: the subtree goes inactive and every component still enabled in it gets its
    // OnDisable, even when an outer pass already cleared this object's flag but has not reached
    // the rest yet (a hook of that pass destroyed the object).
    void SettleInactive();
    void ActivateComponents();
    void DeactivateComponents();
    void SetSceneRecursive(Scene* scene);
    // Handles to the components and children as they are now, for passes that run hooks.
    std::vector<Ref<Component>> ComponentSnapshot() const;
    std::vector<Ref<GameObject>> ChildSnapshot() const;
    std::vector<std::unique_ptr<GameObject>>& SiblingList();
    // A fresh component stamp.
    void TouchComponents();

    std::string mTag = "Untagged";
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = false;
    GameObject* mParent = nullptr;
    Scene* mScene = nullptr;
    Transform* mTransform = nullptr;
    std::vector<std::unique_ptr<GameObject>> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;
    int mListedTag = -1;           // tag id it is listed under in the TagRegistry; -1 when not listed
    size_t mListedIndex = 0;       // its place in that list
    uint64_t mComponentStamp = 0;  // see ComponentStamp
};

// ---- templates ----

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>();
    Component::Describe<T>(c.get());
    return static_cast<T*>(AddComponentInstance(std::move(c)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : mComponents) {
        if (c->IsDestroying()) continue;
        if (auto* t = detail::ComponentAs<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : mComponents) {
        if (c->IsDestroying()) continue;
        if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
bool GameObject::RemoveComponent() {
    for (auto& c : mComponents) {
        if (c->IsDestroying() || c->mRemoveQueued) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return RemoveComponent(t);
    }
    return false;
}

template <class F>
void GameObject::VisitHierarchy(F&& fn, bool includeInactive) {
    if (!includeInactive && !mActiveInHierarchy) return;
    fn(this);
    for (size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->VisitHierarchy(fn, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !mActiveInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : mChildren)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<GameObject*>(this)->VisitHierarchy(
        [&](GameObject* go) {
            for (auto& c : go->mComponents) {
                if (c->IsDestroying()) continue;
                if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
            }
        },
        includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->mParent) {
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return mGameObject ? mGameObject->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return mGameObject ? mGameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return mGameObject ? mGameObject->GetComponentInParent<T>() : nullptr;
}

}  // namespace engine
