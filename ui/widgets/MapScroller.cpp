/*
 * Moves one shared position in straight legs and copies it to the image of whichever instance is
 * updating. Start seeds that position once, Retarget picks the direction of each leg, and Update
 * counts the timer down and advances.
 */
#include "ui/widgets/MapScroller.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Random.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(MapScroller) {
    type.ENGINE_FIELD(mImage)
        .ENGINE_FIELD(mXMin)
        .ENGINE_FIELD(mXMax)
        .ENGINE_FIELD(mYMin)
        .ENGINE_FIELD(mYMax)
        .ENGINE_FIELD(mAnimate)
        .ENGINE_FIELD(mSpeed)
        .ENGINE_FIELD(mRetargetTime);
}

engine::Vector2 MapScroller::gCur;
bool MapScroller::gInitialized = false;
float MapScroller::gTimer = 0;
engine::Vector2 MapScroller::gTarget;
engine::Vector2 MapScroller::gVelocity;
engine::Vector2 MapScroller::gRotTarget;

namespace {

// A random whole number in [lo, hi); lo when the range is empty.
int RandomIn(int32_t lo, int32_t hi) {
    return hi > lo ? engine::Random::Range(lo, hi) : lo;
}

engine::RectTransform* RectOf(engine::Image* image) {
    return image ? image->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void MapScroller::ResetShared() {
    gCur = gTarget = gVelocity = gRotTarget = engine::Vector2();
    gInitialized = false;
    gTimer = 0;
}

void MapScroller::Retarget() {
    gTimer = mRetargetTime;
    gTarget = engine::Vector2(static_cast<float>(RandomIn(mXMin, mXMax)),
                              static_cast<float>(RandomIn(mYMin, mYMax)));
    // The velocity stays fixed until the next retarget, so a leg can stop short of its target or
    // run past it: from (0, 0) to (30, 40) at speed 10 it is (6, 8), arriving after 5 seconds and
    // then going on.
    gVelocity = (gTarget - gCur).Normalized() * mSpeed;
}

void MapScroller::Start() {
    if (gInitialized) return;
    // Must come before Retarget, which aims from gCur.
    if (engine::RectTransform* rect = RectOf(mImage.Get())) gCur = rect->anchoredPosition;
    gInitialized = true;
    Retarget();
}

void MapScroller::Update() {
    if (!mAnimate) return;
    const float dt = ZennTime::deltaUiTime;
    gTimer -= dt;
    if (gTimer <= 0) Retarget();
    gCur = gCur + gVelocity * dt;
    if (engine::RectTransform* rect = RectOf(mImage.Get())) rect->anchoredPosition = gCur;
}
