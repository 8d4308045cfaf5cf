#pragma once
// Instantiate: deep copy of an object tree. Every registered field of every component is copied;
// references that point inside the copied tree are remapped to the copies, others are kept. The
// copy's Awake/OnEnable run once the whole tree exists and is remapped, in hierarchy order.
#include "engine/core/GameObject.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class Transform;
class Scene;

// Copies under parent (or at the root of the active scene) keeping the original's local pose.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
// Copies and places the root at a world pose.
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// The copy of the component's object, returning the copy's matching component.
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr);

namespace detail {
// Copies the tree and reports the copy of `inside` (a component of the original tree).
// Copies the tree and reports the copy of `inside` (a component of the original tree). With no
// parent the copy goes to the root of `scene` (the active scene when null).
GameObject* InstantiateTree(const GameObject* original, Transform* parent, const Vector3* position,
                            const Quaternion* rotation, const Component* inside, Component** insideCopy,
                            Scene* scene = nullptr);
}  // namespace detail

template <class T>
T* Instantiate(const T* original, Transform* parent) {
    if (!original) return nullptr;
    Component* copy = nullptr;
    detail::InstantiateTree(original->GetGameObject(), parent, nullptr, nullptr, original, &copy);
    return static_cast<T*>(copy);
}

template <class T>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (!original) return nullptr;
    Component* copy = nullptr;
    detail::InstantiateTree(original->GetGameObject(), parent, &position, &rotation, original, &copy);
    return static_cast<T*>(copy);
}

}  // namespace engine
