/*
 * Runs a small state machine over a canvas group's alpha. FadeIn and FadeOut set the state and
 * reload the timer, Update counts it down and moves the alpha, and Show or Hide puts the fader in
 * its exact end state, whether called directly or by Update. Each of these four operations passes
 * through Init first, which finds the group if it is still missing.
 */
#include "framework/widgets/CanvasGroupFader.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/ComponentLog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/CanvasGroup.hpp"

ENGINE_REGISTER_COMPONENT(CanvasGroupFader) {
    type.ENGINE_FIELD(mFadePeriod)
        .ENGINE_FIELD(mDisableWhenFaded)
        .ENGINE_FIELD(mInitiallyDisabled)
        .ENGINE_FIELD(mFadeInOnEnable)
        .ENGINE_FIELD(mCanvasGroup)
        .Method("FadeIn", &CanvasGroupFader::FadeIn)
        .Method("FadeOut", &CanvasGroupFader::FadeOut)
        .Method("Show", &CanvasGroupFader::Show)
        .Method("Hide", &CanvasGroupFader::Hide)
        .Method("SetActive", &CanvasGroupFader::SetActive);
}

bool CanvasGroupFader::Init() {
    // A known group returns here, so a linked fader leaves its object's active state alone.
    if (mCanvasGroup) return true;
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        mCanvasGroup.Reset(group);
        // FadeIn and Show activate the object only after Init, so they undo this when their own
        // call made the lookup.
        GetGameObject()->SetActive(false);
        return true;
    }
    if (!mWarnedNoGroup.Written())
        mWarnedNoGroup.Warning(engine::LogPrefix(this) + "has no canvas group; it does nothing");
    return false;
}

void CanvasGroupFader::SetAlpha(float alpha) {
    if (auto* group = mCanvasGroup.Get()) group->alpha = alpha;
}

void CanvasGroupFader::FadeIn() {
    // Only ON is turned away: a call during either fade starts again from alpha 0 with a full
    // timer.
    if (!Init() || mState == STATE::ON) return;
    GetGameObject()->SetActive(true);
    mState = STATE::FADING_IN;
    SetAlpha(0);
    mTimer = mFadePeriod;
}

void CanvasGroupFader::FadeOut() {
    if (!Init() || mState == STATE::OFF) return;
    mState = STATE::FADING_OUT;
    SetAlpha(1);
    mTimer = mFadePeriod;
}

void CanvasGroupFader::Show() {
    if (!Init()) return;
    GetGameObject()->SetActive(true);
    // Set after the activation, so ON and alpha 1 replace any fade-in that OnEnable may have
    // begun.
    mState = STATE::ON;
    SetAlpha(1);
}

void CanvasGroupFader::Hide() {
    if (!Init()) return;
    GetGameObject()->SetActive(false);
    mState = STATE::OFF;
    SetAlpha(0);
}

void CanvasGroupFader::SetActive(bool active) {
    if (active) {
        FadeIn();
    } else {
        FadeOut();
    }
}

void CanvasGroupFader::Awake() {
    Init();
}

void CanvasGroupFader::OnEnable() {
    if (mFadeInOnEnable) FadeIn();
}

void CanvasGroupFader::Update() {
    if (!mCanvasGroup) return;
    const float dt = engine::Time::DeltaTime();  // engine frame delta: 0 while the world is paused
    if (mState == STATE::FADING_OUT) {
        mTimer -= dt;
        // With a period of 2 seconds and 0.5 left the alpha is 0.25. The last step can go slightly
        // below 0, which Hide corrects; a period of 0 skips the division.
        SetAlpha(mFadePeriod > 0 ? mTimer / mFadePeriod : 0);
        if (mTimer < 0) Hide();
    } else if (mState == STATE::FADING_IN) {
        mTimer -= dt;
        // Mirrors the fade-out: 0.5 of 2 seconds left gives 0.75, and Show settles the overshoot
        // at exactly 1.
        SetAlpha(mFadePeriod > 0 ? 1 - mTimer / mFadePeriod : 1);
        if (mTimer < 0) Show();
    }
}
