#pragma once
// NimboFlightPhysics: one physics step of the player flight model as a function of the aircraft's
// numbers (NimboFlightData), its controls, the body's kinematics and the environment. It returns
// the updated flight numbers, the force and torque to apply (world axes, continuous) and the side
// effects the component carries out on the body, the wheels and the message bus. Nothing here
// touches the engine, so a step can be checked without stepping the physics.
//
// The component runs it in two stages, because the altitude and ground-state update sits between
// them: PreCalculate (airspeed, Mach, altitude fade, dynamic pressure, sideslip, angle of attack,
// stall, pitch and bank, camera yaw), then Forces (wheel brakes, forces, torques, angular damping).
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "flight/aircraft/NimboFlightData.hpp"

// The controls as the physics step reads them (a copy of the aircraft's AircraftState).
struct FlightControls {
    float throttle = 0;     // 0..1
    float aileron = 0;      // -1..1, positive rolls right
    float elevator = 0;     // -1..1, positive raises the nose
    float rudder = 0;       // -1..1, positive yaws right
    float flaps = 0;        // 0..1
    float airbrake = 0;     // 0..1
    float wheelBrakes = 0;  // 0..1
};

// The rigid body at the start of the step.
struct FlightBody {
    engine::Vector3 position;                                      // world, m
    engine::Quaternion rotation = engine::Quaternion::identity();  // world
    engine::Vector3 velocity;                                      // world, m/s
    engine::Vector3 angularVelocity;                               // world, rad/s
};

// What the step needs from the world around the aircraft.
struct FlightEnvironment {
    float fixedDeltaTime = 0.02f;     // physics step, s
    float gameDeltaTime = 0.02f;      // game-clock delta read during the step, s
    float timeScale = 1;              // the aircraft's mTimeScale
    bool casual = false;              // casual difficulty
    bool crashed = false;             // the aircraft's crash state is not NONE
    bool leftWheelGrounded = false;   // left main wheel touches the ground
    bool rightWheelGrounded = false;  // right main wheel touches the ground
    float verticalNoseRoll = 0;       // bank used when the nose points straight up or down, rad
};

// Which stall message a step sends.
enum class FlightStallMessage {
    None = 0,     // nothing
    InStall = 1,  // "PLYR_IN_STALL": beyond the stall angle this step
    Recover = 2,  // "PLYR_RCVR_STALL": back within the stall angle
};

struct FlightPreCalcResult {
    NimboFlightData data;                                        // the flight numbers after the stage
    FlightStallMessage stallMessage = FlightStallMessage::None;  // message to send
};

struct FlightForceResult {
    NimboFlightData data;                // the flight numbers after the stage
    engine::Vector3 force;               // continuous force, world, N (also data.mSumOfForces)
    engine::Vector3 torque;              // continuous torque, world, N·m (also data.mSumOfTorques)
    engine::Vector3 immediateTorque;     // casual heading torque applied before the sum, world, N·m
    engine::Vector3 dampingTorqueLocal;  // angular damping, body axes, N·m (after force and torque)
    bool setVelocity = false;            // the body's velocity is replaced by `velocity`
    engine::Vector3 velocity;            // new body velocity (brakes, arrestor wire), world, m/s
    bool setBrakeTorque = false;         // every wheel's brake torque becomes `brakeTorque`
    float brakeTorque = 0;               // N·m
    bool setMotorTorque = false;         // every wheel's motor torque becomes `motorTorque`
    float motorTorque = 0;               // N·m
    float angularDragIncrease = 0;       // added to the body's angular drag (crash roll-out)
    bool releaseHook = false;            // the multiplexer's hook goes up (stopped by the wire)
};

class NimboFlightPhysics {
public:
    // Time scales below this skip the torques that are divided by the scale (a paused world).
    static constexpr float MIN_TIME_SCALE = 1e-3f;
    // Ground-steering dead band and the airspeed below which a standing aircraft's wheels wake.
    static constexpr float STEER_DEAD_BAND = 0.1f;
    static constexpr float WAKE_SPEED = 0.03f;  // m/s

    static FlightPreCalcResult PreCalculate(const NimboFlightData& in, const FlightBody& body,
                                            const FlightEnvironment& env);
    static FlightForceResult Forces(const NimboFlightData& in, const FlightControls& controls,
                                    const FlightBody& body, const FlightEnvironment& env);
    // Lift and drag coefficients for the current angle of attack, flaps, airbrake and gear.
    static void Coefficients(const NimboFlightData& d, const FlightControls& c, bool casual, float& cL,
                             float& cD);
    // Full-throttle thrust at the current airspeed before the altitude fade, N.
    static float Thrust(const NimboFlightData& d);
    // Yaw torque of ground steering about world up for a stick-plus-rudder sum, N·m.
    static float GroundSteeringTorque(const NimboFlightData& d, float aileronPlusRudder);
};
