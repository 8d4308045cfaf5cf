/*
 * Turns touch gestures into calls on an orbit rig. Start finds the rig and works out the screen
 * scale; each Update passes the area test and the stored drag state to TouchDrag::Step, then
 * forwards any pinch or drag it reports.
 */
#include "flight/cameras/CamPreviewOrbitTestInput.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/render/Screen.hpp"
#include "flight/cameras/CamPreviewOrbit.hpp"
#include "flight/input/TouchDrag.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(CamPreviewOrbitTestInput) {
    type.ENGINE_FIELD(mPxLeft)
        .ENGINE_FIELD(mPxRight)
        .ENGINE_FIELD(mPxTop)
        .ENGINE_FIELD(mPxBottom)
        .ENGINE_FIELD(mDeltaThresholdConst)
        .ENGINE_FIELD(mCamOrbit);
}

bool CamPreviewOrbitTestInput::Inside(engine::Vector2 p) const {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // On a 2560-wide screen the factor is 2, so a margin of 100 takes 200 pixels. Points exactly
    // on the border count as inside.
    return p.x >= mWidthFact * mPxLeft && p.x <= w - mWidthFact * mPxRight &&
           p.y >= mHeightFact * mPxBottom && p.y <= h - mHeightFact * mPxTop;
}

void CamPreviewOrbitTestInput::Start() {
    // A rig assigned beforehand is kept.
    if (!mCamOrbit) mCamOrbit = GetGameObject()->GetComponent<CamPreviewOrbit>();
    mHeightFact = static_cast<float>(engine::Screen::Height()) / 720.0f;
    mWidthFact = static_cast<float>(engine::Screen::Width()) / 1280.0f;
    mDeltaThreshold = mDeltaThresholdConst;
}

void CamPreviewOrbitTestInput::Update() {
    CamPreviewOrbit* rig = mCamOrbit.Get();
    // Stepped before the rig check, so touches are processed even when there is no rig.
    TouchDrag::Result r = TouchDrag::Step([this](engine::Vector2 p) { return Inside(p); }, mOldTouchPos,
                                          mPrevTouch, mDeltaThreshold, mDeltaThresholdConst);
    if (!rig) return;
    // A pinchDelta of 100 in a 0.02 s frame passes 0.1, which Zoom multiplies by 10 into 1 metre.
    if (r.pinch) rig->Zoom(r.pinchDelta * 0.05f * ZennTime::deltaUiTime);
    if (r.drag) {
        // A drag of 10 turns the view 5 degrees.
        rig->ManualOrbit(0.5f * r.dragDelta.x);
        rig->ManualTilt(0.5f * r.dragDelta.y);
    }
}
