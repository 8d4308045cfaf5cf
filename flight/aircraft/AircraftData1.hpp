#pragma once
// Zenn::AircraftData1: reference and aerodynamic data of one aircraft type. A data asset: each is
// held on the root of a template below a resource path (e.g. "Aircraft/Data/..."), and LoadAll
// gathers them once into `data`. No flight code reads these figures.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "flight/aircraft/ValueCurve.hpp"

namespace Zenn {

class AircraftData1 : public engine::Component {
public:
    enum class Tier : int32_t {
        Tier1 = 1,  // entry tier
        Tier2 = 2,  // tier 2
        Tier3 = 3,  // tier 3
        Tier4 = 4,  // tier 4
        Tier5 = 5,  // tier 5
        Tier6 = 6,  // tier 6
        Tier7 = 7,  // tier 7
        Tier8 = 8,  // top tier
    };
    enum class Nationality : int32_t {
        UnitedStates = 0,   // United States
        SovietUnion = 1,    // Soviet Union
        UnitedKingdom = 2,  // United Kingdom
        Germany = 3,        // Germany
        France = 4,         // France
        Japan = 5,          // Japan
        Canada = 6,         // Canada
        Italy = 7,          // Italy
        China = 8,          // China
        Sweden = 9,         // Sweden
    };
    enum class Role : int32_t {
        TRAINER = 0,           // trainer
        FIGHTER = 1,           // fighter
        ATTACK = 2,            // ground attack
        BOMBER_STRATEGIC = 3,  // strategic bomber
        BOMBER_TACTICAL = 4,   // tactical bomber
        RECON = 5,             // reconnaissance
        EXPERIMENTAL = 6,      // experimental
    };
    // Capability bits of `capabilities`.
    enum Caps : int32_t {
        GUN = 1,              // carries guns
        BOMB = 2,             // carries bombs
        ROCKET = 4,           // carries rockets
        MISSILE = 8,          // carries missiles
        TORPEDO = 16,         // carries torpedoes
        AMPHIBIOUS = 32,      // lands on water
        TAILWHEEL = 64,       // tail-wheel undercarriage
        ARRESTORHOOK = 128,   // has an arrestor hook
        DIVEFLAPS = 256,      // has dive flaps
        FLAPS = 512,          // has flaps
        CAMERA = 1024,        // carries a camera
        AFTERBURNER = 2048,   // has an afterburner
        FLARES = 4096,        // carries flares
        CHAFF = 8192,         // carries chaff
        NUKE = 16384,         // carries a nuclear weapon
        JET = 32768,          // jet powered
        MULTIENGINE = 65536,  // more than one engine
        RADAR = 131072,       // carries radar
    };

    std::string comments = "Add comments about reference data below";  // free notes
    int32_t capabilities = GUN | JET;                                  // Caps bits
    Role role = Role::FIGHTER;                                         // role
    Nationality nationOrigin = Nationality::UnitedStates;              // country of design
    Nationality nationCustomer = Nationality::UnitedStates;            // operating country
    Tier tier = Tier::Tier1;                                           // progression tier
    bool premium = false;                                              // premium aircraft
    int32_t refNumEngines = 1;                                         // engines
    float refWeightEmptyKg = 0;                                        // kg
    float refWeightGrossKg = 0;                                        // kg
    float refWeightMaxKg = 0;                                          // kg
    float retTakeoffMph = 0;                                           // mph
    float retLandMph = 0;                                              // mph
    float refSpeedMaxMph = 0;                                          // mph
    float refSpeedCruiseMph = 0;                                       // mph
    float refStallSpeedCleanMph = 0;                                   // mph
    float refStallSpeedDirtyMph = 0;                                   // mph
    float refMaxRollRateDegSec = 0;                                    // degrees per second
    uint32_t guid = 0;                                                 // unique id of the type
    float massEmpty = 5000;                                            // kg
    float angularDrag = 4;                                             // rigid-body angular drag
    engine::Vector3 centerOfMass;                                      // metres, local
    float dynamicPressureMax = 30000;                                  // pascals
    engine::Vector3 wingOffset;                                        // metres, local
    float wingChordAngle = 0;                                          // degrees
    float wingSpan = 12;                                               // metres
    float wingArea = 30;                                               // square metres
    float wingEfficiency = 0.85f;                                      // span efficiency
    float wingClIntercept = 0.11f;                                     // lift coefficient at 0 degrees
    float wingClSlope = 0.15f;                                         // lift coefficient per degree
    float aoaCritical = 15;                                            // degrees
    ValueCurve liftVsAoa;               // lift coefficient over angle of attack
    ValueCurve dragVsAoa;               // drag coefficient over angle of attack
    engine::Vector3 dihedralOffset;     // metres, local
    float dihedralForce = 0;            // newtons per unit
    float parasiticDragCoef = 0.15f;    // drag coefficient
    engine::Vector3 aileronOffset;      // metres, local
    float aileronForceCoef = 0;         // coefficient
    float aileronForceFact = 0;         // factor
    float aileronForce = 0;             // newtons
    float adverseYawForce = 0;          // newtons
    engine::Vector3 elevatorOffset;     // metres, local
    float elevatorForceCoef = 0;        // coefficient
    float elevatorForceFact = 0;        // factor
    float elevatorForce = 0;            // newtons
    float hStabForceCoef = 0;           // coefficient
    float hStabForce = 0;               // newtons
    float hStabForceFact = 0;           // factor
    engine::Vector3 rudderOffset;       // metres, local
    float rudderForceCoef = 0;          // coefficient
    float rudderForceFact = 0;          // factor
    float rudderForce = 0;              // newtons
    float vStabForceCoef = 0;           // coefficient
    float vStabForceFact = 0;           // factor
    float vStabForce = 0;               // newtons
    engine::Vector3 landingGearOffset;  // metres, local
    float landingGearCd = 0;            // drag coefficient
    float flapClIntercept = 0;          // added lift coefficient
    float flapCriticalAdd = 0;          // degrees added to the critical angle
    float flapCdOffset = 0;             // drag offset
    float flapCd = 0;                   // drag coefficient
    float flapRate = 0;                 // per second
    float speedbrakeOffset = 0;         // drag offset
    float speedbrakeCd = 0;             // drag coefficient
    float speedBrakeRate = 0;           // per second
    float diveFlapCdOffset = 0;         // drag offset
    float diveFlapCd = 0;               // drag coefficient
    float diveFlapRate = 0;             // per second
    float catapultDuration = 2;         // seconds
    float catapultForce = 100000;       // newtons
    float v3 = 500;                     // km/h
    float vNE = 500;                    // km/h, never exceed
    float vFE = 500;                    // km/h, flaps extended
    float vLE = 500;                    // km/h, gear extended
    float vR = 500;                     // km/h, rotation

    static std::vector<engine::Ref<AircraftData1>> data;  // every loaded asset, in resource order

    // Once per process: every template below `path` whose root holds an AircraftData1.
    static void LoadAll(const std::string& path);
    // First loaded asset with that guid, or null.
    static AircraftData1* FindByGuid(uint32_t guid);
    // Every bit of flag is set in capabilities.
    bool HasCaps(int32_t flag) const { return (capabilities & flag) == flag; }
    // liftVsAoa = the reference airfoil curve over -5..30 degrees.
    void ResetAirfoilCurve();

private:
    static bool sLoaded;  // LoadAll ran
};

}  // namespace Zenn
