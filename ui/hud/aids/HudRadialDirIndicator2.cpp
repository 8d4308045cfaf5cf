/*
 * Runs a fixed set of slots in which the same index joins a target, its offset and its pointer.
 * Adding and removing only fill or empty slots and hide pointers; LateUpdate alone decides which
 * pointers show and how they are turned. Slots empty through direct calls, through the two
 * destruction messages, or when LateUpdate finds the target gone. Awake makes the pointers and
 * registers the handlers, and OnDestroy takes the handlers off again.
 */
#include "ui/hud/aids/HudRadialDirIndicator2.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Matrix4x4.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/messages/Messages.hpp"

ENGINE_REGISTER_COMPONENT(HudRadialDirIndicator2) {
    type.ENGINE_FIELD(mPlayer)
        .ENGINE_FIELD(mRadius)
        .ENGINE_FIELD(mCenterOffset)
        .ENGINE_FIELD(mDotThreshold)
        .ENGINE_FIELD(mNumPointers)
        .ENGINE_FIELD(mPointerTemplate)
        .Method("ClearTargets", &HudRadialDirIndicator2::ClearTargets);
}

void HudRadialDirIndicator2::Awake() {
    // The clamp keeps the index inside mPointers. With mNumPointers at 4, slots 4 to 9 can still
    // hold targets but have no pointer to show.
    const int count = engine::Mathf::Clamp(mNumPointers, 0, kSlots);
    engine::RectTransform* templ = mPointerTemplate.Get();
    for (int i = 0; i < count && templ; ++i) {
        engine::GameObject* copy = engine::Instantiate(templ->GetGameObject(), GetTransform());
        mPointers[static_cast<size_t>(i)] = copy ? copy->GetComponent<engine::RectTransform>() : nullptr;
        ShowPointer(i, false);
    }
    MsgGoDestroyed::Add(this, &HudRadialDirIndicator2::OnObjectGone);
    MsgTargetDestroyed::Add(this, &HudRadialDirIndicator2::OnTargetDestroyed);
}

void HudRadialDirIndicator2::OnDestroy() {
    MsgGoDestroyed::Remove(this, &HudRadialDirIndicator2::OnObjectGone);
    MsgTargetDestroyed::Remove(this, &HudRadialDirIndicator2::OnTargetDestroyed);
}

// Changes the object only when its state differs, so LateUpdate can call this every frame. A slot
// without a pointer is ignored; i must lie in 0 to kSlots - 1.
void HudRadialDirIndicator2::ShowPointer(int i, bool show) {
    engine::RectTransform* p = mPointers[static_cast<size_t>(i)].Get();
    if (p && p->GetGameObject()->ActiveSelf() != show) p->GetGameObject()->SetActive(show);
}

int HudRadialDirIndicator2::FindTarget(const engine::Transform* t) const {
    // Without this test a null t would match the first empty slot.
    if (!t) return -1;
    for (int i = 0; i < kSlots; ++i)
        if (mTargets[static_cast<size_t>(i)].Get() == t) return i;
    return -1;
}

int HudRadialDirIndicator2::FindFreeSlot(bool /*search*/) const {
    // The lowest empty slot wins and nothing is shifted down: if 0 to 2 are full and 1 is emptied,
    // the next target goes into 1.
    for (int i = 0; i < kSlots; ++i)
        if (!mTargets[static_cast<size_t>(i)]) return i;
    return -1;
}

void HudRadialDirIndicator2::AddTarget(engine::Transform* t, engine::Color c, engine::Vector3 o) {
    if (!t || FindTarget(t) >= 0) return;
    const int i = FindFreeSlot();
    if (i < 0) return;
    mTargets[static_cast<size_t>(i)] = t;
    // Emptying a slot leaves its old offset behind, so each add has to write a new one.
    mOffsets[static_cast<size_t>(i)] = o;
    ShowPointer(i, false);
    // The colour is kept only in the pointer's image, so a slot without a pointer drops it.
    if (engine::RectTransform* p = mPointers[static_cast<size_t>(i)].Get())
        if (auto* img = p->GetComponentInChildren<engine::Image>(true)) img->color = c;
}

void HudRadialDirIndicator2::SetTarget(engine::Transform* t, engine::Color c, engine::Vector3 o) {
    // Clearing first lets a target already in the ring take a new colour and offset, which
    // AddTarget alone would refuse. A null t just leaves the ring empty.
    ClearTargets();
    AddTarget(t, c, o);
}

void HudRadialDirIndicator2::RemoveTarget(engine::Transform* t) {
    const int i = FindTarget(t);
    if (i < 0) return;
    mTargets[static_cast<size_t>(i)].Reset();
    ShowPointer(i, false);
}

void HudRadialDirIndicator2::ClearTargets() {
    for (int i = 0; i < kSlots; ++i) {
        mTargets[static_cast<size_t>(i)].Reset();
        ShowPointer(i, false);
    }
}

void HudRadialDirIndicator2::RemoveObject(const engine::GameObject* go) {
    if (!go) return;
    for (int i = 0; i < kSlots; ++i) {
        engine::Transform* t = mTargets[static_cast<size_t>(i)].Get();
        if (t && t->GetGameObject() == go) {
            mTargets[static_cast<size_t>(i)].Reset();
            ShowPointer(i, false);
        }
    }
}

void HudRadialDirIndicator2::OnObjectGone(const engine::Message& msg) {
    if (const auto* d = msg.As<MsgGoDestroyed>()) RemoveObject(d->mGameObject.Get());
}

void HudRadialDirIndicator2::OnTargetDestroyed(const engine::Message& msg) {
    if (const auto* d = msg.As<MsgTargetDestroyed>()) RemoveObject(d->mTarget.Get());
}

void HudRadialDirIndicator2::LateUpdate() {
    const engine::Transform* view = mPlayer.Get();
    // The viewpoint's pose is read once per frame, not once per slot.
    engine::Vector3 viewPos, viewForward;
    engine::Matrix4x4 toLocal;
    if (view) {
        viewPos = view->GetPosition();
        viewForward = view->Forward();
        toLocal = view->WorldToLocalMatrix();
    }
    for (int i = 0; i < kSlots; ++i) {
        const engine::Transform* target = mTargets[static_cast<size_t>(i)].Get();
        // A missing viewpoint only hides the pointers; live targets keep their slots and can show
        // again once mPlayer is set.
        if (!target || !view) {
            // A target that has gone empties its slot: its pointer never points at a dead object.
            if (!target) mTargets[static_cast<size_t>(i)].Reset();
            ShowPointer(i, false);
            continue;
        }
        // The offset is added in world axes, so it does not turn with the target.
        const engine::Vector3 point = target->GetPosition() + mOffsets[static_cast<size_t>(i)];
        const engine::Vector3 d = point - viewPos;
        // The distance test comes first, so a zero vector is never normalized. A threshold of 0.7
        // hides targets within about 45.6 degrees of straight ahead.
        if (d.SqrMagnitude() < kMinDistSqr ||
            engine::Vector3::Dot(d.Normalized(), viewForward) > mDotThreshold) {
            ShowPointer(i, false);
            continue;
        }
        ShowPointer(i, true);
        const engine::Vector3 local = toLocal.MultiplyPoint3x4(point);
        // Zero means straight up and positive angles turn anticlockwise: a local point directly to
        // the right gives -90, directly to the left 90.
        const float angle = std::atan2(-local.x, local.y) * engine::Mathf::Rad2Deg;
        if (engine::RectTransform* p = mPointers[static_cast<size_t>(i)].Get())
            p->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, angle));
    }
}
