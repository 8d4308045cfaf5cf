#pragma once
// AircraftAutoLevel: the casual-difficulty levelling aid. Every frame, while it has an aircraft
// and the player's settings say casual (InputSettings::casualMode), it adds a correction against
// the aircraft's bank and pitch into the scene's multiplexer: proportional up to 45 degrees,
// saturating beyond, ignored within 1 degree. The player's own input adds to it and can overpower it.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class AircraftBase;
class AircraftInputMultiplexer;

class AircraftAutoLevel : public engine::Component {
public:
    static constexpr float DEAD_BAND = 0.0174533f;  // 1 degree, radians: smaller errors are left alone

    float rollFactor = 0.5f;                      // aileron at 45 degrees of bank or more
    float pitchFactor = 0.5f;                     // elevator at 45 degrees of pitch or more
    engine::Ref<AircraftInputMultiplexer> input;  // the scene's multiplexer (editor)
    engine::Ref<AircraftBase> aircraft;           // the aircraft it levels; set after a spawn

    void SetAircraft(AircraftBase* a);

    void Update() override;
};
