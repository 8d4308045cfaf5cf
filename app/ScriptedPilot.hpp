#pragma once
// ScriptedPilot: flies the player's aircraft from a control track in content, through the same
// input multiplexer the touch and pad controllers feed, so the flight model, the weapons and the
// messages behave exactly as in a hand-flown flight.
//
// The track is a list of legs. Each leg names a destination (an object of the loaded scenes plus
// an offset, or a world point), what to hold on the way there (height or a glide line, airspeed or
// a fixed throttle, gear, flaps, brakes) and what it does there (a ground roll with rotation, a gun
// pass with the nose on the target, a bomb run that releases on the predicted impact point, a
// flare, a pass through a ring along its axis, a low pass at a height above the ground, a supply
// crate dropped over a zone). A leg ends on its condition or, failing that, after its time-out, and
// the next begins; a leg whose target still stands when it ends may fly again from an earlier leg.
// A mission's plan is a template "Pilots/<Scene>" whose ScriptedPilot carries the legs (LoadPlan).
// Heights are metres above sea level; speeds metres per second; angles degrees; pitch positive
// nose down and bank positive right wing down, as the flight model reports them. Runs on the
// game clock, so a paused world holds the controls.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

class AircraftInputMultiplexer;
class NimboFlightModel;

// One leg of the control track.
struct PilotLeg {
    std::string mName;       // shown when the leg begins
    std::string mTarget;     // object flown to (found by name when the leg begins); empty: none
    engine::Vector3 mPoint;  // destination: world point, or offset from mTarget, m
    float mAltitude = -1;    // height to hold, m; below 0 keeps the height the leg began at
    // Descend on the straight line from the leg's start to the destination, and hold the
    // destination's height past it; steer along the line from the previous leg's destination.
    bool mGlide = false;
    float mSpeed = 0;              // airspeed to hold, m/s; 0 uses mThrottle
    float mThrottle = -1;          // fixed throttle 0..1 when no speed is held; below 0 keeps the last
    bool mGear = true;             // gear down
    float mFlaps = 0;              // flap setting 0..1
    float mBrakes = 0;             // wheel brakes 0..1
    float mMaxBank = 30;           // bank limit of turns, degrees
    float mRotateSpeed = 0;        // above 0: a ground roll, rudder steering, nose up from this speed
    float mRotatePitch = -8;       // pitch held after rotation until the leg ends, degrees
    float mFlareHeight = 0;        // above 0: below this height above ground the glide flares
    float mFlarePitch = -3;        // pitch held in the flare, degrees
    bool mAttack = false;          // gun pass: nose on the target, fire when aimed and in range
    float mFireRange = 700;        // gun pass: firing range, m
    float mAimCone = 3;            // gun pass: largest aim error that fires, degrees
    bool mBomb = false;            // bomb run: bombs selected, released over the target
    int mBombs = 1;                // bomb run: bombs in the stick
    std::string mEnd = "reached";  // end condition (see ScriptedPilot::LegDone)
    float mRadius = 150;           // "reached"/"range": distance to the destination, m
    float mValue = 0;              // "altitude", "height", "time", "stopped" threshold; gun pass floor
    float mTimeout = 120;          // seconds before the leg gives up (0: never)
    // Through the target's centre (plus mPoint) along its forward axis, from the side the leg
    // begins on, holding the centre's height on the axis.
    bool mRing = false;
    // With mRing: the axis runs along this compass heading (degrees) instead of the target's
    // forward, whichever side the aircraft is on (a line-up for a pass); below 0: unused.
    float mHeading = -1;
    float mHeight = 0;      // above 0: height above the ground to hold, m (a low pass)
    int32_t mWeapon = -1;   // shop category selected as the leg begins; below 0: bombs or guns
    bool mDrop = false;     // release one supply crate over the destination
    bool mAutoAim = false;  // gun pass: also fire when the gun auto-aim picks the target
    int32_t mRetry = 0;     // legs to go back when the leg ends with its target still standing
    int32_t mRetries = 0;   // how many times it goes back
};

class ScriptedPilot : public engine::Component {
public:
    std::vector<PilotLeg> mLegs;                 // the control track
    engine::Ref<AircraftInputMultiplexer> mMux;  // the player's multiplexer
    engine::Ref<NimboFlightModel> mAircraft;     // the flown aircraft
    // A destination inside the circle of the turn towards it is first flown away from, wings
    // level, instead of circled for ever (the range's own track predates it and keeps it off).
    bool mWideTurns = false;
    float mTurnWidth = 1.6f;  // wide turns: the flown circle over the one the bank alone gives
    int mLeg = -1;            // index of the running leg; -1 before the first
    float mLegTime = 0;       // game seconds in the running leg
    bool mDone = false;       // every leg has ended
    int mTimedOut = 0;        // legs that ended by their time-out
    int mBombsReleased = 0;   // bomb releases commanded
    float mFiringTime = 0;    // game seconds with the trigger held
    float mAutoAimTime = 0;   // of which the nose was off the aim and the auto-aim on the target
    int mDropsReleased = 0;   // supply crates released
    int mRetried = 0;         // legs flown again because their target stood

    // Starts the track with the given aircraft and multiplexer.
    void Fly(NimboFlightModel* aircraft, AircraftInputMultiplexer* mux);
    const PilotLeg* CurrentLeg() const;
    // Replaces the legs by those of the plan template "Pilots/<scene>"; false (legs unchanged, an
    // error logged) when there is no such plan or it carries no legs.
    bool LoadPlan(const std::string& scene);
    // The running leg's target still stands: found, active and, when it takes damage, not at 0.
    bool TargetStands() const;

    void Update() override;

private:
    void BeginLeg(int index);
    void AimApproach(const PilotLeg& leg);
    bool LegDone(const PilotLeg& leg, const engine::Vector3& dest) const;
    engine::Vector3 Destination(const PilotLeg& leg) const;

    void FindTarget(const PilotLeg& leg, bool warn);
    // Fire, for a gun pass, also when the auto-aim picks the target.
    bool AutoAimOnTarget() const;

    engine::Ref<engine::GameObject> mTargetObject;  // the running leg's target, or none
    bool mTargetSeen = false;                       // the target was found this leg
    engine::Vector3 mTargetLast;                    // where the target was last seen
    engine::Vector3 mApproach;                      // "passed"/ring: horizontal approach direction
    engine::Vector3 mAxis;                          // ring: its axis, along the approach
    bool mJoining = false;                          // line-up: making for the line's entry first
    std::vector<int32_t> mLegRetries;               // times each leg was flown again
    engine::Vector3 mLegStart;                      // aircraft position when the leg began
    // A glide's line starts at the previous leg's destination (at the leg's starting height).
    engine::Vector3 mLineStart;
    float mHoldAltitude = 0;  // height held when the leg gives none
    float mThrottleSet = 0;   // last throttle commanded
    float mPitchTrim = 0;     // rings and low passes: pitch added for the height error that stays
    bool mRotated = false;    // ground roll: nose is coming up
    bool mReleased = false;   // bomb run: released
    float mLastRange = 0;     // bomb run: last horizontal impact-to-target distance
    float mReleaseTime = 0;   // bomb run: leg time of the first release, s
    int mBombStick = 0;       // bomb run: bombs released so far
    bool mStickDone = false;  // bomb run: the whole stick is away
};
