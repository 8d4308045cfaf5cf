#pragma once
// CamPreviewOrbitTestInput: touch control of the hangar preview (CamPreviewOrbit on the same
// object). Inside the touch area (margins in pixels of a 1280 x 720 screen, scaled to the real
// screen): a pinch zooms from its first moved frame; a one-finger drag orbits and tilts once it
// has used up a 10-pixel threshold (each frame's offset clamped to ±10 per axis).
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

class CamPreviewOrbit;

class CamPreviewOrbitTestInput : public engine::Component {
public:
    float mPxLeft = 0;                       // left margin, pixels of a 1280-wide screen
    float mPxRight = 0;                      // right margin, pixels of a 1280-wide screen
    float mPxTop = 0;                        // top margin, pixels of a 720-high screen
    float mPxBottom = 0;                     // bottom margin, pixels of a 720-high screen
    float mDeltaThresholdConst = 10;         // pixels a drag travels before it orbits
    engine::Vector3 mOldMousePos;            // not read
    engine::Ref<CamPreviewOrbit> mCamOrbit;  // the preview rig on the same object
    engine::Vector2 mOldTouchPos;            // drag position last applied, pixels
    bool mPrevTouch = false;                 // a one-finger drag is in progress
    float mDeltaThreshold = 10;              // pixels of drag left before orbiting
    float mHeightFact = 1;                   // screen height / 720
    float mWidthFact = 1;                    // screen width / 1280

    // The point lies inside the touch area.
    bool Inside(engine::Vector2 p) const;

    void Start() override;
    void Update() override;
};
