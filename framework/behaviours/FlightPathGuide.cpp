/*
 * Switches the transform's local scale between two values captured once; each entry point calls
 * Record first, so the order of Start and the light calls does not matter.
 */
#include "framework/behaviours/FlightPathGuide.hpp"

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(FlightPathGuide) {
    type.ENGINE_FIELD(mOrigScale)
        .ENGINE_FIELD(mBigScale)
        .Method("DimLight", &FlightPathGuide::DimLight)
        .Method("BrightenLight", &FlightPathGuide::BrightenLight);
}

void FlightPathGuide::Record() {
    // A second capture while bright would make the bright scale 1.44 times the original.
    if (mRecorded) return;
    mRecorded = true;
    mOrigScale = GetTransform()->GetLocalScale();
    mBigScale = mOrigScale * 1.2f;
}

void FlightPathGuide::Start() {
    Record();
}

void FlightPathGuide::DimLight() {
    Record();
    GetTransform()->SetLocalScale(mOrigScale);
}

void FlightPathGuide::BrightenLight() {
    Record();
    GetTransform()->SetLocalScale(mBigScale);
}
