#include "flight/aircraft/AircraftSpawner.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/aircraft/AircraftStartPoint.hpp"

ENGINE_REGISTER_COMPONENT(AircraftSpawner) {
    type.Field("mAircraftPrefab", &AircraftSpawner::mAircraftPrefab)
        .Field("mStartPoint", &AircraftSpawner::mStartPoint);
}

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
    aircraft->EngineOn(true, false);
    return aircraft;
}

AircraftBase* AircraftSpawner::SpawnAircraft() {
    AircraftStartPoint* start = mStartPoint.Get();
    if (!mAircraftPrefab || !start) {
        engine::Log::Warning("AircraftSpawner: no aircraft template or start point");
        return nullptr;
    }
    AircraftBase* aircraft = SpawnAt(mAircraftPrefab.Get(), *start);
    if (!aircraft) return nullptr;
    engine::GameObject* go = aircraft->GetGameObject();
    // The loadout hangs under the aircraft at its local pose; its weapon package joins the weapon
    // system once that system takes packages.
    if (engine::GameObject* loadout = engine::Resources::LoadTemplate(LOADOUT_TEMPLATE)) {
        if (engine::GameObject* copy = engine::Instantiate(loadout)) {
            copy->GetTransform()->SetParent(go->GetTransform(), false);
        }
    }
    return aircraft;
}
