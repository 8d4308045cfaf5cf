/*
 * Places objects on the terrain by raycast, singly or for a whole subtree. SnapChildrenToBelow
 * recurses through the hierarchy and hands each descendant to SnapToBelow.
 */
#include "framework/devtools/EdtorTools.hpp"

#include "engine/core/Transform.hpp"
#include "engine/physics/Physics.hpp"

namespace Zenn {

bool EdtorTools::SnapToBelow(engine::Transform* t) {
    if (!t) return false;
    // Poses moved by an earlier snap count for this probe.
    engine::Physics::SyncTransforms();
    engine::RaycastHit hit;
    // Starting high above also lifts buried objects: from y = -50 the ray starts at 9950, and
    // terrain at 30 puts the object at 30.
    const engine::Vector3 origin = t->GetPosition() + engine::Vector3(0, PROBE_HEIGHT, 0);
    if (!engine::Physics::Raycast(origin, engine::Vector3(0, -1, 0), hit, engine::Physics::Infinity,
                                  TERRAIN_MASK))
        return false;
    t->SetPosition(hit.point);
    return true;
}

int EdtorTools::SnapChildrenToBelow(engine::Transform* t) {
    if (!t) return 0;
    int moved = 0;
    for (size_t i = 0; i < t->ChildCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        moved += SnapChildrenToBelow(child);
        // Counts add up over all depths: two children with one child each, all over terrain,
        // return 4.
        if (SnapToBelow(child)) ++moved;
    }
    return moved;
}

}  // namespace Zenn
