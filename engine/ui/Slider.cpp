/*
 * Turns pointer drags and navigation moves into a value between two limits and shows it through
 * the anchors of the fill and handle rectangles. UpdateDrag converts the pointer to a 0..1
 * position along the track and passes it to SetNormalizedValue. Set clamps, skips unchanged
 * values, refreshes the visuals and then notifies.
 */
#include "engine/ui/Slider.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/RectTransform.hpp"

ENGINE_REGISTER_TYPE_AS(engine::Slider, "Slider", __COUNTER__) {
    type.Base<engine::Selectable>();
    type.ENGINE_FIELD(fillRect);
    type.ENGINE_FIELD(handleRect);
    type.ENGINE_FIELD(direction);
    type.ENGINE_FIELD(minValue);
    type.ENGINE_FIELD(maxValue);
    type.ENGINE_FIELD(wholeNumbers);
    type.ENGINE_FIELD(value);
    type.ENGINE_FIELD(onValueChanged);
    type.Method("SetValue", &engine::Slider::SetValue);
}

namespace engine {

int Slider::Axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

float Slider::ClampValue(float v) const {
    v = Mathf::Clamp(v, Mathf::Min(minValue, maxValue), Mathf::Max(minValue, maxValue));
    if (wholeNumbers) v = Mathf::Round(v);
    return v;
}

float Slider::GetValue() const {
    // Rounds on reading too, since value may still hold a fraction if wholeNumbers was turned on
    // after it was stored.
    return wholeNumbers ? Mathf::Round(value) : value;
}

float Slider::GetNormalizedValue() const {
    if (Mathf::Approximately(minValue, maxValue)) return 0;
    return Mathf::InverseLerp(minValue, maxValue, GetValue());
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(Mathf::Lerp(minValue, maxValue, normalized));
}

void Slider::SetMinValue(float v) {
    minValue = v;
    Set(value, true);
    // Needed even when Set returns early: raising the minimum of 0..10 to 2 leaves a value of 5
    // alone but moves its position from 0.5 to 0.375.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue = v;
    Set(value, true);
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    const float next = ClampValue(v);
    if (value == next) return;
    // Stored and drawn before the callback, so listeners see the new state, and one that sets the
    // same value again stops at the test above.
    value = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(next);
}

void Slider::UpdateVisuals() {
    const float n = GetNormalizedValue();
    const int axis = Axis();
    if (RectTransform* fill = fillRect.Get()) {
        // Both anchors are reset first so the cross axis spans the parent. At 0.3 the fill covers
        // 0..0.3, or 0.7..1 when reversed.
        fill->anchorMin = Vector2::zero();
        fill->anchorMax = Vector2::one();
        if (Reversed()) {
            fill->anchorMin[axis] = 1 - n;
        } else {
            fill->anchorMax[axis] = n;
        }
        fill->SyncSubtree();
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 aMin = Vector2::zero(), aMax = Vector2::one();
        aMin[axis] = aMax[axis] = Reversed() ? 1 - n : n;
        handle->anchorMin = aMin;
        handle->anchorMax = aMax;
        handle->SyncSubtree();
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* track = handleRect ? handleRect->GetParentRectTransform() : nullptr;
    if (!track && fillRect) track = fillRect->GetParentRectTransform();
    if (!track) return;
    const int axis = Axis();
    const Rect r = track->GetRect();
    if (r.size()[axis] <= 0) return;
    Vector2 local;
    if (!track->ScreenPointToLocalPoint(data.position, nullptr, local)) return;
    // The rectangle's position is its lower corner, so subtracting it measures from the track's
    // start. On a track spanning -100..100, local 50 gives 150 / 200 = 0.75, or 0.25 reversed.
    local = local - r.position() - mOffset;
    const float t = Mathf::Clamp01(local[axis] / r.size()[axis]);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    if (!IsActive() || !IsInteractable()) return;
    Selectable::OnPointerDown(data);
    mOffset = Vector2::zero();
    RectTransform* handle = handleRect.Get();
    // Grabbing the handle records where it was held and leaves the value alone, so it does not
    // jump; a press elsewhere moves the value there at once.
    if (handle && handle->RectangleContainsScreenPoint(data.position)) {
        Vector2 local;
        if (handle->ScreenPointToLocalPoint(data.position, nullptr, local)) mOffset = local;
    } else {
        UpdateDrag(data);
    }
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsActive() && IsInteractable()) UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    // Lets even the smallest pointer movement start the drag.
    data.useDragThreshold = false;
}

void Slider::OnMove(AxisEventData& data) {
    if (!IsActive() || !IsInteractable()) {
        Selectable::OnMove(data);
        return;
    }
    const bool horizontal = Axis() == 0;
    const MoveDirection up = horizontal ? (Reversed() ? MoveDirection::Left : MoveDirection::Right)
                                        : (Reversed() ? MoveDirection::Down : MoveDirection::Up);
    const MoveDirection down = horizontal ? (Reversed() ? MoveDirection::Right : MoveDirection::Left)
                                          : (Reversed() ? MoveDirection::Up : MoveDirection::Down);
    // The fractional step is negative when the limits are inverted, so the handle still moves the
    // way that was pressed.
    const float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    if (data.moveDir == up) {
        SetValue(GetValue() + step);
        // Marked used even at a limit, so a move along the slider's axis does not leave the
        // control; cross-axis moves go to navigation.
        data.used = true;
    } else if (data.moveDir == down) {
        SetValue(GetValue() - step);
        data.used = true;
    } else {
        Selectable::OnMove(data);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Assigned directly rather than through Set, so enabling never raises onValueChanged.
    value = ClampValue(value);
    UpdateVisuals();
}

}  // namespace engine
