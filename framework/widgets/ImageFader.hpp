#pragma once
// ImageFader: fades a single image in and out through the alpha of its colour, on the UI clock (so
// it keeps fading while the world is paused). Show and a fade-in enable the image component, Hide
// disables it; the object itself stays active. Each operation first reads the image's colour, so
// only the alpha is ever changed. The image is the linked one, else the one on the own object; a
// fader without an image does nothing (logged once).
#include "engine/core/Component.hpp"
#include "engine/core/ComponentLog.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"

namespace engine {
class Image;
}

class ImageFader : public engine::Component {
public:
    // Where the fader stands.
    enum class STATE : int32_t {
        OFF = 0,         // hidden: image disabled, alpha 0
        ON = 1,          // shown: image enabled, alpha 1
        FADING_IN = 2,   // alpha rising from 0 to 1
        FADING_OUT = 3,  // alpha falling from 1 to 0, then hidden
    };

    float mFadePeriod = 0;              // seconds of a fade (UI clock); above 0
    bool mShowOnEnable = false;         // Show() whenever the component is enabled
    float mTimer = 0;                   // seconds left of the running fade
    engine::Ref<engine::Image> mImage;  // the faded image (linked, or found on the own object)
    STATE mState = STATE::OFF;          // where the fader stands
    engine::Color mColor;               // the image's colour as last read, with the alpha written

    void FadeIn();
    void FadeOut();
    void Show();
    void Hide();
    void SetActive(bool active);
    // Argument-free forms for buttons.
    void FadeInButton() { FadeIn(); }
    void FadeOutButton() { FadeOut(); }
    void ShowButton() { Show(); }
    void HideButton() { Hide(); }
    // FADING_IN or FADING_OUT.
    bool IsFading() const { return mState == STATE::FADING_IN || mState == STATE::FADING_OUT; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // Finds the image and reads its colour; false without an image.
    engine::Image* Prepare();
    void SetAlpha(float alpha);

    engine::LogOnce mWarnedNoImage;  // the missing image was logged
};
