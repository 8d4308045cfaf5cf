/*
 * Turns a change of number into a timed count. RollTo only records the roll and its timers; Update
 * then runs down the pre-delay, announces the roll and interpolates from mStart to mTarget, while
 * ShowValue writes the label.
 */
#include "framework/widgets/TickerText.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/tween/TweenPlayer.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/util/FloatExtension.hpp"

ENGINE_REGISTER_COMPONENT(TickerText) {
    type.ENGINE_FIELD(mPrefix)
        .ENGINE_FIELD(mSuffix)
        .ENGINE_FIELD(mTimeToRollDown)
        .ENGINE_FIELD(mTimeToRollUp)
        .ENGINE_FIELD(mRollUpAnim)
        .ENGINE_FIELD(mCtlText)
        .ENGINE_FIELD(mOnRollUpStart)
        .ENGINE_FIELD(mOnRollDownStart)
        .ENGINE_FIELD(mOnRollStop)
        .ENGINE_FIELD(mDelay)
        .Method("SetValue", &TickerText::SetValue);
}

void TickerText::Awake() {
    if (!mRollUpAnim) mRollUpAnim.Reset(GetComponent<engine::TweenPlayer>());
    if (!mCtlText) mCtlText.Reset(GetComponent<engine::TextLabel>());
}

void TickerText::ShowValue() {
    engine::TextLabel* label = mCtlText.Get();
    if (!label) return;
    label->SetText(mPrefix + FloatExtension::ToStrCommas(static_cast<int>(mCurrent)) + mSuffix);
}

void TickerText::RollTo(int target, int start, float delayOverride) {
    if (start >= 0) mCurrent = start;
    const double t = target;
    // Both must match: during a roll to the same target mCurrent still differs, so the call starts
    // a new roll from the number shown.
    if (t == mTarget && t == mCurrent) return;
    mStart = mCurrent;
    mTarget = t;
    // An override of 0 also falls back to mDelay.
    mPreDelayTimer = delayOverride > 0 ? delayOverride : mDelay;
    mMustTriggerEvent = true;
    mTimeToRoll = t >= mCurrent ? mTimeToRollUp : mTimeToRollDown;
    mRollTimer = mTimeToRoll;
    // Written now so that a given start value is visible during the pre-delay.
    ShowValue();
}

void TickerText::SetValue(int value) {
    mCurrent = mStart = mTarget = value;
    ShowValue();
}

void TickerText::Update() {
    const float dt = ZennTime::deltaUiTime;  // UI clock: rolls go on while the world is paused
    if (mPreDelayTimer > 0) {
        mPreDelayTimer -= dt;
        if (mPreDelayTimer < 0) mPreDelayTimer = 0;
        // The roll begins on the frame after the pre-delay runs out; time left over is dropped.
        return;
    }
    if (mMustTriggerEvent) {
        if (engine::TweenPlayer* anim = mRollUpAnim.Get()) anim->Play();
        // Cleared before the events fire, so a listener that calls RollTo can set it again for the
        // new roll.
        mMustTriggerEvent = false;
        if (mStart <= mTarget) {
            mOnRollUpStart.Invoke();
        } else {
            mOnRollDownStart.Invoke();
        }
    }
    if (!(mRollTimer > 0)) return;
    mRollTimer -= dt;
    if (mRollTimer <= 0) {
        mRollTimer = 0;
        if (engine::TweenPlayer* anim = mRollUpAnim.Get()) anim->Rewind();
        mOnRollStop.Invoke();
    }
    const double t = mTimeToRoll > 0 ? engine::Mathf::Clamp01(1 - mRollTimer / mTimeToRoll) : 1.0;
    // Rolling from 0 to 10 over 0.25 seconds with 0.0625 left gives t = 0.75 and 7.5, cut to 7.
    const double v = std::trunc(mStart + (mTarget - mStart) * t);
    if (v != std::trunc(mCurrent)) {
        mCurrent = v;
        ShowValue();
    }
}
