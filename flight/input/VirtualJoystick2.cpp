/*
 * Turns touch events on the HUD into two axis values. A press fixes the zero point through
 * SetZeroPos, OnDrag measures the pointer from that point and limits it to the radius, and the
 * knob's resulting canvas offset goes to UpdateAxes, which fills mValue and, if enabled, the
 * aircraft's shared stick values. Releasing and disabling also end in UpdateAxes with a zero
 * offset, so the aircraft is not left with the last deflection.
 */
#include "flight/input/VirtualJoystick2.hpp"

#include <cmath>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "flight/input/AircraftControllerScreen.hpp"
#include "flight/input/InputSettings.hpp"

// InvertY and Radius each name both a getter and a setter, so the casts select the setter; a plain
// member pointer would be ambiguous.
ENGINE_REGISTER_COMPONENT(VirtualJoystick2) {
    type.ENGINE_FIELD(mRadius)
        .ENGINE_FIELD(mSquareX)
        .ENGINE_FIELD(mSquareY)
        .ENGINE_FIELD(mInvertY)
        .ENGINE_FIELD(mInvertX)
        .ENGINE_FIELD(mStartDisabled)
        .ENGINE_FIELD(mStickHead)
        .ENGINE_FIELD(mStickArea)
        .ENGINE_FIELD(mSendToAircraft)
        .ENGINE_FIELD(mValue)
        .ENGINE_FIELD(mStartPosLocal)
        .ENGINE_FIELD(mStartPosWorld)
        .ENGINE_FIELD(mDragPosWorld)
        .ENGINE_FIELD(mDistSqrWorld)
        .ENGINE_FIELD(mRadiusWorld)
        .ENGINE_FIELD(mStickHeadTransform)
        .Method("Clear", &VirtualJoystick2::Clear)
        .Method("InvertY", static_cast<void (VirtualJoystick2::*)(bool)>(&VirtualJoystick2::InvertY))
        .Method("Radius", static_cast<void (VirtualJoystick2::*)(float)>(&VirtualJoystick2::Radius));
}

using engine::Vector2;
using engine::Vector3;

void VirtualJoystick2::Awake() {
    if (!mStickHeadTransform && mStickHead) mStickHeadTransform = mStickHead->GetTransform();
}

// Looks the transform up on first need and keeps it, so a stick head assigned after Awake still
// works. The result is null without a head, hence the tests in the callers.
engine::Transform* VirtualJoystick2::Knob() {
    if (!mStickHeadTransform && mStickHead) mStickHeadTransform = mStickHead->GetTransform();
    return mStickHeadTransform.Get();
}

Vector2 VirtualJoystick2::KnobScale() {
    Vector2 s{1, 1};
    if (engine::Transform* knob = Knob()) {
        const Vector3 lossy = knob->GetLossyScale();
        // A scale close to zero leaves the default of 1, because OnDrag divides by these values.
        if (std::fabs(lossy.x) > 1e-6f) s.x = lossy.x;
        if (std::fabs(lossy.y) > 1e-6f) s.y = lossy.y;
    }
    return s;
}

void VirtualJoystick2::ShowBase(bool show) {
    if (engine::GameObject* base = mStickArea.Get()) base->SetActive(show);
}

void VirtualJoystick2::Radius(float radius) {
    // Written as a negation so that NaN, which fails every ordered comparison, is refused along
    // with values below 1.
    if (!(radius >= 1)) {
        engine::Log::Warning("VirtualJoystick2 on '" + GetGameObject()->GetName() + "': stick radius " +
                             std::to_string(radius) + " refused; keeping " + std::to_string(mRadius));
        return;
    }
    mRadius = radius;
    if (engine::GameObject* base = mStickArea.Get()) {
        if (auto* rt = base->GetComponent<engine::RectTransform>()) {
            rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 2 * radius);
            rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, 2 * radius);
        }
    }
}

void VirtualJoystick2::ApplySettings(const InputSettings& settings) {
    Radius(settings.stickRadius);
    InvertY(settings.invertPitch);
}

void VirtualJoystick2::Clear() {
    ShowBase(true);
    ShowBase(false);
}

void VirtualJoystick2::SetZeroPos(Vector2 worldPos) {
    mStartPosWorld = worldPos;
    mDragPosWorld = worldPos;
    mDistSqrWorld = 0;
    if (engine::Transform* knob = Knob()) knob->SetLocalPosition({0, 0, knob->GetLocalPosition().z});
    UpdateAxes({0, 0});
}

void VirtualJoystick2::OnPointerDown(engine::PointerEventData& data) {
    if (engine::GameObject* base = mStickArea.Get()) {
        engine::Transform* t = base->GetTransform();
        t->SetPosition({data.position.x, data.position.y, t->GetPosition().z});
    }
    SetZeroPos(data.position);
    ShowBase(true);
}

void VirtualJoystick2::OnDrag(engine::PointerEventData& data) {
    // With mRadius 128 and a knob scale of 2 the limit is 256 pixels: a pointer 300 pixels to the
    // right is pulled back to 256, which gives a local offset of 128 and a full deflection of 1.
    // mDistSqrWorld keeps the distance from before the limit.
    const Vector2 scale = KnobScale();
    mRadiusWorld = mRadius * scale.x;
    Vector2 offset = data.position - mStartPosWorld;
    mDistSqrWorld = offset.SqrMagnitude();
    if (mDistSqrWorld > mRadiusWorld * mRadiusWorld) offset = offset.Normalized() * mRadiusWorld;
    mDragPosWorld = mStartPosWorld + offset;
    // Whole units, so the knob sits on the pixel grid; the axes follow the knob.
    const Vector2 local{std::trunc(offset.x) / scale.x, std::trunc(offset.y) / scale.y};
    if (engine::Transform* knob = Knob())
        knob->SetLocalPosition({local.x, local.y, knob->GetLocalPosition().z});
    UpdateAxes(local);
}

void VirtualJoystick2::OnPointerUp(engine::PointerEventData&) {
    ShowBase(false);
    SetZeroPos({0, 0});
}

void VirtualJoystick2::OnEnable() {
    if (engine::Transform* knob = Knob()) {
        // Gives OnDrag a zero point to measure from before a press has set one.
        const Vector3 p = knob->GetPosition();
        mStartPosWorld = {p.x, p.y};
    }
    if (mStartDisabled) ShowBase(false);
}

void VirtualJoystick2::OnDisable() {
    UpdateAxes({0, 0});
}

void VirtualJoystick2::UpdateAxes(Vector2 offset) {
    // A radius of 0 (editor data) reads as a centred stick instead of dividing by zero.
    Vector2 v = mRadius > 0 ? offset / mRadius : Vector2{0, 0};
    // Squaring softens the response near the centre and leaves full deflection at 1. With the
    // default flags and a radius of 128, an offset of 64 upwards becomes 0.5, then 0.25, then
    // -0.25 after the y negation.
    if (mSquareX) v.x = SquareSigned(v.x);
    if (mSquareY) v.y = SquareSigned(v.y);
    if (mInvertX) v.x = -v.x;
    if (!mInvertY) v.y = -v.y;
    mValue = v;
    if (mSendToAircraft) {
        AircraftControllerScreen::gStick1X = v.x;
        AircraftControllerScreen::gStick1Y = v.y;
    }
}
