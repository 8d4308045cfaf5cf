/*
 * Links the waypoints of a list's children into a ring by wrapping child indices at both ends.
 */
#include "flight/movers/WaypointList.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "flight/movers/Waypoint.hpp"

ENGINE_REGISTER_COMPONENT(WaypointList) {
    type.ENGINE_FIELD(mAutoLink).ENGINE_FIELD(mPathColor);
}

void WaypointList::Awake() {
    LinkChildren();
}

void WaypointList::LinkChildren() {
    engine::GameObject* go = GetGameObject();
    const size_t count = go->ChildCount();
    if (!mAutoLink || count < 4) return;
    const auto at = [go](size_t i) { return go->GetChild(i)->GetComponent<Waypoint>(); };
    for (size_t i = 0; i < count; ++i) {
        Waypoint* w = at(i);
        if (!w) continue;
        w->mNext.Reset(at((i + 1) % count));
        // Adding count first keeps the unsigned subtraction from wrapping: with 5 children, i = 0
        // gives 4, the last child.
        w->SetPrev(at((i + count - 1) % count));
        w->mPathColor = mPathColor;
    }
}
