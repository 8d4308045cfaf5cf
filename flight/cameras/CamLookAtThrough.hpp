#pragma once
// CamLookAtThrough: looks at its target through a pivot: the camera stands mDistance beyond the
// pivot point on the line from the target through it, and after a delay (game clock) its field
// of view springs from mFovInitial to mFovZoom. Without a pivot it does nothing; without a target
// it keeps the last target point.
#include <string>

#include "engine/math/Vector3.hpp"
#include "framework/camera/CamBase.hpp"
#include "framework/core/FLTSPRING.hpp"

class CamLookAtThrough : public CamBase {
public:
    engine::Ref<engine::Transform> mPivot;  // the point looked through
    std::string mPivotTag;                  // tag the pivot is found by in Activate
    engine::Vector3 mPivotOffset;           // offset in the pivot's frame
    float mDistance = 0;                    // metres beyond the pivot point
    bool mWorldOffsetY = false;             // the pivot point's height = pivot height + offset y
    float mZoomDelay = 0;                   // seconds before the zoom starts
    float mFovInitial = 60;                 // degrees at activation
    float mFovZoom = 60;                    // degrees zoomed to
    float mZoomRate = 1;                    // spring smoothing time, seconds
    engine::Vector3 mTargetPos;             // last target point
    float mZoomDelayTimer = 0;              // seconds left before the zoom
    FLTSPRING mFov;                         // field-of-view spring, degrees

    void SetPivot(engine::Transform* pivot) { mPivot = pivot; }
    // Finds the pivot by tag, resets the field of view and spring, starts the zoom delay.
    void Activate();
    // mPivot = the first active object tagged mPivotTag, when the tag is set and one exists.
    void FindPivotFromTag();

    void LateUpdate() override;
};
