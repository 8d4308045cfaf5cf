#pragma once
// VirtualJoystick2: the floating touch stick of the HUD. It sits on the HUD's touch area and takes
// that area's pointer events: a press moves the stick base (mStickArea) to the finger and makes
// that point the stick's zero; dragging moves the knob (mStickHead, a child of the base) within a
// circle of mRadius around it; releasing hides the base and centres the stick.
//
// Axis values: offset / mRadius per axis, each signed-squared when mSquareX / mSquareY, x negated
// when mInvertX, y negated unless mInvertY (by default pushing up gives a negative value: nose
// down). With mSendToAircraft the values go into AircraftControllerScreen::gStick1X/Y.
//
// Positions are world units of a screen-space canvas, i.e. screen pixels from the bottom-left, as
// the event system reports them; the radius in world units is mRadius times the knob's world scale.
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/ui/EventHandlers.hpp"

struct InputSettings;

class VirtualJoystick2 : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IDragHandler {
public:
    float mRadius = 128;                         // stick radius, canvas units (property Radius)
    bool mSquareX = true;                        // x value signed-squared
    bool mSquareY = true;                        // y value signed-squared
    bool mInvertY = false;                       // y keeps its sign (push up = positive); default negates it
    bool mInvertX = false;                       // x negated
    bool mStartDisabled = true;                  // the stick base is hidden until touched
    engine::Ref<engine::GameObject> mStickHead;  // the knob (child of the base)
    engine::Ref<engine::GameObject> mStickArea;  // the stick's base, sized 2 x radius
    bool mSendToAircraft = false;                // write AircraftControllerScreen's statics
    engine::Vector2 mValue;                      // current axis values, -1..1 each
    engine::Vector2 mStartPosLocal;              // not used
    engine::Vector2 mStartPosWorld;              // the zero point: touch-down point, world
    engine::Vector2 mDragPosWorld;               // current pointer, limited to the radius, world
    float mDistSqrWorld = 0;                     // squared distance of the pointer from the zero point, world
    float mRadiusWorld = 0;                      // radius in world units (mRadius x knob scale)
    engine::Ref<engine::Transform> mStickHeadTransform;  // the knob's transform (found when created)

    engine::Vector2 Value() const { return mValue; }
    bool InvertX() const { return mInvertX; }
    void InvertX(bool flag) { mInvertX = flag; }
    bool InvertY() const { return mInvertY; }
    void InvertY(bool flag) { mInvertY = flag; }
    float Radius() const { return mRadius; }
    // Stores the radius and sizes the base to 2 x radius both ways. A radius below 1 (0 from a
    // broken setting) is refused, logged, and the current radius kept.
    void Radius(float radius);
    // Stick size and inverted pitch from the player's settings.
    void ApplySettings(const InputSettings& settings);

    // Hides the stick base (activates it, then deactivates it).
    void Clear();
    // The zero point: start position = the point, knob centred, axes at zero.
    void SetZeroPos(engine::Vector2 worldPos);
    // v x |v|.
    static float SquareSigned(float v) { return v * (v < 0 ? -v : v); }

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Axis values from the knob's offset (canvas units).
    void UpdateAxes(engine::Vector2 offset);
    void ShowBase(bool show);
    engine::Transform* Knob();
    // The knob's world scale per axis (1 where it is 0 or there is no knob).
    engine::Vector2 KnobScale();
};
