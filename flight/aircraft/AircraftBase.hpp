#pragma once
// AircraftBase: the contract through which the rest of the game talks to an aircraft. The HUD
// reads altitude, airspeed, gear, hook, flap and hit-point state; the mission framework spawns,
// freezes, levels, throttles and self-destructs it; the game controller places it, switches
// input, engine and physics, applies upgrades and the time scale. Callers hold an AircraftBase
// and call its virtual operations; the base behaviour below is that of an aircraft that is not
// flown (AircraftUFS, FlightModel2); the player and drone flight models override them.
#include <cstdint>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector3.hpp"

class AircraftState;
class AircraftArticulator;
class AircraftWeaponSystem;
class AircraftInputMultiplexer;
class AircraftStateSnapshot;

class AircraftBase : public engine::Component {
public:
    // How a flight ended; moves only from NONE, once per flight.
    enum class CrashState : int32_t {
        NONE = 0,       // flying, or landed normally
        CRASH = 1,      // hit something hard, or forced down for leaving the mission area
        BELLYLAND = 2,  // touched down in a way that is not a landing: skid to a stop
        SHOTDOWN = 3,   // hit points reached zero
    };

    static constexpr float METERS2FEET = 3.28084f;    // metres to feet
    static constexpr float AIR_DENSITY = 1.21114f;    // sea-level air density, kg/m³
    static constexpr float MACH1_SEALEVEL = 340.29f;  // speed of sound at sea level, m/s
    static constexpr float MPS2KTS = 1.94384f;        // metres per second to knots

    engine::Ref<AircraftState> inputState;              // the aircraft's control state (same object)
    engine::Ref<AircraftArticulator> articulator;       // control-surface animator; read by the drone model
    engine::Ref<AircraftWeaponSystem> weaponSystem;     // cached weapon system; found on first ask
    engine::Ref<engine::Transform> mGroundSpawnOffset;  // child marker removed from a ground spawn pose
    float mTimeScale = 1;           // game time scale; the player model divides its control torques by it
    bool mRetractableGear = true;   // the landing gear can be raised
    bool mHasArrestorHook = false;  // carrier-capable: the HUD offers the hook in carrier airspace
    bool mHasFlapControl = false;   // the HUD offers a flaps control
    float mCruiseVelocity = 90;     // speed given on a spawn that asks for cruise speed, m/s
    float bRoll = 0;                // bank angle, rad, positive = right wing down; every physics step
    float bPitch = 0;               // pitch angle, rad, positive = nose down; every physics step
    float mAoA = 0;                 // angle of attack used by the lift model, degrees
    float mAoACritical = 0;         // stall angle, degrees; the HUD's stall gauge is mAoA / mAoACritical
    float mAoALateral = 0;          // sideways airflow angle, degrees
    CrashState crashState = CrashState::NONE;   // set once by the crash paths
    engine::Ref<AircraftInputMultiplexer> mIm;  // the multiplexer that feeds this aircraft (set at spawn)

    // Non-virtual properties.
    void InputMultiplexer(AircraftInputMultiplexer* im);
    CrashState GetCrashState() const { return crashState; }
    bool HasRetractableGear() const { return mRetractableGear; }
    bool HasFlapControl() const { return mHasFlapControl; }
    bool HasArrestorHook() const { return mHasArrestorHook; }

    // The contract, in slot order. Base behaviour in the comments.
    virtual float Agl() const { return -1; }       // height above ground, feet; -1 when unknown
    virtual float Airspeed() const { return -1; }  // knots; -1 when unknown
    virtual bool OnGround() const { return false; }
    virtual bool InCarrierAirspace() const { return false; }
    virtual bool WheelsOnGround() const { return false; }
    virtual bool HookDown() const { return false; }
    // Places the aircraft from a snapshot; nothing in the base.
    virtual void SetStateSnapshot(const AircraftStateSnapshot& s, bool onGround, bool mUseCruiseSpeed);
    // Puts the object at the snapshot's pose; on the ground, minus the ground spawn marker's local
    // pose (the marker is where the wheels or keel meet the ground, relative to the origin).
    void PlaceAtSnapshot(const AircraftStateSnapshot& s, bool onGround);
    // The multiplexer component on the aircraft's own object, or none.
    virtual AircraftInputMultiplexer* GetInputMultiplexer() const;
    // weaponSystem; when empty, the weapon system of the own object (then cached), or none.
    virtual AircraftWeaponSystem* GetWeaponSystem();
    // The state's throttle (0 without a state).
    virtual float GetThrottle() const;
    // Throttle clamped to 0..1 into the state and into the multiplexer (own, else mIm).
    virtual void SetThrottle(float percent);
    virtual void SetFlightDeckWind(float speed);
    virtual void SetArrestorHook(bool flag);
    // Ignition into the state, and the propellers' idle spin: 50 on, 0 off; with seekValue false
    // the current idle spin jumps to it too.
    virtual void EngineOn(bool flag, bool seekValue);
    virtual void EnableInput(bool flag);
    virtual float GetRollInDegrees() const { return 0; }
    virtual float GetPitchInDegrees() const { return 0; }
    virtual void EnablePhysics() {}
    virtual void DisablePhysics() {}
    virtual void LevelOut() {}
    // Stores t in mTimeScale.
    virtual void SetTimeScale(float t) { mTimeScale = t; }
    // True with fixed gear, else the state's gear.
    virtual bool GetGearDown() const;
    // True when the state's flaps are above 0.5.
    virtual bool GetFlapState() const;
    virtual engine::Vector3 GetPosition() const { return engine::Vector3::zero(); }
    virtual engine::Vector3 GetVelocity() const { return engine::Vector3::zero(); }
    // Predicted impact point of a released store, world.
    virtual engine::Vector3 GetCCIP() const { return engine::Vector3::zero(); }
    virtual float GetBrakeAGL() const { return 13; }
    virtual std::string GetXZLocText() const { return std::string(); }
    // Engine upgrade (thrust, N) and armour upgrade values.
    virtual void SetEngineData(float v);
    virtual void SetArmorData(float v);
    virtual float GetTotalHitPoints() const { return 0; }
    virtual float GetCurHitPoints() const { return 0; }
    virtual float GetBaseHitPoints() const { return 0; }
    virtual void SelfDestruct() {}
};
