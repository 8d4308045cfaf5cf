/*
 * Counts a timer down on the UI clock and moves an image to its next sprite, wrapping at the end,
 * each time the timer drops below zero.
 */
#include "framework/widgets/UiImageAnimator.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Random.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/SpriteField.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(UiImageAnimator) {
    type.ENGINE_FIELD(mFramesPerSecond).ENGINE_FIELD(mRandomizeStartFrame).ENGINE_FIELD(mSprites);
}

void UiImageAnimator::Awake() {
    mImage.Reset(GetComponent<engine::Image>());
}

void UiImageAnimator::OnEnable() {
    mTimer = mFramesPerSecond > 0 ? 1 / mFramesPerSecond : 0;
    const int count = static_cast<int>(mSprites.size());
    mCurFrame = mRandomizeStartFrame && count > 0 ? engine::Random::Range(0, count) : 0;
}

void UiImageAnimator::Update() {
    engine::Image* image = mImage.Get();
    if (!image || mSprites.empty() || !(mFramesPerSecond > 0)) return;
    mTimer -= ZennTime::deltaUiTime;  // UI clock: flips on while the world is paused
    if (mTimer < 0) {
        // Adding the period keeps the overshoot: at 10 frames per second, -0.03 becomes 0.07, not
        // 0.1.
        mTimer += 1 / mFramesPerSecond;
        // The index moves before the sprite is set, so from start frame 2 of 4 the first one shown
        // is 3.
        mCurFrame = (mCurFrame + 1) % static_cast<int>(mSprites.size());
        image->sprite = mSprites[static_cast<size_t>(mCurFrame)];
    }
}
