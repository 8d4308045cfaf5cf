#pragma once
// TargetIndicator: an older bobbing 3D marker. It bobs mBounceMagnitude metres about its initial
// local height and fades with its distance to the main camera: fully shown between mMinRange and
// mMaxRange, fading over mFadeRange metres on either side.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/Renderer.hpp"

class TargetIndicator : public engine::Component {
public:
    enum class State : int32_t {
        FAR = 0,       // beyond mMaxRange + mFadeRange
        FADEFAR = 1,   // fading out past mMaxRange
        VISIBLE = 2,   // fully shown
        FADENEAR = 3,  // fading out below mMinRange
        NEAR = 4,      // nearer than mMinRange - mFadeRange
    };

    float mBounceMagnitude = 0;               // bob amplitude, metres
    float mBounceRate = 4;                    // bob rate, radians per second of engine time
    float mMaxRange = 2500;                   // farthest fully shown distance, metres
    float mMinRange = 150;                    // nearest fully shown distance, metres
    float mFadeRange = 100;                   // fade width, metres
    engine::Vector3 mInitialPos;              // local position when created
    engine::Ref<engine::Renderer> mRenderer;  // first renderer below it
    engine::Color mColor;                     // its material's "_Color" when created
    State mState = State::FAR;                // distance band of the last frame

    void Awake() override;
    void Update() override;
};
