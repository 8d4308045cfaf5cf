#pragma once
// Flight markers of the HUD: the stick indicator (a dot that follows the stick position, smoothed
// critically damped over 0.15 s on the engine's frame delta), the flight-path marker (offset by the
// angle-of-attack components, limited to mPixelMax) and the developer readout of the flight model.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {
class RectTransform;
class TextLabel;
}  // namespace engine
class NimboFlightModel;

class HudStickInfo : public engine::Component {
public:
    static constexpr float kSmoothTime = 0.15f;  // seconds

    engine::Ref<engine::Transform> mIndicator;  // the dot
    engine::Vector2 mScreenSize{100, 100};      // travel of the dot per unit of stick, canvas units
    engine::Vector2 mValue;                     // the stick, -1..1 per axis
    engine::Vector2 mLocalPos;
    engine::Vector2 mSmoothed;
    engine::Vector2 mVeloctiy;

    void SetValue(float x, float y) { mValue = engine::Vector2(x, y); }
    void Value(engine::Vector2 v) { mValue = v; }

    void Start() override;
    void Update() override;
};

class HudVelocityVector : public engine::Component {
public:
    float mPixelPerDeg = 10;                         // marker travel per degree
    float mPixelMax = 100;                           // travel limit per axis
    engine::Ref<engine::RectTransform> mImgPointer;  // the marker
    engine::Vector2 mAoAComponents;                  // degrees

    void SetAoAComponents(float x, float y) { mAoAComponents = engine::Vector2(x, y); }
    void Update() override;
};

class HudFlightModelDebug : public engine::Component {
public:
    engine::Ref<engine::TextLabel> tmpLift;
    engine::Ref<engine::TextLabel> tmpGrav;
    engine::Ref<NimboFlightModel> fm;

    void SetFlightModel(NimboFlightModel* model);
    void Update() override;
};
