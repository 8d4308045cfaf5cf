/*
 * Ties the drift to an object's transform and gates it by what the cameras report.
 * OnCameraAboutToRender raises mNeedUpdate, and Update consumes it, steps the drift and writes the
 * local rotation. Awake must store the rest rotation first, as each new rotation is built from it
 * and not from the last one.
 */
#include "flight/movers/ShipFloating.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/ComponentLog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(ShipFloating) {
    type.ENGINE_FIELD(mDriftRetargetMin)
        .ENGINE_FIELD(mDriftRetargetMax)
        .ENGINE_FIELD(mYawDrift)
        .ENGINE_FIELD(mPitchDrift)
        .ENGINE_FIELD(mRollDrift)
        .ENGINE_FIELD(mSkipIfCulled)
        .ENGINE_FIELD(mCullDist);
}

void ShipFloating::Awake() {
    mInitialRot = GetTransform()->GetLocalRotation();
}

void ShipFloating::OnEnable() {
    ZeroDrift();
    mNeedUpdate = false;
    // The lambda holds a bare this, so OnDisable has to detach it.
    mRenderNotice.Attach(this, [this](engine::Camera& camera) { OnCameraAboutToRender(camera); });
}

void ShipFloating::OnDisable() {
    mRenderNotice.Detach();
}

void ShipFloating::OnCameraAboutToRender(engine::Camera& camera) {
    const engine::Vector3 d = camera.GetTransform()->GetPosition() - GetTransform()->GetPosition();
    // Squares are compared to avoid a root, and a far camera does not clear the mark of a near
    // one.
    if (d.SqrMagnitude() < mCullDist * mCullDist) mNeedUpdate = true;
}

void ShipFloating::Update() {
    if (mSkipIfCulled) {
        if (GetGameObject()->GetComponent<engine::Renderer>()) {
            // Returning here also freezes the retarget timer, so the drift later resumes where it
            // stopped.
            if (!mNeedUpdate) return;
        } else if (!mWarnedNoRenderer.Written()) {
            mWarnedNoRenderer.Warning(engine::LogPrefix(this) +
                                      "no renderer to cull by, drifting every frame");
        }
    }
    mNeedUpdate = false;
    StepDrift(ZennTime::deltaGameTime);
    GetTransform()->SetLocalRotation(DriftRotation());
}
