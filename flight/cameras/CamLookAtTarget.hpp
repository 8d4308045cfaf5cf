#pragma once
// CamLookAtTarget: placed at a random offset from its target (in the target's frame) whenever it
// is enabled or given a new target, then looks at the target every frame.
#include "framework/camera/CamBase.hpp"

class CamLookAtTarget : public CamBase {
public:
    float mOffsetRadMin = 0;       // metres
    float mOffsetRadMax = 0;       // metres
    float mOffsetElvMin = 0;       // degrees from the up axis
    float mOffsetElvMax = 0;       // degrees from the up axis
    float mOffsetAziMin = 0;       // degrees from +X toward +Z
    float mOffsetAziMax = 0;       // degrees from +X toward +Z
    bool mTargetRelative = false;  // not read

    // New random placement around the target (nothing without one).
    void Trigger();
    // mTarget = target, then Trigger.
    void SetTarget(engine::Transform* target) override;

    void OnEnable() override;
    void LateUpdate() override;
};
