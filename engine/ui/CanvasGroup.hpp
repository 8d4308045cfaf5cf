#pragma once
// CanvasGroup: fades and gates a whole UI subtree. Alpha multiplies down the tree (a group's
// alpha times every group above it); interactable and blocksRaycasts are inherited (any group
// above that says false wins). A group with ignoreParentGroups stops the walk: groups above it
// count for nothing below it. Disabled groups count for nothing.
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;               // opacity of the subtree, 0..1, multiplied with groups above
    bool interactable = true;         // false makes every control below non-interactable
    bool blocksRaycasts = true;       // false lets pointers pass through every graphic below
    bool ignoreParentGroups = false;  // the groups above this one do not apply below it

    // What the enabled groups on the object and above it add up to, for anything on `go`.
    struct Effect {
        float alpha = 1.0f;          // product of the alphas
        bool interactable = true;    // no group says non-interactable
        bool blocksRaycasts = true;  // no group lets raycasts through
    };
    static Effect EffectOn(const GameObject* go);

    // EffectOn for one object, asked again and again (a control's every frame): the groups on the
    // object and above it are looked up again only after the hierarchy or any object's components
    // changed (GameObject::HierarchyChanges); their fields and switches are read at every call.
    class EffectCache {
    public:
        Effect On(const GameObject* go);

    private:
        struct Entry {
            const CanvasGroup* group = nullptr;
            bool lastOnItsObject = false;  // an ignoreParentGroups stop is decided after it
        };
        const GameObject* mFor = nullptr;  // the object the groups were gathered for
        uint64_t mChanges = 0;             // GameObject::HierarchyChanges() then
        std::vector<Entry> mGroups;        // from the object up, each object's in component order
    };
};

}  // namespace engine
