#pragma once
// ScrollRect: a scroll view. Dragging moves the content inside the viewport; when the drag ends
// the content keeps its velocity (inertia, decaying by decelerationRate per second) and, beyond
// the edges, springs back (Elastic, over elasticity seconds), stops at the edge (Clamped) or goes
// on (Unrestricted). While dragged past an edge, an Elastic view gives way less and less (rubber
// band: the overshoot o over a view size v shows as (1 - 1 / (|o| 0.55 / v + 1)) v).
//
// Steps run in LateUpdate on the unscaled frame delta (the UI clock), so scrolling keeps working
// while the world is paused. Bounds are taken in the viewport's space; the content is moved by its
// anchored position, so it should be a direct child of the viewport. normalizedPosition runs 0..1
// per axis: 0 shows the content's left (or bottom) edge, 1 its right (or top) edge.
#include "engine/core/Ref.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/math/Rect.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/ValueEvent.hpp"

namespace engine {

class RectTransform;

class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    // What happens at the content's edges.
    enum class MovementType {
        Unrestricted = 0,  // no edges
        Elastic = 1,       // may pass the edge and springs back
        Clamped = 2,       // stops at the edge
    };

    Ref<RectTransform> content;   // what moves
    Ref<RectTransform> viewport;  // the window onto it (none: the scroll view's own rect)
    bool horizontal = true;       // scrolls along x
    bool vertical = true;         // scrolls along y
    MovementType movementType = MovementType::Elastic;  // edge behaviour
    float elasticity = 0.1f;          // seconds an Elastic spring-back takes (smooth-damp time)
    bool inertia = true;              // keeps moving after a drag
    float decelerationRate = 0.135f;  // fraction of the speed left after one second of coasting
    Vector2Event onValueChanged;      // normalizedPosition after a change

    Vector2 GetVelocity() const { return mVelocity; }
    // Canvas units per second.
    void SetVelocity(Vector2 v) { mVelocity = v; }
    bool IsDragging() const { return mDragging; }
    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float GetHorizontalNormalizedPosition() const { return GetNormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float GetVerticalNormalizedPosition() const { return GetNormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    // Stops the motion.
    void StopMovement() { mVelocity = Vector2::zero(); }
    // The viewport and content rectangles in the viewport's space (the content rectangle grown
    // to the viewport's size where it is smaller, around the content's pivot).
    Rect GetViewBounds() const;
    Rect GetContentBounds() const;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* ViewRect() const;
    // How far the content must move (per axis) to be inside the edges after moving by delta.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    static float RubberDelta(float overStretching, float viewSize);

    Vector2 mVelocity;              // canvas units per second
    bool mDragging = false;         // a drag is on
    Vector2 mPointerStartLocal;     // pointer at the drag start, viewport space
    Vector2 mContentStartPosition;  // content's anchored position at the drag start
    Vector2 mPrevPosition;          // content's anchored position after the last step
    Rect mPrevView, mPrevContent;   // bounds after the last step
    bool mHasPrev = false;          // the previous values are set
};

}  // namespace engine
