#pragma once
// RectTransform: the UI pose of a game object. A rectangle placed against its parent's rectangle
// by anchors (fractions of the parent rectangle), a pivot (fraction of its own rectangle), an
// anchored position (pivot offset from the anchor reference point) and a size delta (size beyond
// the anchor span). Units are canvas units (screen pixels divided by the canvas scale factor).
//
// The object's Transform keeps the hierarchy and the 3D pose: the rect transform writes the
// Transform's local x and y (the pivot's position in the parent rectangle's space, whose origin is
// the parent's pivot), so world corners and TransformPoint work through rotation and scale. Every
// value is computed from the parent chain when asked; nothing is cached. A change made to the
// Transform's local x or y directly (code that sets a UI object's position) is taken up as a
// change of the anchored position at the next query.
//
// The root of a screen-space canvas is driven by its Canvas: its rectangle is the screen divided by
// the scale factor, centred on the screen, so world coordinates of a screen-space canvas are
// screen pixels (origin bottom-left).
#include <array>

#include "engine/core/Component.hpp"
#include "engine/math/Ray.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class Camera;
class Canvas;

class RectTransform final : public Component {
public:
    // An axis of the rectangle.
    enum class Axis {
        Horizontal = 0,  // x
        Vertical = 1,    // y
    };

    // Lower-left corner relative to the lower-left anchor, and upper-right relative to upper-right
    // (canvas units); setting one moves that corner and keeps the other.
    Vector2 GetOffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 GetOffsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Sets the size along an axis, keeping the anchors (size delta adjusted to the anchor span).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in the object's own space (origin at the pivot), canvas units.
    Rect GetRect() const;
    // The rectangle of the parent (zero at the origin when there is no parent rect transform).
    Rect GetParentRect() const;
    // Corners in local space and in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // World position of the pivot (screen pixels for a screen-space canvas).
    Vector3 GetWorldPivot() const;

    // The rect transform of the parent object, or null.
    RectTransform* GetParentRectTransform() const;
    // Nearest Canvas on this object or above (enabled or not), and the root canvas of the tree.
    Canvas* GetCanvas() const;
    Canvas* GetRootCanvas() const;

    // Whether a screen point (pixels, origin bottom-left) falls inside the rectangle. With a camera
    // (or a canvas whose render mode needs one) the point is cast as that camera's ray onto the
    // rectangle's plane; without one it is projected straight along z (screen-space overlay).
    // The test is half-open: the left and bottom edges are inside, the right and top are not.
    bool RectangleContainsScreenPoint(Vector2 screenPoint, const Camera* camera = nullptr) const;
    // The point on the rectangle's plane under a screen point, in the object's local space; false
    // when the ray runs parallel to the plane.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, const Camera* camera, Vector2& localPoint) const;
    // Same along a world ray.
    bool RayToLocalPoint(const Ray& ray, Vector2& localPoint) const;

    // Brings this node's Transform (and its ancestors') up to date with the rect values; every
    // query does this itself. Exposed for code that reads the Transform of a UI object directly.
    void Sync() const;
    // Syncs this node and every rect transform below it.
    void SyncSubtree() const;

    // The rect values, read and written directly; every query above works from them. The pivot
    // moves the rectangle around a kept anchored position.
    Vector2 anchorMin{0.5f, 0.5f};      // lower-left anchor, fraction of the parent rectangle
    Vector2 anchorMax{0.5f, 0.5f};      // upper-right anchor, fraction of the parent rectangle
    Vector2 pivot{0.5f, 0.5f};          // pivot, fraction of the own rectangle (0, 0 = bottom-left)
    Vector2 anchoredPosition;           // pivot offset from the anchor reference point, canvas units
    Vector2 sizeDelta{100.0f, 100.0f};  // size beyond the anchor span, canvas units

private:
    // Writes the Transform for a known parent rectangle; returns this node's rectangle.
    Rect SyncWithParent(const Rect& parentRect, bool hasParent) const;
    void SyncChildren(const Rect& ownRect) const;
    // Root of a screen-space canvas: size and Transform follow the screen.
    bool IsScreenDrivenRoot(const Canvas*& canvas) const;
    Rect RectFor(const Rect& parentRect) const;

    mutable Vector2 mWrittenLocal;     // local x, y last written to the Transform
    mutable bool mHasWritten = false;  // mWrittenLocal holds a value
};

}  // namespace engine
