/*
 * Flies a drone by turning its attitude and the position of a waypoint into stick and throttle
 * commands. Start collects the waypoints and sets up a private control state; Update then runs at
 * most one decision per frame, either a calibration step or UpdateWaypoint followed by
 * UpdateControls. Calibration has to come first, because the overshoots it measures set the width
 * of the control bands used later. Goals feed the mCtl commands, which are squared into
 * aiInputState and copied to inputState each frame, so a command holds between decisions.
 */
#include "flight/movers/AIController.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/render/Animator.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/aircraft/AircraftStartPoint.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/movers/DroneFlightModel.hpp"
#include "framework/core/Tags.hpp"
#include "framework/util/MathfEx.hpp"

using engine::Vector3;

ENGINE_REGISTER_COMPONENT(AIController) {
    type.ENGINE_FIELD(inputState)
        .ENGINE_FIELD(aircraft)
        .ENGINE_FIELD(startPoint)
        .ENGINE_FIELD(updateTime)
        .ENGINE_FIELD(squareWptDist)
        .ENGINE_FIELD(stdInput)
        .ENGINE_FIELD(fineInput)
        .ENGINE_FIELD(stdThrottle)
        .ENGINE_FIELD(wptList)
        .ENGINE_FIELD(testPitch)
        .ENGINE_FIELD(testRoll)
        .ENGINE_FIELD(testHeading)
        .ENGINE_FIELD(testAltitude)
        .ENGINE_FIELD(testSpeed)
        .ENGINE_FIELD(testDeltaHeading)
        .ENGINE_FIELD(testDeltaPitch)
        .ENGINE_FIELD(testOvershoot)
        .ENGINE_FIELD(testPitchOvershoot)
        .ENGINE_FIELD(testHeadingOvershoot)
        .ENGINE_FIELD(mPrevHeading)
        .ENGINE_FIELD(mPrevAltitude)
        .ENGINE_FIELD(mPrevSpeed)
        .ENGINE_FIELD(aiInputState)
        .ENGINE_FIELD(mWpts)
        .ENGINE_FIELD(mCurWpt)
        .ENGINE_FIELD(mWpt)
        .ENGINE_FIELD(mPrevDistSqToWpt)
        .ENGINE_FIELD(mCurDistSqToWpt)
        .ENGINE_FIELD(mRollGoal)
        .ENGINE_FIELD(mPitchGoal)
        .ENGINE_FIELD(mCtlAileron)
        .ENGINE_FIELD(mCtlElevator)
        .ENGINE_FIELD(mCtlRudder)
        .ENGINE_FIELD(mCtlThrottle)
        .ENGINE_FIELD(mCtlFire)
        .ENGINE_FIELD(mCtlSecondary)
        .ENGINE_FIELD(mInterrupt)
        .ENGINE_FIELD(mControlTimer)
        .ENGINE_FIELD(mWptTrigger)
        .ENGINE_FIELD(mInCalibration)
        .ENGINE_FIELD(mCalStage)
        .ENGINE_FIELD(mStdOvershoot)
        .ENGINE_FIELD(mStdPitchOvershoot)
        .ENGINE_FIELD(mStdHeadingOvershoot)
        .ENGINE_FIELD(mPrevOvershoot)
        .ENGINE_FIELD(mCalibrateTimer)
        .Method("DisruptAI", &AIController::DisruptAI)
        .Method("SetAileron", &AIController::SetAileron)
        .Method("SetElevator", &AIController::SetElevator)
        .Method("SetRudder", &AIController::SetRudder)
        .Method("SetThrottle", &AIController::SetThrottle);
}

namespace {

constexpr float kOvershootGrowth = 0.2f;   // growth per decision below which an overshoot has peaked, degrees
constexpr float kDisruptBank = 0.12f;      // extra aileron of the first disrupted frame
constexpr float kDisruptThrottle = 0.25f;  // throttle of a disrupted drone

// Depth first, parent before children, which fixes the order of the route: A with a child A1,
// followed by B, is flown as A, A1, B. Grouping objects count as waypoints too.
void CollectDescendants(engine::Transform* t, std::vector<engine::Ref<engine::Transform>>& out) {
    for (size_t i = 0; i < t->ChildCount(); ++i) {
        engine::Transform* c = t->GetChild(i);
        out.emplace_back(c);
        CollectDescendants(c, out);
    }
}

}  // namespace

// For example, 350 becomes -10. A value that is not finite becomes 0, since NaN would fail each
// comparison in the control code and leave the old deflection standing.
float AIController::Wrap(float degrees) {
    return std::isfinite(degrees) ? engine::Mathf::DeltaAngle(0, degrees) : 0.0f;
}

float AIController::Roll() const {
    return Wrap(GetTransform()->GetEulerAngles().z);
}

float AIController::Pitch() const {
    return Wrap(GetTransform()->GetEulerAngles().x);
}

// ---- lifecycle ----

void AIController::Start() {
    // The drone's state must be found before the private one is added below. In the other order
    // GetComponent could return the private state, and CopyState would then copy it onto itself.
    if (!inputState) inputState = aircraft ? aircraft->inputState : engine::Ref<AircraftState>();
    if (!inputState) inputState = GetComponent<AircraftState>();
    aiInputState = GetGameObject()->AddComponent<AircraftState>();
    startPoint = GetComponent<AircraftStartPoint>();
    if (AircraftBase* a = aircraft.Get()) {
        if (const AircraftStartPoint* sp = startPoint.Get())
            a->SetStateSnapshot(sp->mState, sp->mOnGround, sp->mUseAircraftCruiseSpeed);
        a->EnablePhysics();
        a->EnableInput(true);
        a->GetGameObject()->SetTag(Tags::Drone);
    }
    // The first decision waits one full interval.
    mControlTimer = updateTime;
    mWpts.clear();
    if (engine::GameObject* list = wptList.Get()) {
        // The list object takes slot 0, which is why WaypointCount subtracts one and
        // SetCurrentWaypoint adds one to its index.
        mWpts.emplace_back(list->GetTransform());
        CollectDescendants(list->GetTransform(), mWpts);
    }
    if (WaypointCount() == 0) {
        engine::Log::Warning("AIController: " + GetGameObject()->GetName() +
                             " has no waypoints under wptList; it holds its wings and nose level");
        mCurWpt = -1;
        mWpt = Vector3::zero();
        return;
    }
    SetCurrentWaypoint(0);
    const float d = (mWpt - GetTransform()->GetPosition()).SqrMagnitude();
    // Starts from a real distance. Left at -1, a drone that begins within reach of the first
    // waypoint would seem to be moving away from it at the first comparison and would skip it.
    mPrevDistSqToWpt = d;
    mCurDistSqToWpt = d;
}

// Takes a zero-based index below WaypointCount, so it must not be called with an empty list. The
// position is read once here; a waypoint that moves afterwards is not followed until it is
// selected again.
void AIController::SetCurrentWaypoint(int index) {
    mCurWpt = index;
    // A waypoint destroyed meanwhile keeps the last target point.
    if (engine::Transform* t = mWpts[static_cast<size_t>(index) + 1].Get()) mWpt = t->GetPosition();
}

void AIController::Update() {
    // The engine's frame delta follows the game's time scale: a paused world takes no decisions.
    const float dt = engine::Time::DeltaTime();
    mControlTimer -= dt;
    mCalibrateTimer += dt;
    // Comes before both branches, because calibration and navigation read the test angles.
    if (mControlTimer < 0) ResolveAttitude();
    if (mInCalibration && mControlTimer < 0) {
        Calibrate();
        // The timer restarts from the full interval and carries no lateness over. With 0.1 s
        // between decisions and frames of 0.016 s, a decision falls on every seventh frame, 0.112
        // s apart.
        mControlTimer = updateTime;
    } else if (!mInterrupt && mControlTimer < 0) {
        UpdateWaypoint();
        UpdateControls();
        mControlTimer = updateTime;
    }
    if (AircraftState* ai = aiInputState.Get()) {
        // Squaring turns the coarse 0.8 into 0.64 and the fine 0.3 into 0.09, so the two steps
        // differ far more than their settings suggest. The elevator also changes sign, because
        // commands count nose down as positive and the control state counts it as negative.
        ai->aileron = MathfEx::SquareSigned(mCtlAileron);
        ai->elevator = -MathfEx::SquareSigned(mCtlElevator);
        ai->rudder = MathfEx::SquareSigned(mCtlRudder);
        ai->throttle = mCtlThrottle;
        if (mCtlFire) {
            ai->primaryFireRequest = true;
            mCtlFire = false;
        }
        if (mCtlSecondary) {
            ai->cycleWeaponRequest = true;
            mCtlSecondary = false;
        }
    }
    CopyState();
    // Telemetry for the next decision.
    if (AircraftBase* a = aircraft.Get()) {
        NoteAttitude(a);
        testAltitude = a->Agl();
        testSpeed = a->Airspeed();
    }
}

void AIController::NoteAttitude(AircraftBase* a) {
    // The type test runs again only when the aircraft reference changes, not on each frame.
    if (mAttitudeOf.Get() != a) {
        mAttitudeOf = a;
        mAttitudeIsPose = dynamic_cast<DroneFlightModel*>(a) != nullptr;
    }
    if (!mAttitudeIsPose) {
        mAttitudePending = false;
        testPitch = Wrap(a->GetPitchInDegrees());
        testRoll = Wrap(a->GetRollInDegrees());
        testHeading = a->GetTransform()->GetEulerAngles().y;
        return;
    }
    mAttitude = a->GetTransform()->GetRotation();
    mAttitudePending = true;
    // These copies let ResolveAttitude tell whether someone wrote a test angle after this point.
    // If testPitch was 3 here and is 5 at the decision, the 5 stays.
    mNotedPitch = testPitch;
    mNotedRoll = testRoll;
    mNotedHeading = testHeading;
}

void AIController::ResolveAttitude() {
    if (!mAttitudePending) return;
    mAttitudePending = false;
    // Compares bits instead of using ==, because NaN never equals itself: an untouched NaN would
    // look like an outside write and would never be replaced.
    const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    const Vector3 e = mAttitude.EulerAngles();
    if (same(testPitch, mNotedPitch)) testPitch = Wrap(e.x);
    if (same(testRoll, mNotedRoll)) testRoll = Wrap(e.z);
    if (same(testHeading, mNotedHeading)) testHeading = e.y;
}

void AIController::CopyState() {
    AircraftState* out = inputState.Get();
    const AircraftState* ai = aiInputState.Get();
    // Nothing is written unless both states exist, so the drone's state keeps its last values.
    if (!out || !ai) return;
    out->throttle = std::clamp(ai->throttle, 0.0f, 1.0f);
    out->aileron = std::clamp(ai->aileron, -1.0f, 1.0f);
    out->elevator = std::clamp(ai->elevator, -1.0f, 1.0f);
    out->primaryFireRequest = ai->primaryFireRequest;
    out->cycleWeaponRequest = ai->cycleWeaponRequest;
    out->altRequest = ai->altRequest;
}

void AIController::DisruptAI() {
    mCtlAileron = engine::Random::Range(-0.23f, 0.23f);
    mCtlElevator = engine::Random::Range(-0.15f, -0.05f);
    mCtlThrottle = kDisruptThrottle;
    if (AircraftState* ai = aiInputState.Get()) {
        ai->throttle = kDisruptThrottle;
        ai->elevator = mCtlElevator;
        // This stronger bank lasts only until the next Update writes the squared command. A draw
        // of 0.23 gives 0.35 here and about 0.053 afterwards.
        ai->aileron = mCtlAileron + (mCtlAileron < 0 ? -kDisruptBank : kDisruptBank);
    }
    CopyState();
    mInterrupt = true;
}

// ---- calibration ----

void AIController::HoldPitch() {
    // Positive pitch is nose down, so a pitch above the goal needs a negative, nose-up elevator.
    // Within the tolerance the previous elevator command stays.
    const float p = Pitch();
    if (p > mPitchGoal + GOAL_TOLERANCE) {
        mCtlElevator = -fineInput;
    } else if (p < mPitchGoal - GOAL_TOLERANCE) {
        mCtlElevator = fineInput;
    }
}

void AIController::HoldRollLevel() {
    // Expects mRollGoal to be 0, as its callers set it; the bands are then centred on level. A
    // roll of 5, left wing down, gives an error of -5 and a positive aileron that rolls right.
    const float e = mRollGoal - Roll();
    if (e > mRollGoal + GOAL_TOLERANCE) {
        mCtlAileron = -fineInput;
    } else if (e < mRollGoal - GOAL_TOLERANCE) {
        mCtlAileron = fineInput;
    }
}

bool AIController::FineLevel() {
    const float e = -Roll();
    // Bang-bang control sampled every updateTime rarely lands within 0.01 degrees of level: the
    // roll crossing level between two decisions counts as levelled too, or the stage could last
    // for ever.
    const bool crossed = mLevelError != 0 && (e > 0) != (mLevelError > 0);
    mLevelError = e;
    if (crossed || std::fabs(e) <= GOAL_TOLERANCE) {
        // Cleared so that the second levelling stage starts without a sample from the first. The
        // aileron stays at the 0 that Calibrate set before the call.
        mLevelError = 0;
        return true;
    }
    mCtlAileron = e > 0 ? -fineInput : fineInput;
    return false;
}

// The caller must pass the same variable each time, since it carries the previous sample, and
// mPrevOvershoot must be 0 at the start. Samples of 2, 3 and 3.1 trace as follows: 2 is stored, 3
// exceeds 2.2 and goes on, 3.1 does not exceed 3.2 and ends the measurement with 3 as the peak.
bool AIController::MeasureOvershoot(float e, float& overshoot) {
    if (mPrevOvershoot == 0) {
        mPrevOvershoot = e;
        overshoot = e;
        return false;
    }
    mPrevOvershoot = overshoot;
    overshoot = e;
    if (e > mPrevOvershoot + kOvershootGrowth) return false;
    overshoot = mPrevOvershoot;
    return true;
}

// Runs one step of the current stage per decision. A stage that has not set done is entered again
// at the next one, with its progress kept in the members.
void AIController::Calibrate() {
    mCtlThrottle = stdThrottle;
    bool done = false;
    switch (mCalStage) {
        case CAL_ROLL_RIGHT: {  // roll 25 degrees right and measure the roll overshoot
            mRollGoal = -BANK_GOAL;
            mPitchGoal = 0;
            HoldPitch();
            // Negative until the bank passes the goal: at a roll of -10 the error is -15 and the
            // aileron stays on, at -27 it is 2 and the aileron is released.
            const float e = mRollGoal - Roll();
            if (e < 0) {
                mCtlAileron = stdInput;
                break;
            }
            mCtlAileron = 0;
            // Must come before MeasureOvershoot, which makes mPrevOvershoot non-zero; the heading
            // is thus taken at the first sample past the goal.
            if (mPrevOvershoot == 0) mPrevHeading = testHeading;
            if (!MeasureOvershoot(e, mStdOvershoot)) break;
            testOvershoot = mStdOvershoot;
            // Across north the raw difference would be near +-360 and make every heading error
            // look inside the overshoot band's complement: the drone would circle for ever.
            mStdHeadingOvershoot = Wrap(testHeading - mPrevHeading);
            testHeadingOvershoot = mStdHeadingOvershoot;
            mCalibrateTimer = 0;
            done = true;
            break;
        }
        case CAL_ROLL_BACK:  // roll back, stopping early by the overshoot
            mRollGoal = 0;
            mPitchGoal = 0;
            mCtlAileron = 0;
            HoldPitch();
            // With a measured overshoot of 3 degrees the opposite aileron is released once the
            // roll is back to -3, leaving the remaining rotation to carry it towards level.
            if (-Roll() > mStdOvershoot) {
                mCtlAileron = -stdInput;
            } else {
                done = true;
            }
            break;
        case CAL_LEVEL_ROLL:  // fine level
        case CAL_LEVEL_PITCH:
            mRollGoal = 0;
            mPitchGoal = 0;
            mCtlAileron = 0;
            HoldPitch();
            if (FineLevel()) {
                // Zero again, so the pitch measurement that follows takes its own first sample
                // instead of comparing with the roll peak.
                mPrevOvershoot = 0;
                if (mCalStage == CAL_LEVEL_PITCH) mInCalibration = false;
                done = true;
            }
            break;
        case CAL_PITCH_UP: {  // pitch 20 degrees up and measure the pitch overshoot
            mRollGoal = 0;
            mPitchGoal = -PITCH_GOAL;
            mCtlAileron = 0;
            HoldRollLevel();
            // Same pattern as the roll, with nose up negative: at a pitch of -15 the error is -5
            // and the elevator keeps pulling, at -22 it is 2 and the measurement begins.
            const float e = mPitchGoal - Pitch();
            if (e < 0) {
                mCtlElevator = -stdInput;
                break;
            }
            mCtlElevator = 0;
            if (!MeasureOvershoot(e, mStdPitchOvershoot)) break;
            testPitchOvershoot = mStdPitchOvershoot;
            mCalibrateTimer = 0;
            done = true;
            break;
        }
        case CAL_PITCH_BACK:  // pitch back, stopping early by the overshoot
            mRollGoal = 0;
            mPitchGoal = 0;
            mCtlAileron = 0;
            HoldRollLevel();
            if (-Pitch() > mStdPitchOvershoot) {
                mCtlElevator = stdInput;
            } else {
                done = true;
            }
            break;
        default:
            // Reached with a stage value outside the six working stages; it ends calibration so
            // that navigation can take over.
            mInCalibration = false;
            break;
    }
    if (done) ++mCalStage;
}

// ---- waypoints and controls ----

void AIController::UpdateWaypoint() {
    // Level is the starting point, and the code below changes a goal only where a turn, climb or
    // dive is needed.
    mRollGoal = 0;
    mPitchGoal = 0;
    const int count = WaypointCount();
    // Without waypoints there is nowhere to go: wings and nose level.
    if (count == 0) return;
    const Vector3 d = mWpt - GetTransform()->GetPosition();
    const float horizontalSq = d.x * d.x + d.z * d.z;
    // The flag stays set once the drone has been within range, 250 m by default, so the waypoint
    // still counts if the drone has left that circle by the time the distance grows.
    if (horizontalSq < squareWptDist) mWptTrigger = true;
    mPrevDistSqToWpt = mCurDistSqToWpt;
    mCurDistSqToWpt = d.SqrMagnitude();
    // Distances are squared, so the margin is 1 square metre; it keeps tiny changes from counting
    // as moving away.
    if (mWptTrigger && mCurDistSqToWpt > mPrevDistSqToWpt + 1) {
        // The remainder closes the loop: with three waypoints, index 2 is followed by 0. The early
        // return leaves both goals level for this one decision.
        SetCurrentWaypoint((mCurWpt + 1) % count);
        mWptTrigger = false;
        return;
    }
    // With x first, the angle is 0 along +z and grows towards +x, which matches the heading.
    const float bearing = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
    // The outer wrap picks the shorter way round: bearing 170 with heading 190, wrapped to -170,
    // differs by 340, which becomes -20, a left turn.
    const float dh = Wrap(Wrap(bearing) - Wrap(testHeading));
    testDeltaHeading = dh;
    // A negative band (a calibration turn that went the other way) would overlap both turns and
    // keep the drone banking: the band is the overshoot's size.
    const float band = std::fabs(mStdHeadingOvershoot);
    if (dh > -180 && dh < -band) {
        mRollGoal = BANK_GOAL;
    } else if (dh > band && dh < 180) {
        mRollGoal = -BANK_GOAL;
    }
    if (d.y > CLIMB_DIVE_DY) {
        mPitchGoal = -PITCH_GOAL;
    } else if (d.y < -CLIMB_DIVE_DY) {
        mPitchGoal = PITCH_GOAL;
    } else {
        // Elevation of the waypoint over its horizontal distance (positive: below, nose down).
        const float elevation = -std::atan2(d.y, std::sqrt(horizontalSq)) * engine::Mathf::Rad2Deg;
        const float dp = Wrap(Wrap(elevation) - Wrap(testPitch));
        testDeltaPitch = dp;
        if (std::fabs(dp) > PITCH_DEADBAND) mPitchGoal = dp;
        // Needed close to a waypoint, where a small height difference makes a steep angle.
        mPitchGoal = std::clamp(mPitchGoal, -PITCH_GOAL, PITCH_GOAL);
    }
}

void AIController::UpdateControls() {
    if (testSpeed > FAST_KTS) {
        mCtlThrottle = 0.25f;
    } else if (testSpeed < SLOW_KTS) {
        mCtlThrottle = 1;
    } else {
        mCtlThrottle = stdThrottle;
    }
    // Errors beyond the measured overshoot get the coarse deflection, smaller ones the fine one.
    // With an overshoot of 3 and a goal of 25, a roll of 10 commands -0.8 and a roll of 23
    // commands -0.3. Inside the tolerance the last command stays.
    const float er = mRollGoal - Roll();
    if (er > mStdOvershoot) {
        mCtlAileron = -stdInput;
    } else if (er < -mStdOvershoot) {
        mCtlAileron = stdInput;
    } else if (er > GOAL_TOLERANCE) {
        mCtlAileron = -fineInput;
    } else if (er < -GOAL_TOLERANCE) {
        mCtlAileron = fineInput;
    }
    // Signs are opposite to the roll: a positive error means the nose must go down, which is a
    // positive elevator command.
    const float ep = mPitchGoal - Pitch();
    if (ep > mStdPitchOvershoot) {
        mCtlElevator = stdInput;
    } else if (ep < -mStdPitchOvershoot) {
        mCtlElevator = -stdInput;
    } else if (ep > GOAL_TOLERANCE) {
        mCtlElevator = fineInput;
    } else if (ep < -GOAL_TOLERANCE) {
        mCtlElevator = -fineInput;
    }
}
