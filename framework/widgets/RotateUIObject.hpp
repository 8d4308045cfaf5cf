#pragma once
// RotateUIObject: spins its UI element about its own axes at fixed rates on the engine's frame
// delta (so it stops while the world is paused).
#include "engine/core/Component.hpp"

class RotateUIObject : public engine::Component {
public:
    float rate = 4;   // degrees per second about the local x axis
    float ratey = 4;  // degrees per second about the local y axis
    float ratez = 4;  // degrees per second about the local z axis

    void Update() override;
};
