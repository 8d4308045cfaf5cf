/*
 * Keeps pools by name in a process-wide map and recycles copies of templates instead of destroying
 * them. A pool's list pairs weak handles with a flag for "handed out": Spawn takes a free entry or
 * instantiates a new one, and Despawn clears the flag and parks the object under the pool's root.
 * The handles own nothing, so an object destroyed elsewhere reads as none until Spawn drops its
 * entry. Making a root needs a current Runtime.
 */
#include "engine/core/ObjectPool.hpp"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"

namespace engine {
namespace {
std::map<std::string, std::unique_ptr<ObjectPool>, std::less<>>& Pools() {
    static std::map<std::string, std::unique_ptr<ObjectPool>, std::less<>> pools;
    return pools;
}
}  // namespace

ObjectPool& ObjectPools::Get(std::string_view name) {
    auto& pools = Pools();
    auto it = pools.find(name);
    if (it == pools.end())
        it = pools.emplace(std::string(name), std::make_unique<ObjectPool>(std::string(name))).first;
    return *it->second;
}

bool ObjectPools::Exists(std::string_view name) {
    return Pools().count(name) > 0;
}
void ObjectPools::Clear() {
    Pools().clear();
}

GameObject* ObjectPool::Root() {
    // A root that was destroyed reads as none here, so the next use builds a new one.
    if (GameObject* r = mRoot.Get()) return r;
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    GameObject* r = GameObject::CreateIn(rt->PersistentScene(), "Pool " + mName);
    mRoot.Reset(r);
    return r;
}

void ObjectPool::Prune() {
    std::erase_if(mItems, [](const Item& i) { return !i.instance; });
}

GameObject* ObjectPool::Spawn(GameObject* templateRoot, const Vector3& position, const Quaternion& rotation,
                              Transform* parent) {
    if (!templateRoot) return nullptr;
    Prune();
    GameObject* go = nullptr;
    for (auto& item : mItems) {
        // One pool can hold copies of several templates, so the source must match too. Prune has
        // just run, which means a free entry found here still has its object.
        if (!item.spawned && item.source.Get() == templateRoot) {
            item.spawned = true;
            go = item.instance.Get();
            break;
        }
    }
    if (!go) {
        GameObject* root = Root();
        if (!root) return nullptr;
        // Placed before it wakes: a new instance's Awake and OnEnable run once, at the spawn pose.
        go = Instantiate(templateRoot, position, rotation, parent ? parent : root->GetTransform());
        if (!go) return nullptr;
        go->SetName(templateRoot->GetName());
        mItems.push_back({Ref<GameObject>(go), Ref<GameObject>(templateRoot), true});
        go->SetActive(true);
        return go;
    }
    // Parent comes before pose, because position and rotation are world values that a later change
    // of parent could disturb. Activation comes last, so the instance is enabled at its spawn
    // pose.
    Transform* t = go->GetTransform();
    t->SetParent(parent ? parent : Root()->GetTransform(), false);
    t->SetPosition(position);
    t->SetRotation(rotation);
    go->SetActive(true);
    return go;
}

bool ObjectPool::Despawn(GameObject* instance) {
    if (!instance) return false;
    for (auto& item : mItems) {
        if (item.instance.Get() == instance) {
            // A repeated Despawn still reports true but leaves the instance untouched.
            if (!item.spawned) return true;
            item.spawned = false;
            instance->SetActive(false);
            if (GameObject* root = Root()) instance->GetTransform()->SetParent(root->GetTransform(), false);
            return true;
        }
    }
    return false;
}

bool ObjectPool::IsSpawned(const GameObject* instance) const {
    for (auto& item : mItems)
        if (item.instance.Get() == instance) return item.spawned;
    return false;
}

void ObjectPool::Preload(GameObject* templateRoot, int count) {
    if (!templateRoot) return;
    GameObject* root = Root();
    if (!root) return;
    // Adds to the free instances already there instead of topping them up: with 3 free, a count of
    // 5 leaves 8. Zero or less adds none.
    for (int i = 0; i < count; ++i) {
        GameObject* go = Instantiate(templateRoot, root->GetTransform());
        if (!go) return;
        go->SetActive(false);
        go->SetName(templateRoot->GetName());
        mItems.push_back({Ref<GameObject>(go), Ref<GameObject>(templateRoot), false});
    }
}

size_t ObjectPool::SpawnedCount() const {
    size_t n = 0;
    // Entries of destroyed objects stay listed until the next Spawn, so the handle is tested as
    // well as the flag.
    for (auto& item : mItems)
        if (item.instance && item.spawned) ++n;
    return n;
}

size_t ObjectPool::FreeCount() const {
    size_t n = 0;
    for (auto& item : mItems)
        if (item.instance && !item.spawned) ++n;
    return n;
}

}  // namespace engine
