#pragma once
// Component: a piece of behaviour on a game object. The runtime calls its lifecycle hooks in the
// order docs/engine.md gives; a subclass overrides the hooks it needs, and only components that
// override Update, FixedUpdate or LateUpdate are visited in those phases.
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class GameObject;
class Transform;
class TypeInfo;
class Collider;
struct Collision;

class Component : public Object {
public:
    // Which per-frame phases a component type takes part in.
    enum Callbacks : uint32_t {
        CB_UPDATE = 1,           // overrides Update
        CB_FIXED_UPDATE = 2,     // overrides FixedUpdate
        CB_LATE_UPDATE = 4,      // overrides LateUpdate
        CB_CONTACTS = 8,         // overrides one of the contact or trigger hooks
        CB_TRIGGER_STAY = 16,    // overrides OnTriggerStay
        CB_COLLISION_STAY = 32,  // overrides OnCollisionStay
    };

    Component();
    ~Component() override;

    GameObject* GetGameObject() const { return mGameObject; }
    Transform* GetTransform() const;
    const std::string& GetTag() const;
    bool CompareTag(std::string_view tag) const;

    // The component's own switch; a Transform is always enabled.
    bool GetEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return mStarted; }
    bool HasAwoken() const { return mAwoken; }

    // Components on the same object and around it (forwarded to the game object).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Routines owned by this component; they end when its object is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // The registered type of this component, or null for an unregistered one.
    const TypeInfo* GetTypeInfo() const { return mTypeInfo; }
    // A small dense number for the registered type (0, 1, 2, ... in registration order), or -1
    // for an unregistered one.
    int GetTypeIndex() const { return mTypeIndex; }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contact hooks, raised by the physics step.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}

protected:
    // Raised on each component of the object when its transform's pose version moves after
    // WatchPose() asked for it (once per ask).
    virtual void OnWatchedPoseMoved() {}

public:
    // Internal: the runtime's bookkeeping.
    uint32_t CallbackMask() const { return mCallbacks; }
    int ExecutionOrder() const { return mExecutionOrder; }
    uint64_t CreationSeq() const { return mSeq; }

    // Fills in what the type's own template knows: callbacks and execution order.
    template <class T>
    static void Describe(Component* c);

protected:
    bool mEnabled = true;

private:
    friend class GameObject;
    friend class Runtime;
    friend class TypeRegistry;
    friend class Transform;
    GameObject* mGameObject = nullptr;
    const TypeInfo* mTypeInfo = nullptr;
    int mTypeIndex = -1;
    uint32_t mCallbacks = 0;
    int mExecutionOrder = 0;
    uint64_t mSeq = 0;
    bool mAwoken = false;
    bool mStarted = false;
    bool mOnEnableCalled = false;  // OnEnable ran and no OnDisable since
    bool mStartQueued = false;
    bool mDestroyCalled = false;  // OnDestroy ran or is running (it runs once)
    bool mRemoveQueued = false;   // RemoveComponent queued it for step 10
};

namespace detail {
// The registered type for a C++ type, or null (defined with the type registry).
const TypeInfo* TypeInfoOf(std::type_index type);
// The dense number of a registered type; -1 for null.
int TypeIndexOf(const TypeInfo* info);

// The component as a T, or null: what dynamic_cast<T*> gives, asked once per registered type and
// kept, so lookups over an object's components cost a table read each. Unregistered types are
// cast every time.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        const int index = c->GetTypeIndex();
        if (index < 0) return dynamic_cast<T*>(c);
        static std::vector<int8_t> known;  // by type index: 0 not asked yet, 1 is a T, -1 is not
        if (static_cast<size_t>(index) >= known.size()) known.resize(static_cast<size_t>(index) + 1, 0);
        int8_t& k = known[static_cast<size_t>(index)];
        if (k == 0) k = dynamic_cast<T*>(c) ? 1 : -1;
        if (k < 0) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(c);
        } else {
            return dynamic_cast<T*>(c);  // an interface beside Component: the cast finds it
        }
    }
}
}  // namespace detail

// Per-class execution order: a class declares `static constexpr int ExecutionOrder = n;` (lower
// runs first; default 0).
template <class T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::ExecutionOrder; }) {
        return T::ExecutionOrder;
    } else {
        return 0;
    }
}

template <class T>
void Component::Describe(Component* c) {
    uint32_t mask = 0;
    if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= CB_UPDATE;
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= CB_FIXED_UPDATE;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= CB_LATE_UPDATE;
    using CollisionHook = void (Component::*)(const Collision&);
    using TriggerHook = void (Component::*)(Collider*);
    if (!std::is_same_v<decltype(&T::OnCollisionEnter), CollisionHook> ||
        !std::is_same_v<decltype(&T::OnCollisionStay), CollisionHook> ||
        !std::is_same_v<decltype(&T::OnCollisionExit), CollisionHook> ||
        !std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> ||
        !std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook> ||
        !std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>)
        mask |= CB_CONTACTS;
    if (!std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook>) mask |= CB_TRIGGER_STAY;
    if (!std::is_same_v<decltype(&T::OnCollisionStay), CollisionHook>) mask |= CB_COLLISION_STAY;
    c->mCallbacks = mask;
    c->mExecutionOrder = ExecutionOrderOf<T>();
    c->mTypeInfo = detail::TypeInfoOf(typeid(T));
    c->mTypeIndex = detail::TypeIndexOf(c->mTypeInfo);
}

}  // namespace engine
