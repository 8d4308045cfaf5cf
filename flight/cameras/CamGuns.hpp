#pragma once
// CamGuns: the fixed gun view. While the game clock runs the view shakes by a random angle within
// ±mGunsShakeMag per axis about its stored local pose; with a look-at target it aims at the target
// instead of shaking.
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/camera/CamBase.hpp"

class CamGuns : public CamBase {
public:
    engine::Vector3 mGunsShakeMag;                                       // shake amplitude per axis, degrees
    float mGunsShakeFreq = 0;                                            // not read
    float mGunsShakeTime = 0;                                            // not read
    engine::Ref<engine::Transform> mLookAtTarget;                        // aimed at when set
    engine::Quaternion mLocalRotation = engine::Quaternion::identity();  // local rotation when created
    engine::Vector3 mLocalPosition;                                      // local position when created
    engine::Vector3 mGunsShakeTarget;                                    // not read
    float mGunsShakeTimer = 0;                                           // not read
    engine::Vector3 mGunsShakeCurrent;  // shake of this frame, degrees per axis
    engine::Vector3 mGunsShakeVel;      // not read

    // Places the view: stored pose x shake, then the look-at target when set.
    void TarnFollow();

    void Awake() override;
    void LateUpdate() override;
};
