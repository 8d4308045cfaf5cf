#pragma once
// Rider2: rides its object along a waypoint path. Every physics step (the step's delta, so the
// ride stops while the world is paused) it advances a distance along the current segment at a
// constant speed or along the acceleration curve, walks on to the following segments when the
// step runs past the end of one, optionally puts itself on the terrain surface, and turns
// smoothly to face along the path or toward a look-at object. When the path cannot answer (a
// segment without a table, a marker without a next) the rider keeps its last pose.
#include "engine/core/Component.hpp"
#include "engine/core/ComponentLog.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/Terrain.hpp"
#include "flight/movers/Waypoint.hpp"
#include "framework/core/FLTSPRING.hpp"

class Rider2 : public engine::Component {
public:
    bool mUseAccel = false;                  // speed follows the acceleration curve
    float mInitSpeed = 0;                    // base speed of the curve, m/s
    float mTopSpeed = 5;                     // speed added by the end of the curve, m/s
    float mMaxTime = 2;                      // duration of the curve, seconds
    float mCurSpeed = 0;                     // speed of this step, m/s
    float mCurTime = 0;                      // seconds of ride since it started (curve time)
    float mConstantSpeed = 2;                // speed without acceleration, m/s
    bool mBeginOnStart = true;               // start riding when the component starts
    bool mSnapToTerrain = false;             // put the rider on the active terrain's surface
    bool mFlipForward = false;               // face the direction of travel (else face back)
    bool mLookForward = true;                // face along the path rather than toward mLookAt
    engine::Ref<engine::Transform> mLookAt;  // object faced when not looking forward
    engine::Ref<Waypoint> mStartWpt;         // segment the ride starts on
    engine::Ref<Waypoint> mCurWpt;           // current segment
    float mDistance = 0;                     // distance along the current segment, metres
    FLTSPRING mRotAngle;                     // stepped each physics step; never given a target
    bool mRunning = false;                   // riding
    engine::Vector3 mLookAtTgt;              // smoothed world point the rider looks at

    void Resume() { mRunning = true; }
    void Pause() { mRunning = false; }
    Waypoint* GetCurWaypoint() const { return mCurWpt.Get(); }

    // The acceleration curve: start + dist x 2^(2 x (min(elapsedTime, duration) / duration - 1)),
    // a quarter of dist at time 0 and all of it from `duration` on (m/s when the inputs are).
    // A duration of 0 or less is already at the end of the curve.
    static float Accel(float start, float dist, float elapsedTime, float duration);
    // The angle of (x, y) in radians, -pi..pi (atan2).
    static float CalculateAngle(float y, float x);

    void Start() override;
    void FixedUpdate() override;

private:
    // The point mDistance metres along the path from the current segment, moving on through as
    // many segments as needed (mDistance and mCurWpt follow). False, pos untouched, when the
    // path ends or a segment has no table.
    bool FindPosition(engine::Vector3& pos);
    // The world height of the active terrain's surface under pos; false without a terrain.
    bool TerrainHeight(const engine::Vector3& pos, float& height);

    engine::Ref<engine::Terrain> mTerrain;  // terrain last snapped to (looked up again when gone)
    engine::LogOnce mWarnedBroken;          // the broken-path warning was logged
};
