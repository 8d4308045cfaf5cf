/*
 * Chooses between the warning object, the approach object and neither, using two lock timers to
 * keep them from flickering. UpdateState runs from the setters rather than from a frame update,
 * and the warning takes precedence over the approach.
 */
#include "ui/hud/instruments/HudStallWarning2.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(HudStallWarning2) {
    type.ENGINE_FIELD(mApproaching)
        .ENGINE_FIELD(mWarning)
        .ENGINE_FIELD(mMinWarningTime)
        .ENGINE_FIELD(mApproachThresh)
        .ENGINE_FIELD(mWarnThresh)
        .ENGINE_FIELD(mMinAgl);
}

void HudStallWarning2::Show(engine::GameObject* go, bool flag) {
    if (go && go->ActiveSelf() != flag) go->SetActive(flag);
}

void HudStallWarning2::OnEnable() {
    Show(mApproaching.Get(), false);
    Show(mWarning.Get(), false);
}

void HudStallWarning2::UpdateState() {
    if (mValue > mWarnThresh && mAgl > mMinAgl) {
        mWarningLockTimer = mMinWarningTime;
        // With the approach lock cleared, a warning that ends with the value below both thresholds
        // turns both objects off, without a trailing approach phase.
        mApproachingLockTimer = 0;
        Show(mApproaching.Get(), false);
        Show(mWarning.Get(), true);
    }
    if (mWarningLockTimer > 0) {
        mWarningLockTimer -= ZennTime::deltaUiTime;
        // While the warning is locked, a value that has fallen to 0.8 cannot bring up the approach
        // object yet.
        return;
    }
    if (mValue > mApproachThresh && mAgl > mMinAgl) {
        mApproachingLockTimer = 1;
        Show(mApproaching.Get(), true);
        Show(mWarning.Get(), false);
    }
    if (mApproachingLockTimer > 0) {
        mApproachingLockTimer -= ZennTime::deltaUiTime;
    } else {
        Show(mApproaching.Get(), false);
        Show(mWarning.Get(), false);
    }
}
