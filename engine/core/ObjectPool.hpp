#pragma once
// Named object pools. Spawn gives an active instance of a template (reusing a free one) or none;
// Despawn deactivates an instance and puts it back. Instances destroyed behind the pool's back are
// skipped. Pool roots live in the persistent scene.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class GameObject;
class Transform;

class ObjectPool {
public:
    explicit ObjectPool(std::string name) : mName(std::move(name)) {}
    const std::string& GetName() const { return mName; }

    // An active instance of the template at the world pose (under parent when given); null when
    // the template is null.
    GameObject* Spawn(GameObject* templateRoot, const Vector3& position, const Quaternion& rotation,
                      Transform* parent = nullptr);
    GameObject* Spawn(GameObject* templateRoot) {
        return Spawn(templateRoot, Vector3(), Quaternion(), nullptr);
    }
    // Deactivates the instance and returns it to the pool; false when it is not one of ours.
    bool Despawn(GameObject* instance);
    bool IsSpawned(const GameObject* instance) const;
    // Makes `count` free instances ahead of use.
    void Preload(GameObject* templateRoot, int count);
    size_t SpawnedCount() const;
    size_t FreeCount() const;

private:
    struct Item {
        Ref<GameObject> instance;
        Ref<GameObject> source;  // the template it was copied from
        bool spawned = false;
    };
    GameObject* Root();
    void Prune();
    std::string mName;
    Ref<GameObject> mRoot;
    std::vector<Item> mItems;
};

class ObjectPools {
public:
    // The pool of that name, made on first use.
    static ObjectPool& Get(std::string_view name);
    static bool Exists(std::string_view name);
    // Forgets every pool (their objects go with their scene).
    static void Clear();
};

}  // namespace engine
