/*
 * Gathers aircraft data assets from the resource templates into one static list and looks them up
 * by guid. LoadAll has to run before FindByGuid, which searches only that list and returns null
 * while it is empty. The registration exposes the per-asset figures to the engine by name, and
 * ResetAirfoilCurve as a callable method.
 */
#include "flight/aircraft/AircraftData1.hpp"

#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/TypeRegistry.hpp"

using Zenn::AircraftData1;

ENGINE_REGISTER_COMPONENT(AircraftData1) {
    using T = AircraftData1;
    type.ENGINE_FIELD(comments)
        .ENGINE_FIELD(capabilities)
        .ENGINE_FIELD(role)
        .ENGINE_FIELD(nationOrigin)
        .ENGINE_FIELD(nationCustomer)
        .ENGINE_FIELD(tier)
        .ENGINE_FIELD(premium)
        .ENGINE_FIELD(refNumEngines)
        .ENGINE_FIELD(refWeightEmptyKg)
        .ENGINE_FIELD(refWeightGrossKg)
        .ENGINE_FIELD(refWeightMaxKg)
        .ENGINE_FIELD(retTakeoffMph)
        .ENGINE_FIELD(retLandMph)
        .ENGINE_FIELD(refSpeedMaxMph)
        .ENGINE_FIELD(refSpeedCruiseMph)
        .ENGINE_FIELD(refStallSpeedCleanMph)
        .ENGINE_FIELD(refStallSpeedDirtyMph)
        .ENGINE_FIELD(refMaxRollRateDegSec)
        .ENGINE_FIELD(guid)
        .ENGINE_FIELD(massEmpty)
        .ENGINE_FIELD(angularDrag)
        .ENGINE_FIELD(centerOfMass)
        .ENGINE_FIELD(dynamicPressureMax)
        .ENGINE_FIELD(wingOffset)
        .ENGINE_FIELD(wingChordAngle)
        .ENGINE_FIELD(wingSpan)
        .ENGINE_FIELD(wingArea)
        .ENGINE_FIELD(wingEfficiency)
        .ENGINE_FIELD(wingClIntercept)
        .ENGINE_FIELD(wingClSlope)
        .ENGINE_FIELD(aoaCritical)
        .ENGINE_FIELD(liftVsAoa)
        .ENGINE_FIELD(dragVsAoa)
        .ENGINE_FIELD(dihedralOffset)
        .ENGINE_FIELD(dihedralForce)
        .ENGINE_FIELD(parasiticDragCoef)
        .ENGINE_FIELD(aileronOffset)
        .ENGINE_FIELD(aileronForceCoef)
        .ENGINE_FIELD(aileronForceFact)
        .ENGINE_FIELD(aileronForce)
        .ENGINE_FIELD(adverseYawForce)
        .ENGINE_FIELD(elevatorOffset)
        .ENGINE_FIELD(elevatorForceCoef)
        .ENGINE_FIELD(elevatorForceFact)
        .ENGINE_FIELD(elevatorForce)
        .ENGINE_FIELD(hStabForceCoef)
        .ENGINE_FIELD(hStabForce)
        .ENGINE_FIELD(hStabForceFact)
        .ENGINE_FIELD(rudderOffset)
        .ENGINE_FIELD(rudderForceCoef)
        .ENGINE_FIELD(rudderForceFact)
        .ENGINE_FIELD(rudderForce)
        .ENGINE_FIELD(vStabForceCoef)
        .ENGINE_FIELD(vStabForceFact)
        .ENGINE_FIELD(vStabForce)
        .ENGINE_FIELD(landingGearOffset)
        .ENGINE_FIELD(landingGearCd)
        .ENGINE_FIELD(flapClIntercept)
        .ENGINE_FIELD(flapCriticalAdd)
        .ENGINE_FIELD(flapCdOffset)
        .ENGINE_FIELD(flapCd)
        .ENGINE_FIELD(flapRate)
        .ENGINE_FIELD(speedbrakeOffset)
        .ENGINE_FIELD(speedbrakeCd)
        .ENGINE_FIELD(speedBrakeRate)
        .ENGINE_FIELD(diveFlapCdOffset)
        .ENGINE_FIELD(diveFlapCd)
        .ENGINE_FIELD(diveFlapRate)
        .ENGINE_FIELD(catapultDuration)
        .ENGINE_FIELD(catapultForce)
        .ENGINE_FIELD(v3)
        .ENGINE_FIELD(vNE)
        .ENGINE_FIELD(vFE)
        .ENGINE_FIELD(vLE)
        .ENGINE_FIELD(vR)
        .Method("ResetAirfoilCurve", &T::ResetAirfoilCurve);
}

// Shared by all callers. The entries are references, not owned objects, so a reader has to check
// what Get returns, as FindByGuid does.
std::vector<engine::Ref<AircraftData1>> AircraftData1::data;
bool AircraftData1::sLoaded = false;

void AircraftData1::LoadAll(const std::string& path) {
    if (sLoaded) return;
    // Set before the scan, so the first call decides the outcome: a later call with another path
    // adds nothing, even if the first one found no asset.
    sLoaded = true;
    std::string prefix = path;
    // The closing slash limits the match to whole folder names: "Aircraft/Data" becomes
    // "Aircraft/Data/" and no longer matches "Aircraft/DataOld/x.json". An empty path stays empty
    // and matches every resource.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    for (const std::string& res : engine::Resources::ListAll()) {
        constexpr std::string_view ext = ".json";
        // rfind with position 0 tests only the start of the name. The length test must precede
        // compare, because the unsigned subtraction would wrap for a name shorter than the
        // extension.
        if (res.rfind(prefix, 0) != 0 || res.size() < ext.size() ||
            res.compare(res.size() - ext.size(), ext.size(), ext) != 0)
            continue;
        // Templates are loaded by name without extension: "Aircraft/Data/a.json" is requested as
        // "Aircraft/Data/a". One that doesn't load, or whose root lacks the component, is skipped.
        engine::GameObject* root = engine::Resources::LoadTemplate(res.substr(0, res.size() - ext.size()));
        if (!root) continue;
        if (AircraftData1* d = root->GetComponent<AircraftData1>()) data.emplace_back(d);
    }
}

// If two assets share a guid, the one listed first wins. guid defaults to 0, so a search for 0
// finds the first asset whose id was left unset.
AircraftData1* AircraftData1::FindByGuid(uint32_t id) {
    for (const auto& ref : data)
        if (AircraftData1* d = ref.Get(); d && d->guid == id) return d;
    return nullptr;
}

// Straight segments between the reference points (ValueCurve has no tangents), held flat outside.
void AircraftData1::ResetAirfoilCurve() {
    // Replaces the whole lift curve and leaves dragVsAoa alone. Lift peaks at 1.7 at 15 degrees
    // and then falls off. At 7.5 degrees, halfway between 1.05 and 1.45, it is 1.25; below -5 it
    // stays 0 and above 30 it stays 1.
    liftVsAoa = ValueCurve(
        {{-5, 0}, {0, 0.5f}, {5, 1.05f}, {10, 1.45f}, {15, 1.7f}, {20, 1.65f}, {25, 1.4f}, {30, 1}});
}
