#include "framework/widgets/UiVuMeter.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/ui/Image.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(UiVuMeter) {
    type.ENGINE_FIELD(mTarget)
        .ENGINE_FIELD(mTransTime)
        .ENGINE_FIELD(mBarCur)
        .ENGINE_FIELD(mBarPrev)
        .ENGINE_FIELD(mFadeTime)
        .Method("SetTarget", &UiVuMeter::SetTarget);
}

void UiVuMeter::Awake() {
    if (engine::Image* ghost = mBarPrev.Get()) mColorPrev = ghost->color;
}

void UiVuMeter::SetTarget(float value) {
    // The ghost shows the level this call replaces, so the player sees what was lost or gained.
    mPrev = mTarget;
    if (engine::Image* ghost = mBarPrev.Get()) ghost->SetFillAmount(mPrev);
    mTarget = value;
    mFadeTimer = mFadeTime;
}

void UiVuMeter::Update() {
    // Engine frame delta: the bar halts while the world is paused. SmoothDamp floors the smoothing
    // time at 1e-4 s, never passes the target and leaves the value alone at a delta of 0.
    mCur = engine::Mathf::SmoothDamp(mCur, mTarget, mVel, mTransTime, engine::Mathf::Infinity,
                                     engine::Time::DeltaTime());
    if (engine::Image* bar = mBarCur.Get()) bar->SetFillAmount(mCur);
    if (mFadeTimer > 0) {
        mFadeTimer -= ZennTime::deltaUiTime;  // UI clock: the ghost fades while the world is paused
        engine::Color c = mColorPrev;
        c.a = mFadeTime > 0 ? engine::Mathf::Clamp01(mFadeTimer / mFadeTime) : 0;
        if (engine::Image* ghost = mBarPrev.Get()) ghost->color = c;
    }
}
