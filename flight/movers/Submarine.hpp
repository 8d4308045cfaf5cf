#pragma once
// Submarine: dives and surfaces on random timers, on the game clock. Surfaced for a time drawn
// from mSurfaceTime, it dives at mDiveRate to mSubmergeDepth below its surfaced height, stays
// down for a time drawn from mSubmergeTime, then rises back. Each change of state invokes its
// editor-bound event. Scripts and editor buttons can start a dive or a rise, or snap it to either
// end at once.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/core/FloatRange.hpp"

class Submarine : public engine::Component {
public:
    // Where the submarine is in its cycle.
    enum class STATE : int32_t {
        SURFACED = 0,   // at the surfaced height, waiting to dive
        SUBMERGED = 1,  // at depth, waiting to rise
        DIVING = 2,     // going down at mDiveRate
        SURFACING = 3,  // coming up at mDiveRate
        NONE = 4,       // stopped: nothing happens
    };

    bool mStartSubmerged = false;    // snap to depth when it starts
    FloatRange mSurfaceTime;         // range of the time spent surfaced, seconds
    FloatRange mSubmergeTime;        // range of the time spent submerged, seconds
    float mDiveRate = 0;             // vertical speed of a dive or rise, m/s
    float mSubmergeDepth = 0;        // depth below the surfaced height, metres
    engine::Event mOnStartSubmerge;  // a dive begins
    engine::Event mOnSubmerge;       // it reached depth
    engine::Event mOnStartSurface;   // a rise begins
    engine::Event mOnSurface;        // it reached the surface
    engine::Vector3 mInitialPos;     // world position when created (the surfaced height)
    STATE mState = STATE::SURFACED;  // where it is in the cycle
    float mTimer = 0;                // seconds left in SURFACED or SUBMERGED (runs below 0 elsewhere)

    void Dive();
    void DiveButton() { Dive(); }
    void Surface();
    void SurfaceButton() { Surface(); }
    // At depth now: state SUBMERGED, a new submerge time, mOnSubmerge.
    void SnapToSubmerged();
    void SnapToSubmergeButton() { SnapToSubmerged(); }
    // At the surface now: state SURFACED, a new surface time, mOnSurface.
    void SnapToSurface();
    void SnapToSurfaceButton() { SnapToSurface(); }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetHeight(float y);
};
