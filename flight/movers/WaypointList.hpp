#pragma once
// WaypointList: the parent of a path's markers. With mAutoLink and at least 4 children it links
// their waypoints into a closed loop in child order (next and previous both ways, the last back
// to the first) and gives them its path colour; with 3 or fewer children it links nothing, since
// a segment needs four control markers. Linking runs when the list is created and again each
// time one of its markers is created, so the loop is complete whichever came first.
#include "engine/core/Component.hpp"
#include "engine/math/Color.hpp"

class WaypointList : public engine::Component {
public:
    bool mAutoLink = false;                                // link the children into a loop
    engine::Color mPathColor{0.75f, 0.75f, 0.75f, 0.75f};  // colour given to the linked markers

    void Awake() override;
    // Links the children's waypoints as described above; does nothing without mAutoLink or with
    // fewer than 4 children. Children without a waypoint are skipped as sources and read as none
    // when a neighbour links to them.
    void LinkChildren();
};
