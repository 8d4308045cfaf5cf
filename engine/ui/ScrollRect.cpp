/*
 * Scrolls a content rectangle behind a view by changing its anchored position, from drags,
 * inertia, spring-back or a normalized position. CalculateOffset is the shared measure: it tells
 * how far the content must move to cover the view again, and both OnDrag and LateUpdate correct by
 * it. OnBeginDrag records the starting points that OnDrag works from; meanwhile LateUpdate derives
 * a velocity, which it plays out once the drag ends. LateUpdate also compares view, content and
 * position with the last recorded ones and reports changes through onValueChanged.
 */
#include "engine/ui/ScrollRect.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/RectTransform.hpp"

ENGINE_REGISTER_TYPE_AS(engine::ScrollRect, "ScrollRect", __COUNTER__) {
    type.ENGINE_FIELD(content);
    type.ENGINE_FIELD(viewport);
    type.ENGINE_FIELD(horizontal);
    type.ENGINE_FIELD(vertical);
    type.ENGINE_FIELD(movementType);
    type.ENGINE_FIELD(elasticity);
    type.ENGINE_FIELD(inertia);
    type.ENGINE_FIELD(decelerationRate);
    type.ENGINE_FIELD(onValueChanged);
}

namespace engine {

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

Rect ScrollRect::GetViewBounds() const {
    RectTransform* view = ViewRect();
    return view ? view->GetRect() : Rect();
}

Rect ScrollRect::GetContentBounds() const {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return Rect();
    // Going through world space takes the content's own rotation and scale into account; the
    // result is the box around its corners, aligned to the view's axes.
    const auto corners = c->GetWorldCorners();
    const Transform* vt = view->GetTransform();
    Vector2 mn(Mathf::Infinity, Mathf::Infinity), mx(Mathf::NegativeInfinity, Mathf::NegativeInfinity);
    for (const Vector3& w : corners) {
        const Vector3 p = vt->InverseTransformPoint(w);
        mn = Vector2::Min(mn, Vector2(p.x, p.y));
        mx = Vector2::Max(mx, Vector2(p.x, p.y));
    }
    Vector2 size = mx - mn;
    Vector2 centre = (mn + mx) * 0.5f;
    const Rect viewBounds = GetViewBounds();
    const Vector2 excess = viewBounds.size() - size;
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0) {
            // Content smaller than the view is treated as if it filled it, padded away from its
            // pivot. In a view from -100 to 100, content 100 wide with pivot 0 and its left edge
            // at -100 has centre -50, which moves to 0 as the size becomes 200. The callers can
            // thus rely on bounds at least as large as the view.
            centre[axis] -= excess[axis] * (c->pivot[axis] - 0.5f);
            size[axis] = viewBounds.size()[axis];
        }
    }
    return Rect(centre - size * 0.5f, size);
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Rect view = GetViewBounds();
    const Rect bounds = GetContentBounds();
    Vector2 mn = bounds.min(), mx = bounds.max();
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        const float maxOffset = view.xMax() - mx.x;
        // A gap on the left shows as a negative minOffset. With a view from -100 to 100, content
        // from -150 to 150 and a delta of 80, the left edge lands at -70 and the offset is -30.
        // The small tolerance keeps rounding noise from counting as a gap.
        const float minOffset = view.xMin() - mn.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        const float maxOffset = view.yMax() - mx.y;
        const float minOffset = view.yMin() - mn.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Resistance grows with the stretch, and the result stays below the view size: in a view of
    // 200, a stretch of 200 gives about 71.
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
           Mathf::Sign(overStretching);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    // A locked axis keeps its current value, whatever the caller computed for it.
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    if (position != c->anchoredPosition) {
        c->anchoredPosition = position;
        c->SyncSubtree();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    mVelocity = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !content) return;
    RectTransform* view = ViewRect();
    mPointerStartLocal = Vector2::zero();
    if (view) view->ScreenPointToLocalPoint(data.position, nullptr, mPointerStartLocal);
    // Takes up a direct Transform move before the start position is recorded; otherwise the drag
    // would begin from an old value.
    content->Sync();
    mContentStartPosition = content->anchoredPosition;
    mDragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!mDragging || !IsActiveAndEnabled() || !content) return;
    RectTransform* view = ViewRect();
    Vector2 local;
    if (!view || !view->ScreenPointToLocalPoint(data.position, nullptr, local)) return;
    const Vector2 pointerDelta = local - mPointerStartLocal;
    // Always measured from the start of the drag, so corrections from earlier events do not pile
    // up and the content follows the pointer again when it comes back.
    Vector2 position = mContentStartPosition + pointerDelta;
    // CalculateOffset expects a move relative to where the content is now, not to where the drag
    // began.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Rect viewBounds = GetViewBounds();
        // The offset has just pulled the content back to the edge; this returns part of the
        // stretch. Pulled 200 past the edge of a 200-wide view, it shows about 71 past it. Clamped
        // movement stays at the edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity is kept so that LateUpdate can let the content glide on.
    mDragging = false;
}

void ScrollRect::OnDisable() {
    // Stops both drag and glide, so neither resumes when the component is enabled again.
    mDragging = false;
    mVelocity = Vector2::zero();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    // Unscaled time keeps scrolling independent of the game's time scale.
    const float dt = Time::UnscaledDeltaTime();
    c->Sync();
    const Vector2 offset = CalculateOffset(Vector2::zero());
    if (dt > 0 && !mDragging && (offset != Vector2::zero() || mVelocity != Vector2::zero())) {
        Vector2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = mVelocity[axis];
                // Springs towards the position that closes the gap. SmoothDamp updates speed,
                // which is carried to the next frame, so a glide past the edge turns into the
                // spring-back without a jump.
                position[axis] =
                    Mathf::SmoothDamp(c->anchoredPosition[axis], c->anchoredPosition[axis] + offset[axis],
                                      speed, elasticity, Mathf::Infinity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                mVelocity[axis] = speed;
            } else if (inertia) {
                // The power of dt makes the decay independent of frame rate: with a rate of 0.25,
                // a velocity of 400 falls to 200 in half a second, in however many frames.
                mVelocity[axis] *= std::pow(decelerationRate, dt);
                // The decay alone would never reach zero, so speeds below 1 are cut off.
                if (std::fabs(mVelocity[axis]) < 1) mVelocity[axis] = 0;
                position[axis] += mVelocity[axis] * dt;
            } else {
                mVelocity[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition);
        SetContentAnchoredPosition(position);
    }
    if (mDragging && inertia && dt > 0) {
        // mPrevPosition still holds the last frame's position; this must run before it is updated
        // below. Blending by dt * 10 smooths out uneven pointer movement.
        const Vector2 newVelocity = (c->anchoredPosition - mPrevPosition) / dt;
        mVelocity = Vector2::Lerp(mVelocity, newVelocity, dt * 10);
    }
    const Rect view = GetViewBounds();
    const Rect bounds = GetContentBounds();
    if (!mHasPrev || view != mPrevView || bounds != mPrevContent || c->anchoredPosition != mPrevPosition) {
        // The first pass only records the state and sends no event.
        if (mHasPrev) onValueChanged.Invoke(GetNormalizedPosition());
        mPrevView = view;
        mPrevContent = bounds;
        mPrevPosition = c->anchoredPosition;
        mHasPrev = true;
    }
}

Vector2 ScrollRect::GetNormalizedPosition() const {
    const Rect view = GetViewBounds();
    const Rect bounds = GetContentBounds();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = bounds.size()[axis] - view.size()[axis];
        if (hidden <= 0 || Mathf::Approximately(hidden, 0)) {
            // With nothing hidden there is no range to divide by, so the result is one end or the
            // other.
            out[axis] = view.min()[axis] > bounds.min()[axis] ? 1.0f : 0.0f;
        } else {
            // 0 means the left or bottom edges meet, 1 the right or top ones. With the view from
            // -100 to 100 and content from -150 to 250, 200 is hidden and the result is 50 / 200 =
            // 0.25. Content pulled past an edge reads outside 0 to 1.
            out[axis] = (view.min()[axis] - bounds.min()[axis]) / hidden;
        }
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Rect view = GetViewBounds();
    const Rect bounds = GetContentBounds();
    const float hidden = bounds.size()[axis] - view.size()[axis];
    // Inverse of GetNormalizedPosition: 0.25 with 200 hidden and a view min of -100 puts the
    // content's min at -150. The value is not clamped.
    const float contentMin = view.min()[axis] - value * hidden;
    const float move = contentMin - bounds.min()[axis];
    if (std::fabs(move) > 0.01f) {
        c->anchoredPosition[axis] += move;
        c->SyncSubtree();
        // Ends any glide on this axis, which would otherwise carry the content away from the
        // position just set.
        mVelocity[axis] = 0;
    }
}

}  // namespace engine
