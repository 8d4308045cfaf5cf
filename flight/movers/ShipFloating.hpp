#pragma once
// ShipFloating: a ship (or any floating object) that bobs in place with the random drift of
// FloatingDrift around the local rotation it had when created, on the game clock.
//
// Culling: with mSkipIfCulled the drift only runs in a frame after some enabled camera was about
// to render the object (its renderer enabled on an active object, its layer in the camera's
// culling mask, its bounds in the camera's frustum) from closer than mCullDist. The cameras'
// notices come at the end of a frame (the render step), so such a notice marks the object and
// the next Update runs the drift and clears the mark. An object without any renderer can never be
// rendered, so it is not culled at all: it drifts every frame (logged once).
#include "engine/core/Component.hpp"
#include "engine/core/ComponentLog.hpp"
#include "flight/movers/FloatingDrift.hpp"
#include "framework/environment/RenderObjectNotice.hpp"

namespace engine {
class Camera;
}

class ShipFloating : public engine::Component, public FloatingDrift {
public:
    bool mSkipIfCulled = true;  // drift only when a nearby camera renders the object
    float mCullDist = 2000;     // camera distance within which it drifts, metres
    bool mNeedUpdate = false;   // a camera rendered it from within mCullDist since the last drift

    // Returns 0: ground elevation is not used by floating objects.
    float CalcGroundElv() const { return 0; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnCameraAboutToRender(engine::Camera& camera);
    Zenn::RenderObjectNotice mRenderNotice;  // the cameras' about-to-render calls
    engine::LogOnce mWarnedNoRenderer;       // the no-renderer line was logged
};
