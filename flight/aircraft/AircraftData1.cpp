#include "flight/aircraft/AircraftData1.hpp"

#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/TypeRegistry.hpp"

using Zenn::AircraftData1;

ENGINE_REGISTER_COMPONENT(AircraftData1) {
    using T = AircraftData1;
    type.Field("comments", &T::comments)
        .Field("capabilities", &T::capabilities)
        .Field("role", &T::role)
        .Field("nationOrigin", &T::nationOrigin)
        .Field("nationCustomer", &T::nationCustomer)
        .Field("tier", &T::tier)
        .Field("premium", &T::premium)
        .Field("refNumEngines", &T::refNumEngines)
        .Field("refWeightEmptyKg", &T::refWeightEmptyKg)
        .Field("refWeightGrossKg", &T::refWeightGrossKg)
        .Field("refWeightMaxKg", &T::refWeightMaxKg)
        .Field("retTakeoffMph", &T::retTakeoffMph)
        .Field("retLandMph", &T::retLandMph)
        .Field("refSpeedMaxMph", &T::refSpeedMaxMph)
        .Field("refSpeedCruiseMph", &T::refSpeedCruiseMph)
        .Field("refStallSpeedCleanMph", &T::refStallSpeedCleanMph)
        .Field("refStallSpeedDirtyMph", &T::refStallSpeedDirtyMph)
        .Field("refMaxRollRateDegSec", &T::refMaxRollRateDegSec)
        .Field("guid", &T::guid)
        .Field("massEmpty", &T::massEmpty)
        .Field("angularDrag", &T::angularDrag)
        .Field("centerOfMass", &T::centerOfMass)
        .Field("dynamicPressureMax", &T::dynamicPressureMax)
        .Field("wingOffset", &T::wingOffset)
        .Field("wingChordAngle", &T::wingChordAngle)
        .Field("wingSpan", &T::wingSpan)
        .Field("wingArea", &T::wingArea)
        .Field("wingEfficiency", &T::wingEfficiency)
        .Field("wingClIntercept", &T::wingClIntercept)
        .Field("wingClSlope", &T::wingClSlope)
        .Field("aoaCritical", &T::aoaCritical)
        .Field("liftVsAoa", &T::liftVsAoa)
        .Field("dragVsAoa", &T::dragVsAoa)
        .Field("dihedralOffset", &T::dihedralOffset)
        .Field("dihedralForce", &T::dihedralForce)
        .Field("parasiticDragCoef", &T::parasiticDragCoef)
        .Field("aileronOffset", &T::aileronOffset)
        .Field("aileronForceCoef", &T::aileronForceCoef)
        .Field("aileronForceFact", &T::aileronForceFact)
        .Field("aileronForce", &T::aileronForce)
        .Field("adverseYawForce", &T::adverseYawForce)
        .Field("elevatorOffset", &T::elevatorOffset)
        .Field("elevatorForceCoef", &T::elevatorForceCoef)
        .Field("elevatorForceFact", &T::elevatorForceFact)
        .Field("elevatorForce", &T::elevatorForce)
        .Field("hStabForceCoef", &T::hStabForceCoef)
        .Field("hStabForce", &T::hStabForce)
        .Field("hStabForceFact", &T::hStabForceFact)
        .Field("rudderOffset", &T::rudderOffset)
        .Field("rudderForceCoef", &T::rudderForceCoef)
        .Field("rudderForceFact", &T::rudderForceFact)
        .Field("rudderForce", &T::rudderForce)
        .Field("vStabForceCoef", &T::vStabForceCoef)
        .Field("vStabForceFact", &T::vStabForceFact)
        .Field("vStabForce", &T::vStabForce)
        .Field("landingGearOffset", &T::landingGearOffset)
        .Field("landingGearCd", &T::landingGearCd)
        .Field("flapClIntercept", &T::flapClIntercept)
        .Field("flapCriticalAdd", &T::flapCriticalAdd)
        .Field("flapCdOffset", &T::flapCdOffset)
        .Field("flapCd", &T::flapCd)
        .Field("flapRate", &T::flapRate)
        .Field("speedbrakeOffset", &T::speedbrakeOffset)
        .Field("speedbrakeCd", &T::speedbrakeCd)
        .Field("speedBrakeRate", &T::speedBrakeRate)
        .Field("diveFlapCdOffset", &T::diveFlapCdOffset)
        .Field("diveFlapCd", &T::diveFlapCd)
        .Field("diveFlapRate", &T::diveFlapRate)
        .Field("catapultDuration", &T::catapultDuration)
        .Field("catapultForce", &T::catapultForce)
        .Field("v3", &T::v3)
        .Field("vNE", &T::vNE)
        .Field("vFE", &T::vFE)
        .Field("vLE", &T::vLE)
        .Field("vR", &T::vR)
        .Method("ResetAirfoilCurve", &T::ResetAirfoilCurve);
}

std::vector<engine::Ref<AircraftData1>> AircraftData1::data;
bool AircraftData1::sLoaded = false;

void AircraftData1::LoadAll(const std::string& path) {
    if (sLoaded) return;
    sLoaded = true;
    std::string prefix = path;
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    for (const std::string& res : engine::Resources::ListAll()) {
        constexpr std::string_view ext = ".json";
        if (res.rfind(prefix, 0) != 0 || res.size() < ext.size() ||
            res.compare(res.size() - ext.size(), ext.size(), ext) != 0)
            continue;
        engine::GameObject* root = engine::Resources::LoadTemplate(res.substr(0, res.size() - ext.size()));
        if (!root) continue;
        if (AircraftData1* d = root->GetComponent<AircraftData1>()) data.emplace_back(d);
    }
}

AircraftData1* AircraftData1::FindByGuid(uint32_t id) {
    for (const auto& ref : data)
        if (AircraftData1* d = ref.Get(); d && d->guid == id) return d;
    return nullptr;
}

// Straight segments between the reference points (ValueCurve has no tangents), held flat outside.
void AircraftData1::ResetAirfoilCurve() {
    liftVsAoa = ValueCurve(
        {{-5, 0}, {0, 0.5f}, {5, 1.05f}, {10, 1.45f}, {15, 1.7f}, {20, 1.65f}, {25, 1.4f}, {30, 1}});
}
