/*
 * Overrides the rig's camera position in two phases. While SurfaceAbove reports a hit, the camera
 * is smoothed from its last position to a point over the surface; once the hit is gone, a timer
 * blends it back to the rig. mLastPos hands the position from one phase to the other, and
 * mLastPlanePos gives the lift its start.
 */
#include "framework/camera/AboveGroundHelper.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Terrain.hpp"
#include "framework/camera/CamBase.hpp"
#include "framework/camera/CameraHelper.hpp"
#include "framework/camera/CameraManager.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(AboveGroundHelper) {
    type.ENGINE_FIELD(mSmoothTime);
}

void AboveGroundHelper::Start() {
    mTerMask = (1 << TER_MASK) | (1 << H2O_MASK);
    mCamera = GetComponent<CamBase>();
    mCamHelper = GetComponent<CameraHelper>();
}

void AboveGroundHelper::OnEnable() {
    mFirstFrame = true;
}

void AboveGroundHelper::LookAtTarget() {
    CamBase* rig = mCamera.Get();
    if (engine::Transform* target = rig ? rig->mTarget.Get() : nullptr) GetTransform()->LookAt(target);
}

bool AboveGroundHelper::SurfaceAbove(const engine::Vector3& position, engine::RaycastHit& hit) const {
    // Looking down from high above: heightfields stop rays from above only, and a ray that starts
    // inside a body of water would not see its surface, so an upward ray misses both.
    const engine::Vector3 from = position + engine::Vector3::up() * kProbeHeight;
    return engine::Physics::Raycast(from, engine::Vector3::down(), hit, kProbeHeight, mTerMask);
}

void AboveGroundHelper::LateUpdate() {
    CameraHelper* helper = mCamHelper.Get();
    Zenn::CameraManager* manager = Zenn::CameraManager::gInstance.Get();
    if (!helper || !manager || manager->GetCurCamera() != helper) return;

    if (!mTerrain) mTerrain = engine::Terrain::ActiveTerrain();

    engine::Transform* t = GetTransform();
    const engine::Vector3 rigPos = t->GetPosition();  // where the rig put the camera this frame
    engine::RaycastHit hit;
    if (SurfaceAbove(rigPos, hit)) {
        if (!mUnderGround) {
            mUnderGround = true;
            // No position from the frame before is taken right after enabling, so the lift starts
            // at the rig's own.
            if (mFirstFrame) mLastPlanePos = rigPos;
            mLastPos = mLastPlanePos;
            mCurVel = engine::Vector3::zero();
        }
        const engine::Vector3 goal = hit.point + engine::Vector3::up() * kLift;
        // Continues from the position set here last, not from the rig's pose, which would undo the
        // progress made.
        const engine::Vector3 pos =
            engine::Vector3::SmoothDamp(mLastPos, goal, mCurVel, mSmoothTime, engine::Time::DeltaTime());
        t->SetPosition(pos);
        mLastPos = pos;
        // The rig aimed from another position, so the aim is redone after the move.
        LookAtTarget();
    } else {
        if (mUnderGround) {
            mUnderGround = false;
            mExitTimer = kExitTime;
            mCurVel = engine::Vector3::zero();
        }
        if (mExitTimer > 0) {
            mExitTimer = engine::Mathf::Max(0.0f, mExitTimer - ZennTime::deltaUiTime);
            // With 4 s left, a is 1 - 4/5 = 0.2. mLastPos moves along too, so the steps compound
            // and the gap closes faster than linearly; at 0 s a is 1 and the camera is on the
            // rig's path.
            const float a = engine::Mathf::Clamp01(1 - mExitTimer / kExitTime);
            const engine::Vector3 pos = mLastPos + (rigPos - mLastPos) * a;
            t->SetPosition(pos);
            mLastPos = pos;
            LookAtTarget();
        }
    }
    mLastPlanePos = t->GetPosition();
    mFirstFrame = false;
}
