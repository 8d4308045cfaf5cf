/*
 * Each frame, touches that pass the Inside test go through TouchDrag::Step, which works on the
 * drag state held in this component. The pinch or drag it reports is then scaled and handed to the
 * camera.
 */
#include "flight/cameras/CamAircraftTestInput.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Screen.hpp"
#include "flight/cameras/CamAircraft.hpp"
#include "flight/input/TouchDrag.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(CamAircraftTestInput) {
    type.ENGINE_FIELD(mTouchAreaWPct)
        .ENGINE_FIELD(mTouchAreaHPct)
        .ENGINE_FIELD(mDeltaThresholdConst)
        .ENGINE_FIELD(mCamAircraft);
}

bool CamAircraftTestInput::Inside(engine::Vector2 p) const {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // Edges count as inside: on a 1000-pixel width, a fraction of 0.5 accepts x from 250 to 750.
    return std::fabs(p.x - w / 2) <= mTouchAreaWPct * w / 2 &&
           std::fabs(p.y - h / 2) <= mTouchAreaHPct * h / 2;
}

void CamAircraftTestInput::Start() {
    // A camera already assigned through the registered field is kept.
    if (!mCamAircraft) mCamAircraft = GetGameObject()->GetComponent<CamAircraft>();
    mDeltaThreshold = mDeltaThresholdConst;
}

void CamAircraftTestInput::Update() {
    // Runs before the camera check, so the touch state stays current even with no camera.
    TouchDrag::Result r = TouchDrag::Step([this](engine::Vector2 p) { return Inside(p); }, mOldTouchPos,
                                          mPrevTouch, mDeltaThreshold, mDeltaThresholdConst);
    CamAircraft* cam = mCamAircraft.Get();
    if (!cam) return;
    if (r.pinch) cam->Zoom(r.pinchDelta * 0.05f * ZennTime::deltaUiTime);
    if (r.drag) {
        cam->MoveHorz(0.5f * r.dragDelta.x);
        cam->MoveVert(0.5f * r.dragDelta.y);
    }
}
