#pragma once
// FlightPathGuide: one light of an approach guide chain. It records its local scale when it starts
// (or at its first dim or brighten, whichever comes first, so a chain that starts before its
// lights never scales one to nothing) and shows itself at that scale or 1.2 times it.
#include "engine/core/Component.hpp"
#include "engine/math/Vector3.hpp"

class FlightPathGuide : public engine::Component {
public:
    engine::Vector3 mOrigScale;  // local scale when recorded (dim)
    engine::Vector3 mBigScale;   // 1.2 times that (bright)

    // Back to the recorded scale.
    void DimLight();
    // 1.2 times the recorded scale.
    void BrightenLight();

    void Start() override;

private:
    void Record();
    bool mRecorded = false;  // the scales were taken from the transform
};
