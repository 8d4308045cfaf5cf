/*
 * Converts axis values into marker positions and a rectangle size, scaled by the two axis lengths.
 */
#include "ui/developer/AxisVisualizer.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/RectTransform.hpp"

ENGINE_REGISTER_COMPONENT(AxisVisualizer) {
    type.ENGINE_FIELD(mX)
        .ENGINE_FIELD(mY)
        .ENGINE_FIELD(mDeadZone)
        .ENGINE_FIELD(mXAxisLength)
        .ENGINE_FIELD(mYAxisLength)
        .ENGINE_FIELD(mXMarker)
        .ENGINE_FIELD(mYMarker)
        .ENGINE_FIELD(mImgDeadZone);
}

// Values are not clamped: at length 100, 1 gives 50 and 1.5 gives 75.
void AxisVisualizer::SetValue(float x, float y) {
    mX = x;
    mY = y;
    if (engine::RectTransform* marker = mXMarker.Get())
        marker->anchoredPosition = engine::Vector2(x * mXAxisLength * 0.5f, 0.0f);
    if (engine::RectTransform* marker = mYMarker.Get())
        marker->anchoredPosition = engine::Vector2(0.0f, y * mYAxisLength * 0.5f);
}

// Uses the full length: 0.2 of 100 is 20 wide, reaching 10 each side when centred, where SetValue
// puts 0.2.
void AxisVisualizer::SetDeadZone(float x, float y) {
    if (engine::RectTransform* zone = mImgDeadZone.Get())
        zone->sizeDelta = engine::Vector2(mXAxisLength * x, mYAxisLength * y);
}
