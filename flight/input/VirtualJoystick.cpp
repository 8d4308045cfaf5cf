/*
 * Converts a pointer position into a knob offset and then into axis values. SetZeroPos must come
 * before Drag, which measures from that point, and before Release, which returns to it. All three
 * finish in UpdateAxes, where mValue and the aircraft's stick statics are written.
 */
#include "flight/input/VirtualJoystick.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "flight/input/AircraftControllerScreen.hpp"

ENGINE_REGISTER_COMPONENT(VirtualJoystick) {
    type.ENGINE_FIELD(mRange)
        .ENGINE_FIELD(mRadius)
        .ENGINE_FIELD(mInvertY)
        .ENGINE_FIELD(mInvertX)
        .ENGINE_FIELD(mSendToAircraft)
        .ENGINE_FIELD(mValue)
        .ENGINE_FIELD(mStartPosLocal)
        .ENGINE_FIELD(mStartPosWorld)
        .ENGINE_FIELD(mDragPosWorld)
        .ENGINE_FIELD(mDistSqrWorld)
        .ENGINE_FIELD(mRadiusWorld)
        .ENGINE_FIELD(mRectTransform)
        .Method("Release", &VirtualJoystick::Release);
}

using engine::Vector2;
using engine::Vector3;

void VirtualJoystick::Awake() {
    // A rectangle assigned beforehand is kept.
    if (!mRectTransform) mRectTransform = GetComponent<engine::RectTransform>();
}

void VirtualJoystick::SetZeroPos(Vector2 worldPos) {
    mStartPosWorld = worldPos;
    mDragPosWorld = worldPos;
    mDistSqrWorld = 0;
    // Call this while the knob is at rest, since its current local position becomes the base that
    // Drag and Release use.
    const Vector3 local = GetTransform()->GetLocalPosition();
    mStartPosLocal = {local.x, local.y};
    UpdateAxes({0, 0});
}

void VirtualJoystick::Drag(Vector2 pointerWorld) {
    engine::Transform* t = GetTransform();
    const Vector3 lossy = t->GetLossyScale();
    // A scale near zero is replaced by 1, because the offset is divided by it below.
    const Vector2 scale{std::fabs(lossy.x) > 1e-6f ? lossy.x : 1.0f,
                        std::fabs(lossy.y) > 1e-6f ? lossy.y : 1.0f};
    mRadiusWorld = mRadius * scale.x;
    Vector2 offset = pointerWorld - mStartPosWorld;
    mDistSqrWorld = offset.SqrMagnitude();
    // mDistSqrWorld keeps the unlimited distance: with a world radius of 64, a pointer 120 away
    // stores 14400 while the offset shrinks to 64. A zero offset is never normalized.
    if (mDistSqrWorld > mRadiusWorld * mRadiusWorld) offset = offset.Normalized() * mRadiusWorld;
    mDragPosWorld = mStartPosWorld + offset;
    // Whole pixels first, then canvas units: at scale 0.5, an offset of 33.7 becomes 33 and then
    // 66. The axes use this same value, so they match the knob.
    const Vector2 local{std::trunc(offset.x) / scale.x, std::trunc(offset.y) / scale.y};
    t->SetLocalPosition({mStartPosLocal.x + local.x, mStartPosLocal.y + local.y, t->GetLocalPosition().z});
    UpdateAxes(local);
}

void VirtualJoystick::Release() {
    engine::Transform* t = GetTransform();
    t->SetLocalPosition({mStartPosLocal.x, mStartPosLocal.y, t->GetLocalPosition().z});
    mDragPosWorld = mStartPosWorld;
    mDistSqrWorld = 0;
    UpdateAxes({0, 0});
}

void VirtualJoystick::UpdateAxes(Vector2 offset) {
    // With radius 128 and range 1, an offset of 64 gives 0.5. A radius of 0 gives a centred stick
    // instead of a division by zero.
    Vector2 v = mRadius > 0 ? offset / mRadius * mRange : Vector2{0, 0};
    if (mInvertX) v.x = -v.x;
    // The test is the reverse of the x one: by default pushing up gives a negative y, which lowers
    // the nose.
    if (!mInvertY) v.y = -v.y;
    mValue = v;
    // Release comes through here too, so letting go also zeroes the aircraft's stick. If several
    // sticks send, the last write wins.
    if (mSendToAircraft) {
        AircraftControllerScreen::gStick1X = v.x;
        AircraftControllerScreen::gStick1Y = v.y;
    }
}
