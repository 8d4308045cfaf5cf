#pragma once
// JetExhaustController: a jet's exhaust (flame, glow and sparks) driven by a throttle value that the
// turbojet engine writes every frame. This holds the throttle input; the particle and glow settings
// that follow it are added with the aircraft visuals.
#include "engine/core/Component.hpp"

class JetExhaustController : public engine::Component {
public:
    float throttle = 0;  // 0..1, written by EngineTurbojet1 (its spooled rpm fraction)
};
