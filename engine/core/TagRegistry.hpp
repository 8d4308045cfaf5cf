#pragma once
// TagRegistry: the objects that are active in the hierarchy, listed by tag, so tag queries and the
// main-camera lookup cost the number of objects with that tag instead of a walk over every object.
// The lifecycle keeps it current: GameObject calls Update when its active-in-hierarchy state or
// its tag changes, and Forget when it is freed. "Untagged" objects are not listed. The lists are in
// registration order; HierarchyOrder sorts a result into scene query order (live scenes in load
// order, then depth first, parent before children).
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Scene;

class TagRegistry {
public:
    // A small stable number for a tag name; "Untagged" is -1.
    static int Intern(std::string_view tag);
    // Lists or unlists the object under its current tag as its state now says.
    static void Update(GameObject* go);
    // Unlists the object (it is being freed).
    static void Forget(GameObject* go);
    // The listed objects of an interned tag, in registration order. An object whose parent has
    // just been switched off may still be listed while the change runs down its subtree: callers
    // check IsActiveChain.
    static const std::vector<GameObject*>& Listed(int tagId);

    // True when the object and every parent are active in the hierarchy, and its scene is a live
    // scene of the current runtime.
    static bool IsQueryable(const GameObject* go);
    // Sorts objects of the current runtime's live scenes into scene query order.
    static void HierarchyOrder(std::vector<GameObject*>& objects);
    // The sort key behind HierarchyOrder: the scene's index in `scenes` (the runtime's scenes in
    // load order), then the sibling index of each object from the root down to this one.
    static std::vector<int> OrderKey(const GameObject* go, const std::vector<Scene*>& scenes);

    // A number that grows with every change a lookup over tagged objects may depend on: listing
    // and activation, components added, enabled, disabled or destroyed, hierarchy and scene moves,
    // scenes activated or unloaded, runtimes made and ended. An answer found at one value holds
    // while the value stays.
    static uint64_t Version() { return sVersion; }
    static void Touch() { ++sVersion; }

private:
    static inline uint64_t sVersion = 1;
};

}  // namespace engine
