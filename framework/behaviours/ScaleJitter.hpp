#pragma once
// ScaleJitter: a flicker for effects. Every frame its local scale takes a random value per axis
// between two limits and its local rotation a random roll about its forward axis.
#include "engine/core/Component.hpp"
#include "engine/math/Vector3.hpp"

class ScaleJitter : public engine::Component {
public:
    engine::Vector3 mMinScale;  // smallest local scale per axis
    engine::Vector3 mMaxScale;  // largest local scale per axis

    void Update() override;
};
