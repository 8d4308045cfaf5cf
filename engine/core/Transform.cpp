/*
 * Keeps a transform's local pose and derives its world pose from the chain of parents only when
 * something reads it. A change ends in MarkWorldStale, which takes a new stamp for this transform
 * and passes staleness down the subtree; a world read goes through RefreshWorld, which rebuilds
 * stale parents first. The world-space setters turn their argument into local values through the
 * parent's world pose and then join the same path. The walk down stops at a transform that is
 * already stale, which is right only while nothing is marked fresh below a stale parent.
 */
#include "engine/core/Transform.hpp"

#include <cstring>

#include "engine/core/GameObject.hpp"
#include "engine/core/SafePoint.hpp"

namespace engine {

namespace {
uint64_t gLocalStamps = 0;  // the last stamp given to a local change of any transform

// A parent scale of 0 on an axis gives 0 here; a plain division would put an infinity or NaN into
// the local scale and from there into the world matrices below.
float SafeDiv(float a, float b) {
    return b != 0 ? a / b : 0;
}

}  // namespace

void Transform::SetLocalRotation(const Quaternion& q) {
    const Quaternion n = Quaternion::Normalize(q);
    // Writing back the very same bits changes no pose: the kept world pose stays valid.
    if (std::memcmp(&n, &mLocalRotation, sizeof n) == 0) return;
    mLocalRotation = n;
    MarkWorldStale();
}
Vector3 Transform::GetLocalEulerAngles() const {
    return mLocalRotation.EulerAngles();
}
void Transform::SetLocalEulerAngles(const Vector3& e) {
    mLocalRotation = Quaternion::Euler(e);
    MarkWorldStale();
}
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    mLocalPosition = p;
    mLocalRotation = Quaternion::Normalize(q);
    // One mark covers both writes, so the version and the stamp move once, not twice.
    MarkWorldStale();
}

void Transform::MarkWorldStale() {
    // Only the transform that was written gets a stamp; its descendants go through MarkPoseStale
    // and keep theirs. With A above B and both fresh, writing A moves both versions but only A's
    // stamp; writing A again before any world read moves A's version alone.
    mLocalStamp = ++gLocalStamps;
    MarkPoseStale();
}

void Transform::MarkPoseStale() {
    // A stale transform's subtree is stale already: a world pose is only ever computed after its
    // parent's. The version moves on every call: a root read by its local pose is never refreshed.
    ++mPoseVersion;
    // This comes before the early return so that a watcher on an already stale transform is told
    // as well.
    if (mPoseWatched) [[unlikely]]
        PoseWatchMoved();
    if (mWorldStale) return;
    MarkSubtreeStale();
}

void Transform::MarkSubtreeStale() {
    mWorldStale = true;
    const GameObject* go = GetGameObject();
    if (!go) return;
    for (size_t i = 0; i < go->ChildCount(); ++i)
        go->GetChild(i)->GetTransform()->MarkPoseStale();
}

void Transform::PoseWatchMoved() const {
    // Cleared before the hooks run, so a component that calls WatchPose() from its hook stays
    // registered for the next move.
    mPoseWatched = false;
    const GameObject* go = GetGameObject();
    if (!go) return;
    for (const auto& c : go->Components())
        if (c) c->OnWatchedPoseMoved();
}

void Transform::RebuildWorld() const {
    Matrix4x4 local = Matrix4x4::TRS(mLocalPosition, mLocalRotation, mLocalScale);
    const Transform* p = mParent;
    if (p) {
        // The parent must be fresh before its matrix is used. The call recurses up to the nearest
        // fresh ancestor, which also keeps the rule that no fresh transform sits below a stale
        // one.
        p->RefreshWorld();
        mWorldMatrix = p->mWorldMatrix * local;
        // Composed from quaternions, not read back from the matrix, so scale does not disturb it.
        mWorldRotation = p->mWorldRotation * mLocalRotation;
    } else {
        mWorldMatrix = local;
        mWorldRotation = mLocalRotation;
    }
    mWorldStale = false;
    // The inverse is only dropped here; WorldToLocalMatrix computes it again when somebody asks.
    mInverseValid = false;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    RefreshWorld();
    return mWorldMatrix;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
    // Must come before the test below, because a rebuild is what clears mInverseValid.
    RefreshWorld();
    if (!mInverseValid) {
        mWorldInverse = mWorldMatrix.Inverse();
        mInverseValid = true;
    }
    return mWorldInverse;
}

void Transform::SetPosition(const Vector3& pos) {
    const Transform* p = GetParent();
    // Undoes the parent's world matrix. Under an unrotated parent at x = 10 with scale 2, a world
    // x of 14 is stored as (14 - 10) / 2 = 2.
    mLocalPosition = p ? p->WorldToLocalMatrix().MultiplyPoint3x4(pos) : pos;
    MarkWorldStale();
}

void Transform::SetRotation(const Quaternion& q) {
    const Transform* p = GetParent();
    // World rotation is parent * local, so the local one is inverse(parent) * world.
    // SetLocalRotation then normalizes it and skips the marking if no bit changed.
    SetLocalRotation(p ? Quaternion::Inverse(p->GetRotation()) * q : q);
}

Vector3 Transform::GetEulerAngles() const {
    // mEulerValid is needed beside the version: on a transform that never changed, both versions
    // are 0 and would match before mEuler was ever computed.
    RefreshWorld();
    // Kept until the pose changes: an equal version means the same world rotation.
    if (!mEulerValid || mEulerVersion != mPoseVersion) {
        mEuler = mWorldRotation.EulerAngles();
        mEulerVersion = mPoseVersion;
        mEulerValid = true;
    }
    return mEuler;
}
void Transform::SetEulerAngles(const Vector3& e) {
    SetRotation(Quaternion::Euler(e));
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    if (GetParent()) {
        SetPosition(p);
        SetRotation(q);
        return;
    }
    // A root: its local pose is its world pose, with the same stamps as the two writes.
    mLocalPosition = p;
    // Cannot be left to SetLocalRotation, which returns without marking when the rotation is
    // unchanged.
    MarkWorldStale();
    SetLocalRotation(q);
}

Vector3 Transform::GetLossyScale() const {
    Matrix4x4 m = LocalToWorldMatrix();
    Quaternion r = GetRotation();
    Vector3 c0 = m.MultiplyVector(Vector3(1, 0, 0));
    Vector3 c1 = m.MultiplyVector(Vector3(0, 1, 0));
    Vector3 c2 = m.MultiplyVector(Vector3(0, 0, 1));
    // Projects each transformed axis on the matching rotated axis instead of taking its length, so
    // the sign survives: an unrotated root with x scale -2 reports -2, not 2.
    return {Vector3::Dot(r * Vector3(1, 0, 0), c0), Vector3::Dot(r * Vector3(0, 1, 0), c1),
            Vector3::Dot(r * Vector3(0, 0, 1), c2)};
}

Vector3 Transform::Forward() const {
    return GetRotation() * Vector3(0, 0, 1);
}
Vector3 Transform::Right() const {
    return GetRotation() * Vector3(1, 0, 0);
}
Vector3 Transform::Up() const {
    return GetRotation() * Vector3(0, 1, 0);
}
void Transform::SetForward(const Vector3& v) {
    SetRotation(Quaternion::LookRotation(v, Vector3(0, 1, 0)));
}
void Transform::SetUp(const Vector3& v) {
    // The result depends on v alone: any turn the object had about that axis before is replaced,
    // not kept.
    SetRotation(Quaternion::FromToRotation(Vector3(0, 1, 0), v));
}
void Transform::SetRight(const Vector3& v) {
    SetRotation(Quaternion::FromToRotation(Vector3(1, 0, 0), v));
}

Vector3 Transform::TransformDirection(const Vector3& d) const {
    return GetRotation() * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    return LocalToWorldMatrix().MultiplyVector(v);
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(p);
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(GetRotation()) * d;
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return WorldToLocalMatrix().MultiplyVector(v);
}

void Transform::Translate(const Vector3& v, Space relativeTo) {
    // Self uses the rotation but not the scale, so a move of 3 covers 3 world units even on an
    // object scaled by 2.
    SetPosition(GetPosition() + (relativeTo == Space::Self ? TransformDirection(v) : v));
}

void Transform::Translate(const Vector3& v, const Transform* relativeTo) {
    SetPosition(GetPosition() + (relativeTo ? relativeTo->TransformDirection(v) : v));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion e = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left.
        SetLocalRotation(mLocalRotation * e);
    } else {
        SetRotation(e * GetRotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    Vector3 worldAxis = relativeTo == Space::Self ? TransformDirection(axis) : axis;
    SetRotation(Quaternion::AngleAxis(angle, worldAxis) * GetRotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the point, then turns the object by the same rotation. A half turn
    // about y around (1, 0, 0) takes (3, 0, 0) to (-1, 0, 0).
    SetPosition(point + q * (GetPosition() - point));
    SetRotation(q * GetRotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 forward = worldPoint - GetPosition();
    // The limit is on the squared length, so it means a distance under 1e-6; the rotation is then
    // left as it was.
    if (forward.SqrMagnitude() < 1e-12f) return;  // nothing to look along
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->GetPosition(), worldUp);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    SafePoint scope;  // the move runs hooks; this transform stays readable until it returns
    GameObject* go = GetGameObject();
    GameObject* newParent = parent ? parent->GetGameObject() : nullptr;
    if (newParent == go->GetParent()) return;
    // The world pose has to be read before Reparent, while the old chain of parents still defines
    // it.
    Vector3 pos = GetPosition();
    Quaternion rot = GetRotation();
    Vector3 scale = GetLossyScale();
    go->Reparent(newParent);
    if (go->GetParent() != newParent) return;  // refused
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Vector3 ps = parent ? parent->GetLossyScale() : Vector3(1, 1, 1);
        // World scale 6 under a parent of world scale 2 becomes local 3. The field is written
        // directly, so the mark below is needed.
        mLocalScale = {SafeDiv(scale.x, ps.x), SafeDiv(scale.y, ps.y), SafeDiv(scale.z, ps.z)};
        MarkWorldStale();
    }
}

Transform* Transform::GetRoot() const {
    GameObject* go = GetGameObject();
    while (go->GetParent())
        go = go->GetParent();
    return go->GetTransform();
}

size_t Transform::ChildCount() const {
    return GetGameObject()->ChildCount();
}

Transform* Transform::GetChild(size_t index) const {
    GameObject* c = GetGameObject()->GetChild(index);
    return c ? c->GetTransform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* c = GetGameObject()->FindChild(path);
    return c ? c->GetTransform() : nullptr;
}

bool Transform::IsChildOf(const Transform* parent) const {
    return parent && GetGameObject()->IsChildOf(parent->GetGameObject());
}

int Transform::GetSiblingIndex() const {
    return GetGameObject()->GetSiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    GetGameObject()->SetSiblingIndex(index);
}
void Transform::SetAsFirstSibling() {
    GetGameObject()->SetSiblingIndex(0);
}
void Transform::SetAsLastSibling() {
    // 1 << 30 stands for a place past the last sibling, so the number of siblings is not looked
    // up.
    GetGameObject()->SetSiblingIndex(1 << 30);
}

void Transform::DetachChildren() {
    GameObject* go = GetGameObject();
    // A move takes child 0 out of the list and the next one slides into its place; a rising index
    // would skip every second child.
    while (go->ChildCount() > 0)
        go->GetChild(0)->GetTransform()->SetParent(nullptr, true);
}

}  // namespace engine
