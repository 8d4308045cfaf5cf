#pragma once
// CanvasGroupFader: fades a whole panel in and out through the alpha of its canvas group. The fade
// steps on the engine's frame delta, so it halts while the world is paused (a panel shown over a
// paused world should use Show and Hide). A fade-out ends with the object deactivated.
//
// The canvas group is the linked one, else the one on the fader's own object, looked up when the
// fader is created and again at the start of each operation while it is still missing. A lookup
// that finds the group on the own object also deactivates the object, so an unlinked fader starts
// hidden. A fader that has no canvas group at all does nothing (logged once).
#include "engine/core/Component.hpp"
#include "engine/core/ComponentLog.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class CanvasGroup;
}

class CanvasGroupFader : public engine::Component {
public:
    // Where the fader stands.
    enum class STATE : int32_t {
        OFF = 0,         // hidden: object inactive, alpha 0
        ON = 1,          // shown: object active, alpha 1
        FADING_IN = 2,   // alpha rising from 0 to 1
        FADING_OUT = 3,  // alpha falling from 1 to 0, then hidden
    };

    float mFadePeriod = 0;                          // seconds of a fade (engine frame time); above 0
    bool mDisableWhenFaded = true;                  // kept in the scene data; nothing reads it
    bool mInitiallyDisabled = true;                 // kept in the scene data; nothing reads it
    bool mFadeInOnEnable = false;                   // enabling the object starts a fade-in
    float mTimer = 0;                               // seconds left of the running fade
    engine::Ref<engine::CanvasGroup> mCanvasGroup;  // the faded group (linked, or found on the own object)
    STATE mState = STATE::OFF;                      // where the fader stands

    // Fades in from alpha 0 (activating the object) unless already ON.
    void FadeIn();
    // Fades out from alpha 1 unless already OFF.
    void FadeOut();
    // Active, alpha 1, ON at once.
    void Show();
    // Inactive, alpha 0, OFF at once.
    void Hide();
    // FadeIn when true, FadeOut when false.
    void SetActive(bool active);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // Finds the canvas group while it is missing; false when there is none.
    bool Init();
    void SetAlpha(float alpha);

    engine::LogOnce mWarnedNoGroup;  // the missing group was logged
};
