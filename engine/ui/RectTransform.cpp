/*
 * Turns anchors, pivot, anchored position and size delta into rectangles and writes the resulting
 * pivot positions into the Transforms. SyncWithParent does this for one node from its parent's
 * rectangle; Sync runs it down the ancestor chain, and SyncChildren carries it on to the
 * descendants. Geometry queries sync before they read, while setters change the values and then
 * sync the subtree. The last local x and y written are remembered, which lets SyncWithParent tell
 * a move made on the Transform from its own write.
 */
#include "engine/ui/RectTransform.hpp"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Canvas.hpp"

ENGINE_REGISTER_TYPE_AS(engine::RectTransform, "RectTransform", __COUNTER__) {
    type.ENGINE_FIELD(anchorMin);
    type.ENGINE_FIELD(anchorMax);
    type.ENGINE_FIELD(pivot);
    type.ENGINE_FIELD(anchoredPosition);
    type.ENGINE_FIELD(sizeDelta);
}

namespace engine {

Vector2 RectTransform::GetOffsetMin() const {
    // Syncing first takes up a pending Transform move, which changes anchoredPosition.
    Sync();
    return anchoredPosition - sizeDelta * pivot;
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Size and position must change together to hold the opposite corner. With a centred pivot,
    // position 0 and size 100, moving the min from -50 to -30 gives size 80 and position 10, so
    // the max stays at 50.
    const Vector2 offset = v - GetOffsetMin();
    sizeDelta -= offset;
    anchoredPosition += offset * (Vector2::one() - pivot);
    SyncSubtree();
}

Vector2 RectTransform::GetOffsetMax() const {
    Sync();
    return anchoredPosition + sizeDelta * (Vector2::one() - pivot);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - GetOffsetMax();
    sizeDelta += offset;
    // Mirror of SetOffsetMin: the position moves by the pivot's share, which leaves the lower-left
    // corner in place.
    anchoredPosition += offset * pivot;
    SyncSubtree();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect parent = GetParentRect();
    const float parentSize = i == 0 ? parent.width : parent.height;
    // The anchors already supply part of the size. In a parent 400 wide, anchors at 0.25 and 0.75
    // span 200, so a size of 250 needs a delta of 50. Without a parent rect the delta is the size
    // itself. The anchored position is kept, so the rectangle grows around its pivot.
    sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
    SyncSubtree();
}

RectTransform* RectTransform::GetParentRectTransform() const {
    GameObject* go = GetGameObject();
    GameObject* parent = go ? go->GetParent() : nullptr;
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    return GetGameObject() ? GetGameObject()->GetComponentInParent<Canvas>() : nullptr;
}

Canvas* RectTransform::GetRootCanvas() const {
    Canvas* canvas = GetCanvas();
    return canvas ? canvas->GetRootCanvas() : nullptr;
}

bool RectTransform::IsScreenDrivenRoot(const Canvas*& canvas) const {
    // The canvas is handed out even when the result is false, and may then be null; callers use it
    // only on true.
    canvas = GetComponent<Canvas>();
    if (!canvas || canvas->renderMode == RenderMode::WorldSpace) return false;
    return canvas->IsRootCanvas();
}

Rect RectTransform::RectFor(const Rect& parentRect) const {
    const Canvas* canvas = nullptr;
    if (IsScreenDrivenRoot(canvas)) {
        const float scale = canvas->GetScaleFactor();
        const Vector2 size(static_cast<float>(Screen::Width()) / scale,
                           static_cast<float>(Screen::Height()) / scale);
        // The parent rectangle plays no part here. A 1920 x 1080 screen at scale 2 gives 960 x
        // 540, starting at (-480, -270).
        return Rect(Vector2(-size.x * 0.5f, -size.y * 0.5f), size);
    }
    const Vector2 aMin = parentRect.min() + parentRect.size() * anchorMin;
    const Vector2 aMax = parentRect.min() + parentRect.size() * anchorMax;
    const Vector2 size = (aMax - aMin) + sizeDelta;
    // The origin is the pivot, so anchoredPosition does not matter here. Full-span anchors in a
    // parent 400 wide with a delta of -20 give 380, from -190 to 190 for a centred pivot.
    return Rect(-(size * pivot), size);
}

Rect RectTransform::SyncWithParent(const Rect& parentRect, bool hasParent) const {
    // Const queries end up here, yet the rect values may have to change, either to follow the
    // screen or to take up a Transform move.
    auto* self = const_cast<RectTransform*>(this);
    Transform* t = GetTransform();
    const Canvas* canvas = nullptr;
    if (IsScreenDrivenRoot(canvas)) {
        // The root of a screen-space canvas covers the screen: its pivot sits at the screen centre
        // (for a centred pivot) and one canvas unit is scaleFactor pixels.
        self->pivot = Vector2(0.5f, 0.5f);
        self->anchorMin = self->anchorMax = Vector2(0.5f, 0.5f);
        self->anchoredPosition = Vector2::zero();
        const float scale = canvas->GetScaleFactor();
        const Rect rect = RectFor(parentRect);
        self->sizeDelta = rect.size();
        if (t) {
            t->SetPosition(Vector3(static_cast<float>(Screen::Width()) * 0.5f,
                                   static_cast<float>(Screen::Height()) * 0.5f, 0));
            t->SetRotation(Quaternion::identity());
            Vector3 parentScale(1, 1, 1);
            if (Transform* p = t->GetParent()) parentScale = p->GetLossyScale();
            auto safe = [](float s) { return std::fabs(s) > 1e-12f ? s : 1.0f; };
            // Dividing by the parent's scale makes the world scale come out as the scale factor: 2
            // under a parent scaled by 4 needs a local 0.5. Near-zero parent scales count as 1 to
            // avoid dividing by zero.
            t->SetLocalScale(Vector3(scale / safe(parentScale.x), scale / safe(parentScale.y),
                                     1.0f / safe(parentScale.z)));
        }
        // Forgets the last written position, so a later switch to anchored placement does not read
        // the screen placement as a move.
        mHasWritten = false;
        return rect;
    }
    if (!hasParent || !t) {
        // A free root (world-space canvas or a rect outside any rect tree): the Transform places it.
        mHasWritten = false;
        return RectFor(Rect());
    }
    Vector3 local = t->GetLocalPosition();
    // Without an earlier write there is nothing to compare with, and the anchored position wins.
    // Afterwards, if 30 was written and x now reads 45, the anchored position gains 15. Skipping
    // this would let the write below undo the move.
    if (mHasWritten && (local.x != mWrittenLocal.x || local.y != mWrittenLocal.y)) {
        // Code moved the Transform itself: keep that move as a change of the anchored position.
        self->anchoredPosition += Vector2(local.x - mWrittenLocal.x, local.y - mWrittenLocal.y);
    }
    const Vector2 aMin = parentRect.min() + parentRect.size() * anchorMin;
    const Vector2 aMax = parentRect.min() + parentRect.size() * anchorMax;
    // The reference point lies between the anchors at the pivot's fraction: a parent from -200 to
    // 200 with full-span anchors and pivot 0.25 gives -100.
    const Vector2 reference = aMin + (aMax - aMin) * pivot;
    const Vector2 pos = reference + anchoredPosition;
    if (local.x != pos.x || local.y != pos.y) t->SetLocalPosition(Vector3(pos.x, pos.y, local.z));
    // Must match what the Transform now holds, or the next sync would see a move that nobody made.
    mWrittenLocal = pos;
    mHasWritten = true;
    return RectFor(parentRect);
}

void RectTransform::Sync() const {
    // Top-down along the chain of rect transforms above, so each node sees its parent's rect.
    std::vector<const RectTransform*> chain;
    // The chain ends at the first ancestor without a rect transform, even if there are more above
    // it.
    for (const RectTransform* r = this; r; r = r->GetParentRectTransform())
        chain.push_back(r);
    Rect parentRect;
    bool hasParent = false;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        parentRect = (*it)->SyncWithParent(parentRect, hasParent);
        hasParent = true;
    }
}

void RectTransform::SyncChildren(const Rect& ownRect) const {
    GameObject* go = GetGameObject();
    if (!go) return;
    for (size_t i = 0; i < go->ChildCount(); ++i) {
        GameObject* child = go->GetChild(i);
        // A child without a rect transform ends the walk on its branch, as rect transforms below
        // it have no parent rectangle.
        if (auto* rt = child->GetComponent<RectTransform>())
            rt->SyncChildren(rt->SyncWithParent(ownRect, true));
    }
}

void RectTransform::SyncSubtree() const {
    Sync();
    SyncChildren(GetRect());
}

Rect RectTransform::GetRect() const {
    Sync();
    return RectFor(GetParentRect());
}

Rect RectTransform::GetParentRect() const {
    const RectTransform* parent = GetParentRectTransform();
    return parent ? parent->GetRect() : Rect();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    // GetLocalCorners has synced the ancestor chain, so the Transform is current here.
    if (const Transform* t = GetTransform())
        for (auto& c : corners)
            c = t->TransformPoint(c);
    return corners;
}

Vector3 RectTransform::GetWorldPivot() const {
    Sync();
    const Transform* t = GetTransform();
    return t ? t->GetPosition() : Vector3();
}

bool RectTransform::RayToLocalPoint(const Ray& ray, Vector2& localPoint) const {
    Sync();
    const Transform* t = GetTransform();
    if (!t) return false;
    const Vector3 o = t->InverseTransformPoint(ray.origin());
    const Vector3 d = t->InverseTransformVector(ray.direction());
    if (std::fabs(d.z) < 1e-9f) return false;
    // The rectangle lies in the local plane z = 0. An origin at z = -10 with direction z = 2 gives
    // k = 5. A negative k is accepted too, so the ray counts as a full line.
    const float k = -o.z / d.z;
    localPoint = Vector2(o.x + d.x * k, o.y + d.y * k);
    return true;
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, const Camera* camera,
                                            Vector2& localPoint) const {
    Ray ray;
    if (!ScreenPointRay(this, screenPoint, camera, ray)) return false;
    return RayToLocalPoint(ray, localPoint);
}

bool RectTransform::RectangleContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const {
    Vector2 local;
    // A point that cannot be projected onto the plane counts as outside.
    if (!ScreenPointToLocalPoint(screenPoint, camera, local)) return false;
    return GetRect().Contains(local);
}

}  // namespace engine
