#pragma once
// CamValues: per-aircraft camera data on each aircraft's object template. The chase camera copies
// its follow values when it is given the aircraft; the hangar preview camera reads the zoom and
// orbit values.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Transform;
}

class CamValues : public engine::Component {
public:
    engine::Ref<engine::Transform>
        mCockpitPosition;  // eye point in the cockpit; its local position is the cockpit offset
    engine::Vector3 mLookAtOffset{0, 0, 100};  // look-at point of TARN_FOLLOW and VESK1, aircraft frame, m
    float mFollowElevation = 73;               // polar angle of the chase position from the up axis, degrees
    float mFollowAzimuth = 270;    // azimuth of the chase position around up, degrees (270 behind)
    float mFollowRadius = 10;      // chase distance, m; overrides every set's radius but the cockpit's
    float mSmoothTime = 0.1f;      // TARN_FOLLOW position smoothing time, s
    float mSmoothRollTime = 0.2f;  // TARN_FOLLOW roll smoothing time, s
    float mHangarViewRadius = 10;  // hangar preview: twice the zoom offset given to the preview camera, m
    float mMinZoom = -5;           // hangar preview: lowest zoom offset, m
    float mMaxZoom = 5;            // hangar preview: highest zoom offset, m
    engine::Ref<engine::Transform> mOrbitCentroid;  // hangar preview: orbit centre
};
