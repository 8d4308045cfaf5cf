/*
 * Two input paths drive one CamAircraft, looked up once at start; without it neither moves a
 * camera. The stick is polled each frame, while drags arrive as events measured from mOldPosition,
 * which the press, drag and release handlers share.
 */
#include "flight/cameras/CamAircraftPanner.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "flight/cameras/CamAircraft.hpp"
#include "framework/camera/CameraHelper.hpp"
#include "framework/camera/CameraManager.hpp"

ENGINE_REGISTER_COMPONENT(CamAircraftPanner) {
    type.ENGINE_FIELD(mDeltaThresholdConst).ENGINE_FIELD(mCamAircraft);
}

void CamAircraftPanner::Start() {
    Zenn::CameraManager* registry = Zenn::CameraManager::instance();
    CameraHelper* helper = registry ? registry->Find("CamPlayer") : nullptr;
    mCamAircraft = helper ? helper->GetComponent<CamAircraft>() : nullptr;
}

void CamAircraftPanner::Update() {
    CamAircraft* cam = mCamAircraft.Get();
    if (!cam) return;
    cam->MoveHorz(engine::Input::GetAxisRaw("RSX2"));
    cam->MoveVert(engine::Input::GetAxisRaw("RSY2"));
}

void CamAircraftPanner::OnPress(const engine::PointerEventData& data) {
    // Seeds the reference point, so the first drag step is measured from the press and not from
    // where an earlier drag ended.
    mOldPosition = data.position;
}

void CamAircraftPanner::OnRelease(const engine::PointerEventData& data) {
    mOldPosition = data.position;
}

void CamAircraftPanner::OnMouseDrag(const engine::PointerEventData& data) {
    mDeltaMove = data.position - mOldPosition;
    mDeltaThreshold -= mDeltaMove.Magnitude();
    if (mDeltaThreshold < 0) {
        if (CamAircraft* cam = mCamAircraft.Get()) {
            // While panning, a step of (20, -4) pixels passes 5 to MoveHorz and -1 to MoveVert.
            cam->MoveHorz(0.25f * mDeltaMove.x);
            cam->MoveVert(0.25f * mDeltaMove.y);
        }
    } else {
        mDeltaThreshold = mDeltaThresholdConst;
    }
    mOldPosition = data.position;
}
