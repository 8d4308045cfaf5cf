#pragma once
// DamageDebugDisplay: a placeholder for an on-screen hit-point readout; it does nothing.
#include "engine/core/Component.hpp"

class DamageDebugDisplay : public engine::Component {
public:
    void SetValues(float /*total*/, float /*cur*/) {}
};
