#pragma once
// VirtualJoystick: the older fixed-base touch stick, driven by a VirtualJoystickManager on the
// touch area. The manager places the stick group at the touch point and sets the zero point there;
// dragging moves this stick's own rectangle (the knob) within mRadius of it. Axis values are
// offset / mRadius x mRange, without squaring; x negated when mInvertX, y negated unless mInvertY.
// With mSendToAircraft they go into AircraftControllerScreen::gStick1X/Y.
//
// Positions are world units of a screen-space canvas (screen pixels from the bottom-left).
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {
class RectTransform;
}

class VirtualJoystick : public engine::Component {
public:
    float mRange = 1;                // value at the rim
    float mRadius = 128;             // stick radius, canvas units
    bool mInvertY = false;           // y keeps its sign (push up = positive); default negates it
    bool mInvertX = false;           // x negated
    bool mSendToAircraft = false;    // write AircraftControllerScreen's statics
    engine::Vector2 mValue;          // current axis values
    engine::Vector2 mStartPosLocal;  // the knob's local position at the zero point
    engine::Vector2 mStartPosWorld;  // the zero point, world
    engine::Vector2 mDragPosWorld;   // current pointer, limited to the radius, world
    float mDistSqrWorld = 0;         // squared distance of the pointer from the zero point, world
    float mRadiusWorld = 0;          // radius in world units (mRadius x own world scale)
    engine::Ref<engine::RectTransform> mRectTransform;  // its own rectangle (found when created)

    engine::Vector2 Value() const { return mValue; }
    void InvertY(bool flag) { mInvertY = flag; }
    // The zero point: remembers the knob's local position, axes at zero.
    void SetZeroPos(engine::Vector2 worldPos);
    // Moves the knob toward the pointer, limited to the radius, and updates the axes.
    void Drag(engine::Vector2 pointerWorld);
    // Knob back to its zero-point position, axes at zero.
    void Release();

    void Awake() override;

private:
    void UpdateAxes(engine::Vector2 offset);
};
