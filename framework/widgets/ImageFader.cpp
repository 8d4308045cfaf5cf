/*
 * Runs a small state machine over one image: FadeIn and FadeOut set mState and mTimer, Update
 * counts the timer down and writes the alpha, and Show or Hide settles the end state. Between
 * operations Update works from the stored mColor, so a colour set on the image during a fade is
 * replaced at the next frame.
 */
#include "framework/widgets/ImageFader.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/ComponentLog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Image.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(ImageFader) {
    type.ENGINE_FIELD(mFadePeriod)
        .ENGINE_FIELD(mShowOnEnable)
        .ENGINE_FIELD(mImage)
        .Method("FadeIn", &ImageFader::FadeIn)
        .Method("FadeOut", &ImageFader::FadeOut)
        .Method("Show", &ImageFader::Show)
        .Method("Hide", &ImageFader::Hide)
        .Method("SetActive", &ImageFader::SetActive)
        .Method("FadeInButton", &ImageFader::FadeInButton)
        .Method("FadeOutButton", &ImageFader::FadeOutButton)
        .Method("ShowButton", &ImageFader::ShowButton)
        .Method("HideButton", &ImageFader::HideButton);
}

engine::Image* ImageFader::Prepare() {
    if (!mImage) mImage.Reset(GetComponent<engine::Image>());
    engine::Image* image = mImage.Get();
    if (!image) {
        // Checked first so that the message is not built again on every later call.
        if (!mWarnedNoImage.Written())
            mWarnedNoImage.Warning(engine::LogPrefix(this) + "has no image; it does nothing");
        return nullptr;
    }
    mColor = image->color;
    return image;
}

void ImageFader::SetAlpha(float alpha) {
    mColor.a = alpha;
    if (engine::Image* image = mImage.Get()) image->color = mColor;
}

void ImageFader::FadeIn() {
    engine::Image* image = Prepare();
    // Only ON is refused: a call during either fade starts over from alpha 0 with the full period.
    if (!image || mState == STATE::ON) return;
    image->SetEnabled(true);
    mState = STATE::FADING_IN;
    SetAlpha(0);
    mTimer = mFadePeriod;
}

void ImageFader::FadeOut() {
    // Only OFF is refused: a call during either fade starts over from alpha 1.
    if (!Prepare() || mState == STATE::OFF) return;
    mState = STATE::FADING_OUT;
    SetAlpha(1);
    mTimer = mFadePeriod;
}

void ImageFader::Show() {
    engine::Image* image = Prepare();
    if (!image) return;
    image->SetEnabled(true);
    mState = STATE::ON;
    SetAlpha(1);
}

void ImageFader::Hide() {
    engine::Image* image = Prepare();
    if (!image) return;
    image->SetEnabled(false);
    mState = STATE::OFF;
    SetAlpha(0);
}

void ImageFader::SetActive(bool active) {
    if (active) {
        FadeIn();
    } else {
        FadeOut();
    }
}

void ImageFader::Awake() {
    if (!mImage) mImage.Reset(GetComponent<engine::Image>());
}

void ImageFader::OnEnable() {
    if (mShowOnEnable) Show();
}

void ImageFader::Update() {
    if (!mImage || !IsFading()) return;
    const float dt = ZennTime::deltaUiTime;  // UI clock: runs while the world is paused
    mTimer -= dt;
    if (mState == STATE::FADING_OUT) {
        // With a period of 2 and 0.5 seconds left, a fade-out is at 0.25 and a fade-in at 0.75. A
        // period of 0 goes straight to the end value, which avoids dividing by zero.
        SetAlpha(mFadePeriod > 0 ? mTimer / mFadePeriod : 0);
        // The timer has passed zero here, so the alpha just written lies slightly outside 0 to 1;
        // Hide, like Show below, sets the exact end value and leaves the fading state.
        if (mTimer < 0) Hide();
    } else {
        SetAlpha(mFadePeriod > 0 ? 1 - mTimer / mFadePeriod : 1);
        if (mTimer < 0) Show();
    }
}
