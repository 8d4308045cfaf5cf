#pragma once
// CamAircraftPanner: turns the game controller's right stick and a screen drag into user orbit
// offsets of the chase camera registered as "CamPlayer". OnPress, OnRelease and OnMouseDrag are
// bound to pointer events of a screen element.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/ui/EventHandlers.hpp"

class CamAircraft;

class CamAircraftPanner : public engine::Component {
public:
    // Finds the chase camera on the registered camera "CamPlayer".
    void Start() override;
    // Right stick: MoveHorz with the raw axis "RSX2", MoveVert with "RSY2".
    void Update() override;

    void OnPress(const engine::PointerEventData& data);
    void OnRelease(const engine::PointerEventData& data);
    // Pans by a quarter of the drag step once the drag threshold is used up.
    void OnMouseDrag(const engine::PointerEventData& data);

    float mDeltaThresholdConst = 10;        // drag length before panning starts again, pixels
    engine::Vector2 mOldPosition;           // last pointer position, pixels
    engine::Vector2 mDeltaMove;             // last drag step, pixels
    float mDeltaThreshold = 0;              // remaining threshold, pixels (below 0: panning)
    engine::Ref<CamAircraft> mCamAircraft;  // the chase camera
};
