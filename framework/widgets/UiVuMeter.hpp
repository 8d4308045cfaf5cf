#pragma once
// UiVuMeter: a bar meter (the aircraft stats, the HUD health bar). The moving bar glides to each
// new level by critically damped smoothing on the engine's frame delta (it halts while the world
// is paused); a ghost bar shows the level that the new one replaced and fades out on the UI clock.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"

namespace engine {
class Image;
}

class UiVuMeter : public engine::Component {
public:
    float mTarget = 0;                    // level the bar moves to, 0..1 fill
    float mTransTime = 0;                 // smoothing time of the bar, seconds (floored at 0.0001)
    engine::Ref<engine::Image> mBarCur;   // the moving bar
    engine::Ref<engine::Image> mBarPrev;  // the ghost bar
    float mFadeTime = 0;                  // seconds (UI clock) of the ghost's fade
    float mCur = 0;                       // fill shown by the moving bar
    float mVel = 0;                       // smoothing velocity, fill per second
    float mPrev = 0;                      // level the ghost bar shows: the one last replaced
    engine::Color mColorPrev;             // ghost bar's colour read when created; alpha rewritten by the fade
    float mFadeTimer = 0;                 // seconds left of the ghost's fade

    // The new level: the ghost bar takes the level it replaces and starts fading.
    void SetTarget(float value);
    float GetTarget() const { return mTarget; }

    void Awake() override;
    void Update() override;
};
