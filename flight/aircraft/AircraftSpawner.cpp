/*
 * Builds a flyable aircraft from a template in two stages. SpawnAt copies the template, applies
 * the start point's snapshot and turns on physics, input and engine; SpawnAircraft checks its two
 * references, calls SpawnAt and then fits the gun loadout. A failure in the first stage gives
 * null, while one in the second still gives the aircraft, so a non-null result does not prove that
 * it is armed.
 */
#include "flight/aircraft/AircraftSpawner.hpp"

#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/aircraft/AircraftStartPoint.hpp"
#include "flight/weapons/AircraftWeaponSystem.hpp"
#include "flight/weapons/WeaponPackage.hpp"

ENGINE_REGISTER_COMPONENT(AircraftSpawner) {
    type.ENGINE_FIELD(mAircraftPrefab).ENGINE_FIELD(mStartPoint);
}

// Reads no member of the component, so code without a spawner can call it with its own template
// and start point.
AircraftBase* AircraftSpawner::SpawnAt(engine::GameObject* aircraftTemplate,
                                       const AircraftStartPoint& start) {
    engine::GameObject* go = aircraftTemplate ? engine::Instantiate(aircraftTemplate) : nullptr;
    AircraftBase* aircraft = go ? go->GetComponent<AircraftBase>() : nullptr;
    if (!aircraft) {
        engine::Log::Warning("AircraftSpawner: the template's root carries no AircraftBase");
        return nullptr;
    }
    aircraft->SetStateSnapshot(start.mState, start.mOnGround, start.mUseAircraftCruiseSpeed);
    aircraft->EnablePhysics();
    aircraft->EnableInput(true);
    // The snapshot holds no ignition value, so starting the engine takes a call of its own.
    aircraft->EngineOn(true, false);
    return aircraft;
}

AircraftBase* AircraftSpawner::SpawnAircraft() {
    AircraftStartPoint* start = mStartPoint.Get();
    // SpawnAt takes the start point by reference, so a null one has to be stopped here.
    if (!mAircraftPrefab || !start) {
        engine::Log::Warning("AircraftSpawner: no aircraft template or start point");
        return nullptr;
    }
    AircraftBase* aircraft = SpawnAt(mAircraftPrefab.Get(), *start);
    // SpawnAt has already logged the reason.
    if (!aircraft) return nullptr;
    engine::GameObject* go = aircraft->GetGameObject();
    // The loadout hangs under the aircraft at its local pose and its package joins the weapon
    // system; a missing template or one without a package leaves the aircraft unarmed (logged).
    engine::GameObject* loadout = engine::Resources::LoadTemplate(LOADOUT_TEMPLATE);
    engine::GameObject* copy = loadout ? engine::Instantiate(loadout) : nullptr;
    if (!copy) {
        engine::Log::Warning(std::string("AircraftSpawner: loadout \"") + LOADOUT_TEMPLATE + "\" missing");
        return aircraft;
    }
    copy->GetTransform()->SetParent(go->GetTransform(), false);
    WeaponPackage* package = copy->GetComponent<WeaponPackage>();
    AircraftWeaponSystem* weapons = go->GetComponent<AircraftWeaponSystem>();
    if (!package || !weapons) {
        engine::Log::Warning(std::string("AircraftSpawner: loadout \"") + LOADOUT_TEMPLATE +
                             "\" not fitted (no weapon package or no weapon system)");
        return aircraft;
    }
    package->GatherWeapons();
    weapons->AddWeaponPackage(package);
    return aircraft;
}
