#pragma once
// AircraftSpawner: development component that spawns an aircraft at a start point, ready to fly
// (physics and input on, engine running) with the trainer's gun loadout attached and added to its
// weapon system.
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class AircraftStartPoint;
class AircraftBase;

class AircraftSpawner : public engine::Component {
public:
    // Resource path of the loadout attached to every spawned aircraft.
    static constexpr const char* LOADOUT_TEMPLATE = "Weapons/GunLoadout";

    engine::Ref<engine::GameObject> mAircraftPrefab;  // template whose root carries an AircraftBase
    engine::Ref<AircraftStartPoint> mStartPoint;      // where the aircraft appears

    // The new aircraft, or null (logged) without a template, a start point or an AircraftBase.
    AircraftBase* SpawnAircraft();
    // A copy of the template at the start point, ready to fly (physics, input, engine on), without
    // a loadout; null (logged) when the template's root carries no AircraftBase.
    static AircraftBase* SpawnAt(engine::GameObject* aircraftTemplate, const AircraftStartPoint& start);
};
