#pragma once
// CamAircraftTestInput: touch control of the chase camera (CamAircraft on the same object) inside a
// centred area (fractions of the screen): a pinch zooms, a one-finger drag past a 10-pixel
// threshold moves the user orbit (see TouchDrag).
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

class CamAircraft;

class CamAircraftTestInput : public engine::Component {
public:
    float mTouchAreaWPct = 1;               // width of the centred area, fraction of the screen
    float mTouchAreaHPct = 1;               // height of the centred area, fraction of the screen
    float mDeltaThresholdConst = 10;        // pixels a drag travels before it moves the view
    engine::Vector3 mOldMousePos;           // not read
    engine::Ref<CamAircraft> mCamAircraft;  // the chase camera on the same object
    engine::Vector2 mOldTouchPos;           // drag position last applied, pixels
    bool mPrevTouch = false;                // a one-finger drag is in progress
    float mDeltaThreshold = 10;             // pixels of drag left before moving

    bool Inside(engine::Vector2 p) const;

    void Start() override;
    void Update() override;
};
