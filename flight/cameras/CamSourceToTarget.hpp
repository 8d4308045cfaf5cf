#pragma once
// CamSourceToTarget: stands at an offset in its source's frame and looks at an offset in its
// target's frame; either missing, its offset is taken as a world point.
#include "engine/math/Vector3.hpp"
#include "framework/camera/CamBase.hpp"

class CamSourceToTarget : public CamBase {
public:
    engine::Ref<engine::Transform> mSource;  // what the camera rides with
    engine::Vector3 mSourceOffset;           // camera point in the source's frame (world point without one)
    engine::Vector3 mTargetOffset;           // look point in the target's frame (world point without one)
    bool mForceYUp = false;                  // not read

    void SetSource(engine::Transform* source) { mSource = source; }

    void LateUpdate() override;
};
