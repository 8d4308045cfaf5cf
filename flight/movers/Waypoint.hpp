#pragma once
// Waypoint: one marker of a ride path. It owns the curve segment from itself to the next marker,
// a Catmull-Rom segment through the previous, this, the next and the one after the next marker,
// sampled once (when it starts, from the markers' world positions at that moment) into a table
// of points with their chord lengths, so that a distance along the segment turns into a
// position. A waypoint whose four control markers are not all linked has no table; lookups on it
// fail and leave the caller's position alone. Markers are usually children of a WaypointList,
// which links them into a closed loop.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"

class Waypoint : public engine::Component {
public:
    // One sample of the segment.
    struct MIDPOINT {
        engine::Vector3 pos;  // world position of the sample, metres
        float dist = 0;       // chord length from the previous sample, metres (0 for the first)
    };

    int mNumSamplesForApprox = 20;  // samples of the segment; the table holds this many plus one
    float mDistance = 0;            // length of the segment, the sum of the chords, metres
    engine::Ref<Waypoint> mNext;    // the next marker (content, or the list's linking)
    bool mSnapToTerrain = true;     // not read: riders decide for themselves
    engine::Color mPathColor{0.75f, 0.75f, 0.75f, 0.75f};  // editor drawing colour
    engine::Ref<Waypoint> mPrev;                           // the previous marker (set by linking)
    engine::Ref<Waypoint> mP1;                             // control marker: the previous one
    engine::Ref<Waypoint> mP2;                             // control marker: this one
    engine::Ref<Waypoint> mP3;                             // control marker: the next one
    engine::Ref<Waypoint> mP4;                             // control marker: the next's next
    std::vector<MIDPOINT> mPositions;                      // the sample table, start to end

    // Linking: asks the parent's auto-linking list to link first (so the loop exists whatever
    // the creation order), makes itself its next's previous, and empties the sample table.
    void Awake() override;
    // Segment set-up: the parent's list links once more (all markers of the frame exist by
    // now), then the four control markers are picked and, when all four exist, the table sampled.
    void Start() override;

    // The point `dist` metres along the segment, linear within the chord that holds it. False,
    // with pos untouched, when the table is empty or dist is at or past the segment's length.
    bool CalcPositionFromDist(engine::Vector3& pos, float dist) const;
    // The segment's spline point at t (0 = this marker, 1 = the next), from the control markers'
    // current world positions; this marker's position when a control marker is missing.
    engine::Vector3 PointOnPath(float t) const;
    // The Catmull-Rom point at t of the segment from p1 to p2 (p0 and p3 the outer controls).
    static engine::Vector3 PointOnCurve(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                        engine::Vector3 p3, float t);
    void SetPrev(Waypoint* p) { mPrev.Reset(p); }
    // Rebuilds the sample table and mDistance from the control markers' world positions.
    void CalcLocalMidPoints();
    // A table exists: the segment can answer lookups.
    bool HasTable() const { return !mPositions.empty(); }
};
