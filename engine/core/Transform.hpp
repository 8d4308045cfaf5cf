#pragma once
// Transform: the pose of a game object relative to its parent (position, rotation, scale), with
// the world-space views and conversions derived from the chain of parents. The world matrix and
// rotation are kept once computed and recomputed only after this transform, a parent or the
// parent itself changed (every local write and every re-parenting marks the subtree stale), so
// reads cost nothing extra and give the same values as a fresh walk up the chain. The inverse
// (world to local) and the world Euler angles are kept the same way once asked for.
#include <cstdint>

#include "engine/base/Prefetch.hpp"
#include "engine/core/Component.hpp"
#include "engine/math/Matrix4x4.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

enum class Space {
    World = 0,  // world axes
    Self = 1,   // the transform's own axes
};

class Transform final : public Component {
public:
    // Local pose, relative to the parent.
    const Vector3& GetLocalPosition() const { return mLocalPosition; }
    void SetLocalPosition(const Vector3& p) {
        mLocalPosition = p;
        MarkWorldStale();
    }
    const Quaternion& GetLocalRotation() const { return mLocalRotation; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& GetLocalScale() const { return mLocalScale; }
    void SetLocalScale(const Vector3& s) {
        mLocalScale = s;
        MarkWorldStale();
    }
    Vector3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& e);
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    // World pose.
    Vector3 GetPosition() const {
        if (!mParent) return mLocalPosition;
        mParent->RefreshWorld();
        return mParent->mWorldMatrix.MultiplyPoint3x4(mLocalPosition);
    }
    void SetPosition(const Vector3& p);
    Quaternion GetRotation() const {
        RefreshWorld();
        return mWorldRotation;
    }
    void SetRotation(const Quaternion& q);
    Vector3 GetEulerAngles() const;
    void SetEulerAngles(const Vector3& e);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    // World scale read off the world matrix in the object's own axes (exact without skew).
    Vector3 GetLossyScale() const;

    // Unit axes in world space; setting one turns the object to face it.
    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;
    void SetForward(const Vector3& v);
    void SetUp(const Vector3& v);
    void SetRight(const Vector3& v);

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;

    // Points get position, rotation and scale; directions only rotation; vectors rotation and scale.
    Vector3 TransformPoint(const Vector3& p) const {
        RefreshWorld();
        return mWorldMatrix.MultiplyPoint3x4(p);
    }
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& v, Space relativeTo = Space::Self);
    void Translate(const Vector3& v, const Transform* relativeTo);
    // Euler angles in degrees applied z, x, y.
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3(0, 1, 0));
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3(0, 1, 0));

    // Hierarchy.
    Transform* GetParent() const { return mParent; }
    // worldPositionStays keeps the world pose; otherwise the local pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* GetRoot() const;
    size_t ChildCount() const;
    Transform* GetChild(size_t index) const;
    // A child by name or path "A/B"; null when missing.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* parent) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    // Moves every child to the scene root, keeping world poses.
    void DetachChildren();

    // Marks the kept world pose of this transform and everything below it as stale (the object
    // was moved under another parent, or a local value changed).
    void MarkWorldStale();

    // Moves on whenever this transform's world pose or scale may have changed (its own local
    // values, an ancestor's, or its parent). Equal versions mean an unchanged pose.
    uint64_t GetPoseVersion() const { return mPoseVersion; }
    // The next time the pose version moves, every component of the object hears
    // OnWatchedPoseMoved() (then no more until asked again).
    void WatchPose() const { mPoseWatched = true; }
    // The stamp of the last change to this transform's own local values or its parent (not an
    // ancestor's): a process-wide count, so a later change always gives a larger stamp than any
    // earlier one of any transform. Equal stamps down a chain of transforms mean the same poses
    // relative to the top of the chain.
    uint64_t GetLocalStamp() const { return mLocalStamp; }

    // Asks for the memory the pose reads and writes touch, ahead of them (a loop over many
    // transforms calls it a few transforms ahead, so their loads overlap).
    void PrefetchPose() const {
        // From the component's object pointer (a write reaches the children through it) through
        // the kept world matrix.
        PrefetchLines(reinterpret_cast<const char*>(this) + sizeof(Object), &mWorldMatrix + 1);
    }
    // The same for the pose version's line alone (a scan comparing versions).
    void PrefetchPoseVersion() const { __builtin_prefetch(&mPoseVersion); }

private:
    friend class GameObject;  // keeps mParent as the object's parent changes

    // Recomputes the kept world matrix and rotation when stale.
    void RefreshWorld() const {
        if (mWorldStale) RebuildWorld();
    }
    void RebuildWorld() const;
    // Marks this transform's kept world pose and its subtree's stale (an ancestor changed).
    void MarkPoseStale();
    // MarkPoseStale's part for a transform that was not stale: it and its subtree become stale.
    [[gnu::noinline]] void MarkSubtreeStale();
    // Tells the components the watched pose moved.
    [[gnu::noinline]] void PoseWatchMoved() const;

    // What the pose reads and writes touch comes first, together: the local pose, the parent, the
    // version and stamp, and the kept world pose; the kept inverse and Euler angles after.
    Vector3 mLocalPosition;
    Quaternion mLocalRotation;
    Vector3 mLocalScale{1, 1, 1};
    Transform* mParent = nullptr;        // the parent object's transform, or null at the root
    uint64_t mPoseVersion = 0;           // see GetPoseVersion
    uint64_t mLocalStamp = 0;            // see GetLocalStamp
    mutable bool mWorldStale = true;     // a stale transform's descendants are all stale too
    mutable bool mInverseValid = false;  // mWorldInverse is the inverse of the current mWorldMatrix
    mutable bool mEulerValid = false;    // mEuler has been read at all
    mutable bool mPoseWatched = false;   // WatchPose() was asked since the version last moved
    mutable Quaternion mWorldRotation;   // world rotation, valid unless mWorldStale
    mutable Matrix4x4 mWorldMatrix;      // local-to-world, valid unless mWorldStale
    mutable Matrix4x4 mWorldInverse;     // world-to-local, valid while mInverseValid
    mutable Vector3 mEuler;              // GetEulerAngles() as of pose version mEulerVersion
    mutable uint64_t mEulerVersion = 0;  // the pose version mEuler was read at
};

}  // namespace engine
