#pragma once
// AIController: the autopilot of a drone. When it starts it places the drone at its start point
// and then, one decision every `updateTime` seconds of the game's frame clock:
//   1. calibrates (the CALSTAGE stages): rolls 25 degrees right and measures how far the roll
//      overshoots once the aileron is released (and how far the heading moves meanwhile), rolls
//      back, levels, pitches 20 degrees up and measures the pitch overshoot, pitches back and
//      levels again;
//   2. flies a loop through the descendants of `wptList`: a waypoint counts as reached once it is
//      within sqrt(squareWptDist) horizontally and the drone starts moving away from it; the roll
//      goal is a bang-bang 25 degree bank towards the waypoint's heading (level inside the heading
//      overshoot), the pitch goal follows the waypoint's elevation over its horizontal distance
//      (20 degree climb or dive beyond 200 m of height difference), the throttle holds 100..160
//      knots;
//   3. once disrupted (the drone was shot down) takes no further decisions: a slow random spiral.
// Every frame the commanded deflections go squared (sign kept) into its own AircraftState
// (`aiInputState`) and from there, clamped, into the drone's `inputState` that the flight model
// reads. Angles are the object's Euler angles in degrees, wrapped to -180..180: pitch positive
// nose down, roll positive left wing down, heading 0..360.
//
// The levelling stages end within 0.01 degrees of level or when the roll crosses level between two
// decisions (a sampled bang-bang roll seldom lands inside 0.01 degrees). Without waypoints the
// drone holds its wings and nose level instead of flying to the world origin.
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

class AircraftBase;
class AircraftStartPoint;
class AircraftState;

class AIController : public engine::Component {
public:
    static constexpr float BANK_GOAL = 25;          // bank of a turn and of the roll calibration, degrees
    static constexpr float PITCH_GOAL = 20;         // climb, dive and pitch calibration angle, degrees
    static constexpr float CLIMB_DIVE_DY = 200;     // height difference beyond which it climbs or dives, m
    static constexpr float PITCH_DEADBAND = 2;      // pitch error below which the nose is held level, degrees
    static constexpr float GOAL_TOLERANCE = 0.01f;  // error counted as on target, degrees
    static constexpr float FAST_KTS = 160;          // above this the throttle goes to 0.25, knots
    static constexpr float SLOW_KTS = 100;          // below this the throttle goes to 1, knots

    // The calibration stages, in the order they run (mCalStage holds one; each exit moves to the next).
    enum CALSTAGE : int32_t {
        CAL_ROLL_RIGHT = 0,   // roll 25 degrees right and measure the roll overshoot
        CAL_ROLL_BACK = 1,    // roll back, stopping early by the overshoot
        CAL_LEVEL_ROLL = 2,   // fine level after the roll
        CAL_PITCH_UP = 3,     // pitch 20 degrees up and measure the pitch overshoot
        CAL_PITCH_BACK = 4,   // pitch back, stopping early by the overshoot
        CAL_LEVEL_PITCH = 5,  // fine level after the pitch; the last stage
        CAL_DONE = 6,         // calibration finished
    };

    engine::Ref<AircraftState> inputState;       // the drone's control state that the flight model reads
    engine::Ref<AircraftBase> aircraft;          // the drone
    engine::Ref<AircraftStartPoint> startPoint;  // start point on the same object, found at start
    float updateTime = 0.1f;                     // seconds between decisions (game frame clock)
    float squareWptDist = 62500;                 // squared horizontal distance of a reached waypoint, m²
    float stdInput = 0.8f;                       // coarse deflection, before squaring
    float fineInput = 0.3f;                      // fine deflection, before squaring
    float stdThrottle = 0.4f;                    // cruise throttle, 0..1
    engine::Ref<engine::GameObject> wptList;     // parent whose descendants are the waypoints
    float testPitch = 0;                         // pitch, wrapped, degrees (see NoteAttitude)
    float testRoll = 0;                          // roll, wrapped, degrees (see NoteAttitude)
    float testHeading = 0;                       // heading 0..360, degrees (see NoteAttitude)
    float testAltitude = 0;                      // height above ground, feet (telemetry)
    float testSpeed = 0;                         // airspeed, knots (every frame)
    float testDeltaHeading = 0;                  // last heading error towards the waypoint, degrees
    float testDeltaPitch = 0;                    // last pitch error towards the waypoint, degrees
    float testOvershoot = 0;                     // copy of mStdOvershoot, degrees
    float testPitchOvershoot = 0;                // copy of mStdPitchOvershoot, degrees
    float testHeadingOvershoot = 0;              // copy of mStdHeadingOvershoot, degrees
    float mPrevHeading = 0;                      // heading when the roll goal was first passed, degrees
    float mPrevAltitude = 0;                     // not read
    float mPrevSpeed = 0;                        // not read
    engine::Ref<AircraftState> aiInputState;     // own state, added at start; the autopilot writes it
    std::vector<engine::Ref<engine::Transform>> mWpts;  // wptList and all its descendants, list first
    int32_t mCurWpt = -1;                               // current waypoint among the descendants (0 = first)
    engine::Vector3 mWpt;                               // world position of the current waypoint, m
    float mPrevDistSqToWpt = -1;                        // squared 3D distance at the previous decision, m²
    float mCurDistSqToWpt = -1;                         // squared 3D distance at the latest decision, m²
    float mRollGoal = 0;                                // roll goal, degrees
    float mPitchGoal = 0;                               // pitch goal, degrees
    float mCtlAileron = 0;                              // commanded aileron before squaring
    float mCtlElevator = 0;              // commanded elevator before squaring (positive: nose down)
    float mCtlRudder = 0;                // commanded rudder before squaring
    float mCtlThrottle = 0.5f;           // commanded throttle, 0..1
    bool mCtlFire = false;               // fire request; nothing sets it
    bool mCtlSecondary = false;          // weapon-cycle request; nothing sets it
    bool mInterrupt = false;             // disrupted: no more decisions
    float mControlTimer = 0;             // seconds to the next decision
    bool mWptTrigger = false;            // the current waypoint was reached horizontally
    bool mInCalibration = true;          // calibration not finished
    int32_t mCalStage = CAL_ROLL_RIGHT;  // calibration stage (a CALSTAGE; CAL_DONE when finished)
    float mStdOvershoot = 0;             // calibrated roll overshoot, degrees
    float mStdPitchOvershoot = 0;        // calibrated pitch overshoot, degrees
    float mStdHeadingOvershoot = 0;      // heading change during the roll overshoot, degrees
    float mPrevOvershoot = 0;            // overshoot at the previous calibration decision
    float mCalibrateTimer = 0;           // seconds since the last overshoot measurement ended

    void SetAileron(float v) { mCtlAileron = v; }
    void SetElevator(float v) { mCtlElevator = v; }
    void SetRudder(float v) { mCtlRudder = v; }
    void SetThrottle(float v) { mCtlThrottle = v; }
    // The drone was shot down: a random slight bank and dive at low power, and no more decisions.
    void DisruptAI();

    // One decision of each kind (Update runs them when the timer runs out).
    void Calibrate();
    void UpdateWaypoint();
    void UpdateControls();
    // aiInputState into inputState: throttle 0..1, aileron and elevator -1..1, the requests.
    void CopyState();

    // Angle in degrees folded to -180..180.
    static float Wrap(float degrees);
    // Number of waypoints (descendants of wptList).
    int WaypointCount() const { return mWpts.empty() ? 0 : static_cast<int>(mWpts.size()) - 1; }

    void Start() override;
    void Update() override;

private:
    // The drone's pitch, roll and heading at the end of a frame, for the next decision. A drone's
    // angles are its world Euler angles: its world rotation is kept and turned into angles only
    // when a decision is due (the same values, without the per-frame conversion). A value written
    // into testPitch, testRoll or testHeading after the frame is kept, as it would be.
    void NoteAttitude(AircraftBase* a);
    // Fills in the kept angles before a decision.
    void ResolveAttitude();
    float Roll() const;   // current Euler Z, wrapped
    float Pitch() const;  // current Euler X, wrapped
    void HoldPitch();
    void HoldRollLevel();
    // Fine roll towards level; true once within the tolerance.
    bool FineLevel();
    // One step of an overshoot measurement (e = how far past the goal); true when it stopped
    // growing, with the peak left in `overshoot`.
    bool MeasureOvershoot(float e, float& overshoot);
    void SetCurrentWaypoint(int index);

    float mLevelError = 0;  // roll error at the previous fine-level decision, degrees (0 = none yet)
    engine::Ref<AircraftBase> mAttitudeOf;  // the aircraft mAttitudeIsPose was found for
    bool mAttitudeIsPose = false;           // its angles are its transform's world Euler angles
    bool mAttitudePending = false;          // mAttitude is not turned into angles yet
    engine::Quaternion mAttitude;           // the drone's world rotation at the end of the frame
    float mNotedPitch = 0;                  // testPitch, testRoll, testHeading when it was kept
    float mNotedRoll = 0;
    float mNotedHeading = 0;
};
