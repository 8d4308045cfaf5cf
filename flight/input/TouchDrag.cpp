/*
 * Classifies the current touches as a pinch, a drag or nothing. The caller owns the position, flag
 * and threshold, and must pass the same ones every frame, with the threshold starting at
 * thresholdConst.
 */
#include "flight/input/TouchDrag.hpp"

#include "engine/input/Input.hpp"
#include "engine/math/Mathf.hpp"

TouchDrag::Result TouchDrag::Step(const std::function<bool(engine::Vector2)>& inside,
                                  engine::Vector2& oldTouchPos, bool& prevTouch, float& threshold,
                                  float thresholdConst) {
    Result r;
    const int count = engine::Input::TouchCount();
    if (count == 2) {
        const engine::Touch a = engine::Input::GetTouch(0);
        const engine::Touch b = engine::Input::GetTouch(1);
        if (inside(a.position) && inside(b.position)) {
            const float now = (a.position - b.position).Magnitude();
            // Fingers at x = 100 and 300 that moved by -5 and 5 were 190 apart and are now 200, so
            // pinchDelta is 10.
            const float before =
                ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).Magnitude();
            r.pinch = true;
            r.pinchDelta = now - before;
        }
    } else if (count == 1) {
        const engine::Touch t = engine::Input::GetTouch(0);
        if (!inside(t.position)) return r;
        if (!prevTouch) {
            oldTouchPos = t.position;
            prevTouch = true;
            return r;
        }
        engine::Vector2 d = t.position - oldTouchPos;
        // A pinch doesn't update oldTouchPos, so after one finger lifts the offset can be large;
        // the clamp limits that jump.
        d.x = engine::Mathf::Clamp(d.x, -10.0f, 10.0f);
        d.y = engine::Mathf::Clamp(d.y, -10.0f, 10.0f);
        // The recorded position stays put until a drag starts, so the same offset counts again
        // each frame: from 20, an offset of 8 leaves 12, 4, then -4. After that each frame is a
        // drag step until the touch ends.
        threshold -= d.Magnitude();
        if (threshold < 0) {
            r.drag = true;
            r.dragDelta = d;
            oldTouchPos = t.position;
        }
    } else {
        prevTouch = false;
        threshold = thresholdConst;
    }
    return r;
}
