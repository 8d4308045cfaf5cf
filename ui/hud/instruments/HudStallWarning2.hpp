#pragma once
// HudStallWarning2: the stall instrument. The value is the absolute angle of attack over the
// critical angle (0 on the ground). Above the warning threshold and the minimum height it shows the
// warning object for at least mMinWarningTime seconds; above the approach threshold the approach
// object for at least a second; otherwise neither. Each setter runs the update (UI clock).
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class HudStallWarning2 : public engine::Component {
public:
    engine::Ref<engine::GameObject> mApproaching;  // near the stall
    engine::Ref<engine::GameObject> mWarning;      // at the stall
    float mMinWarningTime = 1;                     // seconds the warning stays at least
    float mApproachThresh = 0.65f;                 // value above which the approach shows
    float mWarnThresh = 0.975f;                    // value above which the warning shows
    float mMinAgl = 250;                           // feet above ground below which nothing shows
    float mWarningLockTimer = 0;
    float mApproachingLockTimer = 0;
    float mValue = 0;
    float mAgl = 0;

    void Value(float v) {
        mValue = v;
        UpdateState();
    }
    void Agl(float agl) {
        mAgl = agl;
        UpdateState();
    }

    void OnEnable() override;

private:
    void UpdateState();
    void Show(engine::GameObject* go, bool flag);
};
