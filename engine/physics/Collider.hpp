#pragma once
// Collider: the abstract base of every collision shape on a game object. A collider belongs to the
// nearest enabled Rigidbody on its object or above it (a compound when several share one body);
// without one it is static. Colliders register with the runtime's physics world while they are
// enabled on an active object. A trigger takes part in overlap callbacks but not in contacts.
#include <array>
#include <cstring>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Ray.hpp"
#include "engine/physics/PhysicsShape.hpp"

namespace engine {

class PhysicsWorld;
class Rigidbody;
class Transform;
struct RaycastHit;

// How two materials' values combine; when the two sides differ the later member wins.
enum class PhysicsMaterialCombine {
    Average = 0,   // mean of the two values
    Minimum = 1,   // the smaller value
    Multiply = 2,  // the product
    Maximum = 3,   // the larger value
};

struct PhysicsMaterial {
    float dynamicFriction = 0.6f;  // friction coefficient while sliding (0..)
    float staticFriction = 0.6f;   // friction coefficient while at rest against the surface (0..)
    float bounciness = 0;          // restitution 0 (no bounce) .. 1 (no energy lost)
    PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;  // rule for friction
    PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;    // rule for bounciness

    // Combines a and b with the rule of higher priority of ca and cb.
    static float Combine(float a, float b, PhysicsMaterialCombine ca, PhysicsMaterialCombine cb);
};

class Collider : public Component {
public:
    bool GetIsTrigger() const { return mIsTrigger; }
    void SetIsTrigger(bool trigger) { mIsTrigger = trigger; }
    const PhysicsMaterial& GetMaterial() const { return mMaterial; }
    void SetMaterial(const PhysicsMaterial& material) { mMaterial = material; }

    // World-space box around the shape as its transform stands now.
    Bounds GetBounds() const;
    // The nearest enabled Rigidbody on this object or above it; null for a static collider.
    Rigidbody* GetAttachedRigidbody() const;
    // The point of the shape nearest to worldPoint (worldPoint itself when inside).
    Vector3 ClosestPoint(const Vector3& worldPoint) const;
    // Casts the ray against this collider alone (whatever its layer or trigger flag).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // The shape in world space, built from the transform as it stands now.
    virtual void BuildShape(phys::PhysicsShape& out) const = 0;
    // Volume in m³ used to share a body's mass among its colliders (0: carries no mass).
    virtual float Volume() const { return 0; }
    // The collider's own fields its shape is built from (centre, size, ...): the physics world
    // rebuilds a shape only when these, the scale or the pose changed since the last build.
    using ShapeFields = std::array<float, 6>;
    virtual ShapeFields GetShapeFields() const { return {}; }

    void OnEnable() override;
    void OnDisable() override;

    bool mIsTrigger = false;    // overlap callbacks only, no contact response
    PhysicsMaterial mMaterial;  // friction and bounciness

protected:
    // Largest absolute component of the transform's world scale.
    float MaxScale() const;
    // For a subclass's constructor: GetShapeFields() returns the `count` (4 or 6) floats from
    // `first` on (the last of them an int field, as a float, when lastIsInt), then zeros, so the
    // world reads them without a call.
    void SetShapeFieldsAt(const void* first, int count, bool lastIsInt = false);
    // For a subclass's constructor: the shape is a heightfield (rebuilt at every sync).
    void SetHeightfield() { mHeightfield = true; }
    // GetShapeFields() without a virtual call where the subclass told where its fields lie.
    ShapeFields ReadShapeFields() const;
    // ReadShapeFields() is bit for bit mSyncedFields (a NaN field too).
    bool SameShapeFields() const;

    // A static collider found still asks its transform to tell it when the pose version moves: the
    // flag in mSyncedPoseVersion's top bit says the version is still the synced one (the low bits),
    // so the world's scan need not read the transform.
    void OnWatchedPoseMoved() override { mSyncedPoseVersion &= ~kPoseWatched; }

private:
    friend class PhysicsWorld;
    static constexpr uint64_t kPoseWatched = uint64_t(1) << 63;
    // The synced pose version without the watch flag.
    uint64_t SyncedPoseVersion() const { return mSyncedPoseVersion & ~kPoseWatched; }
    PhysicsWorld* mWorld = nullptr;  // the world this collider is registered with, or null
    uint64_t mWorldId = 0;           // registration order in that world (fixed iteration order)
    phys::PhysicsShape mShape;       // world shape as of the last sync
    Vector3 mSyncedPosition;         // transform world position at the last sync
    Quaternion mSyncedRotation;      // transform world rotation at the last sync
    Vector3 mSyncedScale;            // product of the local scales up the hierarchy at the last sync
    // With a body: the shape in the axes of the body's frame (its transform's world position and
    // rotation), so a moving body's collider is placed from the body's pose rather than rebuilt
    // from its own transform. Valid for mLocalBody while the transforms from this collider's up to
    // (not including) the body's keep local stamps up to mLocalStamp and the scale of the body's
    // chain stays mLocalScale.
    phys::PhysicsShape mLocalShape;
    const Rigidbody* mLocalBody = nullptr;  // the body mLocalShape is kept for (null: none kept)
    uint64_t mLocalStamp = 0;               // largest local stamp below the body at the build
    Vector3 mLocalScale;                    // the body's frame scale at the build
    int mLeaf = -1;                         // index among the static tree's leaves, -1 when not in the tree
    uint32_t mLayerBit = 0;                 // 1 << its object's layer, as the world last read it
    bool mPending = false;                  // static, built, waiting in the world's pending list for the tree
    uint64_t mPendingStep = 0;              // the world's step count when it joined the pending list
    // Moving with a body: the static tree's leaves (indices) whose boxes meet the region
    // mNearLo..mNearHi, as the tree gave them at the world's static stamp mNearStamp (0: none).
    std::vector<int> mNearLeaves;
    Vector3 mNearLo, mNearHi;
    uint64_t mNearStamp = 0;
    uint64_t mNearStep = 0;  // the world's step count when the region was gathered
    float mNearPerStep = 0;  // the travel per step it was gathered for, metres
    // The components that hear its contact and trigger callbacks (its object's, then its body's
    // object's), gathered at these component stamps of the two objects (0: not gathered; the
    // body's 0 when it has none or it is on the collider's own object).
    std::vector<Ref<Component>> mReceivers;
    uint64_t mReceiversStamp = 0;
    uint64_t mReceiversBodyStamp = 0;
    uint32_t mReceiverHooks = 0;  // the receivers' callback bits together
    // The objects' hierarchy change count and the body when the receivers were last found
    // current: while neither moves, no component stamp has changed.
    uint64_t mReceiversChanges = 0;
    const Rigidbody* mReceiversBody = nullptr;

    Rigidbody* mBody = nullptr;             // the body the world attached it to, or null (static)
    const Transform* mTransform = nullptr;  // its object's transform, kept while registered

    // What the world's scan of every collider at each step reads of it, last and from the start of
    // a cache line, so that a subclass's own shape fields (up to six floats) follow in the same
    // line (a derived class's members start in its base's tail padding).
    alignas(64) uint64_t mSyncedPoseVersion = 0;  // the transform's pose version at the last sync
    ShapeFields mSyncedFields{};                  // GetShapeFields() at the last sync
    bool mShapeValid = false;                     // mShape has been built at least once
    bool mMovesAlone = false;   // without a body, but moved since it joined: with the moving colliders
    bool mWithMoving = false;   // mBody or mMovesAlone: the scan lists it among the moving
    bool mHeightfield = false;  // its shape is a heightfield, read from its transform at every sync
    // GetShapeFields() is these many floats of the object's own, mFloatFieldsAt bytes from its
    // start, then zeros (0: only GetShapeFields() tells).
    uint8_t mFloatFields = 0;
    bool mLastFieldIsInt = false;  // the last of those is an int field
    uint16_t mFloatFieldsAt = 0;
};

inline Collider::ShapeFields Collider::ReadShapeFields() const {
    if (mFloatFields == 0) return GetShapeFields();
    ShapeFields fields{};
    const char* at = reinterpret_cast<const char*>(this) + mFloatFieldsAt;
    std::memcpy(fields.data(), at, 4 * sizeof(float));
    if (mFloatFields > 4) std::memcpy(fields.data() + 4, at + 4 * sizeof(float), 2 * sizeof(float));
    if (mLastFieldIsInt) {
        int value = 0;
        std::memcpy(&value, &fields[mFloatFields - 1u], sizeof value);
        fields[mFloatFields - 1u] = float(value);
    }
    return fields;
}

inline bool Collider::SameShapeFields() const {
    if (mFloatFields == 0 || mLastFieldIsInt) {
        const ShapeFields fields = ReadShapeFields();
        return std::memcmp(fields.data(), mSyncedFields.data(), sizeof fields) == 0;
    }
    // Four floats, then two more or (for four) the synced copy's own zeros.
    const char* live = reinterpret_cast<const char*>(this) + mFloatFieldsAt;
    const char* synced = reinterpret_cast<const char*>(mSyncedFields.data());
    const char* tail = mFloatFields > 4 ? live + 16 : synced + 16;
    uint64_t a[3], b[3];
    std::memcpy(a, live, 16);
    std::memcpy(a + 2, tail, 8);
    std::memcpy(b, synced, 24);
    return ((a[0] ^ b[0]) | (a[1] ^ b[1]) | (a[2] ^ b[2])) == 0;
}

}  // namespace engine
