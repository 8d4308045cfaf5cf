#pragma once
// Slider: a value between minValue and maxValue set by dragging (or pressing) along its handle's
// track, or by navigation moves along its axis (a tenth of the range, or 1 for whole numbers).
// The fill rect's anchors cover the range up to the value; the handle rect's anchors sit at it.
// The track is the handle rect's parent (else the fill rect's parent); a press on the track jumps
// there, a press on the handle keeps the grab offset. Drags start at once (no drag threshold).
#include "engine/core/Ref.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/ValueEvent.hpp"

namespace engine {

class RectTransform;

class Slider final : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    // Which way the value grows.
    enum class Direction {
        LeftToRight = 0,  // along x, minimum at the left
        RightToLeft = 1,  // along x, minimum at the right
        BottomToTop = 2,  // along y, minimum at the bottom
        TopToBottom = 3,  // along y, minimum at the top
    };

    Ref<RectTransform> fillRect;                   // covers min..value of the track
    Ref<RectTransform> handleRect;                 // sits at the value
    Direction direction = Direction::LeftToRight;  // which way the value grows
    float minValue = 0.0f;                         // value at the start of the track
    float maxValue = 1.0f;                         // value at the end of the track
    bool wholeNumbers = false;                     // values are rounded to whole numbers
    FloatEvent onValueChanged;                     // the new value

    float GetValue() const;
    // Clamped (and rounded for whole numbers); notifies when it changed.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as 0..1 of the range (0 for an empty range).
    float GetNormalizedValue() const;
    void SetNormalizedValue(float normalized);
    void SetMinValue(float v);
    void SetMaxValue(float v);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnMove(AxisEventData& data) override;
    void OnEnable() override;

    float value = 0.0f;  // the value (write through SetValue to clamp and notify)

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    int Axis() const;
    bool Reversed() const;

    Vector2 mOffset;  // grab offset inside the handle, canvas units
};

}  // namespace engine
