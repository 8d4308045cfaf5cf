#pragma once
// HudRadialDirIndicator2: the direction-pointer ring of the flight HUD. Ten slots, each a target
// transform, a world offset and a pointer (an image that points up when unrotated). Every frame a
// slot's pointer shows only for a target more than 120 units from the viewpoint and outside its
// view cone (dot of the direction with the viewpoint's forward at or below mDotThreshold), turned
// by atan2(-x, y) of the target point in the viewpoint's local space. A target already in the ring
// keeps its first colour and offset; adds to a full ring are ignored.
//
// A slot whose target has gone (destroyed without a message, or never set) is emptied and its
// pointer hidden; "GO_DESTROYED" and "TRGT_DEST" empty the slot of their object at once.
#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class RectTransform;
}

class HudRadialDirIndicator2 : public engine::Component {
public:
    static constexpr int kSlots = 10;
    static constexpr float kMinDistSqr = 14400;  // pointers only beyond 120 units

    engine::Ref<engine::Transform> mPlayer;               // the viewpoint (the player camera)
    float mRadius = 0;                                    // editor value
    engine::Vector2 mCenterOffset;                        // editor value
    float mDotThreshold = 0.7f;                           // view-cone limit
    int mNumPointers = kSlots;                            // pointers made when the ring wakes
    engine::Ref<engine::RectTransform> mPointerTemplate;  // template of one pointer

    void AddTarget(engine::Transform* t, engine::Color c, engine::Vector3 o);
    void AddTarget(engine::Transform* t, engine::Color c) { AddTarget(t, c, engine::Vector3::zero()); }
    void AddTarget(engine::Transform* t) { AddTarget(t, engine::Color(1, 1, 1, 1), engine::Vector3::zero()); }
    void SetTarget(engine::Transform* t, engine::Color c, engine::Vector3 o);
    void SetTarget(engine::Transform* t, engine::Color c) { SetTarget(t, c, engine::Vector3::zero()); }
    void SetTarget(engine::Transform* t) { SetTarget(t, engine::Color(1, 1, 1, 1), engine::Vector3::zero()); }
    void RemoveTarget(engine::Transform* t);
    void ClearTargets();
    // Index of the slot holding t, or -1.
    int FindTarget(const engine::Transform* t) const;
    // Index of the first empty slot, or -1.
    int FindFreeSlot(bool search = false) const;
    void Player(engine::Transform* viewpoint) { mPlayer = viewpoint; }

    // Test and HUD reads.
    engine::Transform* TargetAt(int i) const { return mTargets[static_cast<size_t>(i)].Get(); }
    engine::RectTransform* PointerAt(int i) const { return mPointers[static_cast<size_t>(i)].Get(); }

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void OnObjectGone(const engine::Message& msg);
    void OnTargetDestroyed(const engine::Message& msg);
    void RemoveObject(const engine::GameObject* go);
    void ShowPointer(int i, bool show);

    std::array<engine::Ref<engine::Transform>, kSlots> mTargets;
    std::array<engine::Ref<engine::RectTransform>, kSlots> mPointers;
    std::array<engine::Vector3, kSlots> mOffsets;
};
