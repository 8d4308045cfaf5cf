/*
 * Places the stick dot and the flight-path marker and prints two flight-model figures. The setters
 * only store their input; each component's Update turns the stored value into a position or text,
 * so of several calls between two updates the last one counts.
 */
#include "ui/hud/instruments/HudFlightMarkers.hpp"

#include <string>

#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"

ENGINE_REGISTER_COMPONENT(HudStickInfo) {
    type.ENGINE_FIELD(mIndicator).ENGINE_FIELD(mScreenSize);
}
ENGINE_REGISTER_COMPONENT(HudVelocityVector) {
    type.ENGINE_FIELD(mPixelPerDeg).ENGINE_FIELD(mPixelMax).ENGINE_FIELD(mImgPointer);
}
ENGINE_REGISTER_COMPONENT(HudFlightModelDebug) {
    type.ENGINE_FIELD(tmpLift).ENGINE_FIELD(tmpGrav).ENGINE_FIELD(fm);
}

void HudStickInfo::Start() {
    // Starting at the stick's value puts the dot in place at once instead of letting it glide from
    // the centre.
    mSmoothed = mValue;
    mLocalPos = engine::Vector2(mValue.x * mScreenSize.x, mValue.y * mScreenSize.y);
    if (engine::Transform* t = mIndicator.Get())
        t->SetLocalPosition(engine::Vector3(mLocalPos.x, mLocalPos.y, 0));
}

void HudStickInfo::Update() {
    const float dt = engine::Time::DeltaTime();
    // mVeloctiy carries the damping speed from frame to frame, so it must persist between calls;
    // each axis has its own.
    mSmoothed.x = engine::Mathf::SmoothDamp(mSmoothed.x, mValue.x, mVeloctiy.x, kSmoothTime, dt);
    mSmoothed.y = engine::Mathf::SmoothDamp(mSmoothed.y, mValue.y, mVeloctiy.y, kSmoothTime, dt);
    mLocalPos = engine::Vector2(mSmoothed.x * mScreenSize.x, mSmoothed.y * mScreenSize.y);
    if (engine::Transform* t = mIndicator.Get())
        t->SetLocalPosition(engine::Vector3(mLocalPos.x, mLocalPos.y, 0));
}

void HudVelocityVector::Update() {
    engine::RectTransform* p = mImgPointer.Get();
    if (!p) return;
    // Each axis is limited alone: at 10 per degree, 3 degrees move 30, while 15 give 150, cut to
    // 100. The sign is flipped when the marker is placed.
    const float x = engine::Mathf::Clamp(mAoAComponents.x * mPixelPerDeg, -mPixelMax, mPixelMax);
    const float y = engine::Mathf::Clamp(mAoAComponents.y * mPixelPerDeg, -mPixelMax, mPixelMax);
    p->GetTransform()->SetLocalPosition(engine::Vector3(-x, -y, 0));
}

void HudFlightModelDebug::SetFlightModel(NimboFlightModel* model) {
    fm = model;
}

void HudFlightModelDebug::Update() {
    const NimboFlightModel* model = fm.Get();
    // With no model the labels keep their last text.
    if (!model) return;
    if (engine::TextLabel* t = tmpLift.Get()) t->text = "Lift: " + std::to_string(model->testLift);
    if (engine::TextLabel* t = tmpGrav.Get()) t->text = "Grav: " + std::to_string(model->mAsdMass * -9.8f);
}
