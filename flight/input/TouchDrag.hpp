#pragma once
// TouchDrag: the touch gestures shared by the camera touch inputs (hangar preview and chase
// camera), read from engine::Input once per frame.
//  - Two touches, both inside the area: a pinch, the change of their distance since the previous
//    frame (positions minus this frame's deltas), so it zooms from the first moved frame.
//  - One touch inside: the first frame records the position; later frames take the offset from the
//    recorded position, each axis clamped to ±10 pixels, and subtract its length from the
//    threshold; once the threshold is below 0 the offset is a drag and the position is recorded.
//  - No touch or more than two: the drag ends and the threshold is restored.
//  - One touch outside (or a pinch partly outside) changes nothing.
#include <functional>

#include "engine/math/Vector2.hpp"

namespace TouchDrag {

struct Result {
    bool pinch = false;         // a pinch was read this frame
    float pinchDelta = 0;       // pixels the fingers moved apart (negative: together)
    bool drag = false;          // a drag step was read this frame
    engine::Vector2 dragDelta;  // clamped offset, pixels
};

Result Step(const std::function<bool(engine::Vector2)>& inside, engine::Vector2& oldTouchPos, bool& prevTouch,
            float& threshold, float thresholdConst);

}  // namespace TouchDrag
