#pragma once
// UiImageAnimator: a sprite flip-book on an image, on the UI clock. At most one frame advances per
// engine frame, so a rate above the frame rate plays slower than asked. Without an image, without
// sprites or with a rate of 0 or less it does nothing.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
class Image;
}

class UiImageAnimator : public engine::Component {
public:
    float mFramesPerSecond = 10;           // flip rate, frames per second of UI time; above 0
    bool mRandomizeStartFrame = true;      // each enabling starts at a random frame (else frame 0)
    std::vector<engine::Sprite> mSprites;  // the frames, in order
    engine::Ref<engine::Image> mImage;     // the image shown (on the own object)
    int mCurFrame = 0;                     // index of the frame shown
    float mTimer = 0;                      // seconds (UI clock) until the next frame

    void Awake() override;
    // Restarts the timer and picks the start frame (the sprite shown is not changed yet).
    void OnEnable() override;
    void Update() override;
};
