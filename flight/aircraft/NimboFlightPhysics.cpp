#include "flight/aircraft/NimboFlightPhysics.hpp"

#include <cmath>

#include "engine/math/Mathf.hpp"
#include "framework/util/MathfEx.hpp"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float kGravity = 9.8f;            // m/s², the model's own weight
constexpr float kDeckWindMinSqr = 1;        // (m/s)²: the deck wind counts above 1 m/s
constexpr float kSideslipMinSpeed = 7.05f;  // m/s
constexpr float kTiny = 0.00001f;

float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
}  // namespace

FlightPreCalcResult NimboFlightPhysics::PreCalculate(const NimboFlightData& in, const FlightBody& body,
                                                     const FlightEnvironment& env) {
    FlightPreCalcResult out{in, FlightStallMessage::None};
    NimboFlightData& d = out.data;
    const Vector3 v = body.velocity;
    const Quaternion inv = Quaternion::Inverse(body.rotation);
    const Vector3 nose = body.rotation * Vector3::forward();

    // Airspeed with the deck wind, Mach number and the airflow direction.
    d.mVelocity = v;
    const float speedSqr = v.SqrMagnitude();
    const float speed = std::sqrt(speedSqr);
    d.mVelocityMag = speed;
    if (speedSqr > kDeckWindMinSqr) d.mVelocityMag += d.mAsdFlightDeckWind * d.mAirFactor;
    d.mTestVel = speed;
    d.mMachNumber = speed / 340.29f;
    d.mAirFlowDir = speed > kTiny ? -v / speed : Vector3::zero();

    // Altitude fade and air density by world height.
    const float y = body.position.y;
    if (y > d.mAsdMaxAlt) {
        d.mAltFactor = 1 - Mathf::Min((y - d.mAsdMaxAlt) / 600.0f, 1.0f);
    } else {
        d.mAirDensity = NimboFlightData::FULLAIRDENSITY;
        d.mAltFactor = 1;
    }
    d.mDynamicPressure = 0.5f * d.mAirDensity * d.mVelocityMag * d.mVelocityMag;
    d.mDynamicPressureFact = Clamp(d.mDynamicPressure / NimboFlightData::DYNAMIC_PRESSURE_MAX, 0, 1);

    // Sideslip, angle of attack and the lateral airflow angle, from the velocity in body axes.
    const Vector3 vl = inv * v;
    d.mVelocityLocal = vl;
    const float horiz = std::sqrt(vl.x * vl.x + vl.z * vl.z);
    d.mYawEffect = d.mVelocityMag >= kSideslipMinSpeed ? std::atan2(vl.x, horiz) : 0.0f;
    d.mCamPitch = 0;
    const float a0 = horiz < kTiny ? 0.0f : std::atan2(-vl.y, horiz) * NimboFlightData::RAD2DEG;
    d.mAoaHorizStab = a0;
    d.mCurAngleOfAttack = d.testAlpha = a0 + d.mAsdWingAngle;
    d.mLateralAoA = std::atan2(-vl.x, std::sqrt(vl.y * vl.y + vl.z * vl.z)) * NimboFlightData::RAD2DEG;
    d.mAlphaFraction = d.mAsdAlphaCritical != 0 ? std::fabs(d.mCurAngleOfAttack / d.mAsdAlphaCritical) : 0.0f;

    // Stall, only in flight: beyond the stall angle the angle is clamped and the message repeats
    // every step; the recovery message is sent once, unless above the maximum altitude.
    if (!d.mOnGround) {
        if (d.mCurAngleOfAttack > d.mAsdAlphaCritical || d.mCurAngleOfAttack < -d.mAsdAlphaCritical) {
            d.mCurAngleOfAttack = Clamp(d.mCurAngleOfAttack, -d.mAsdMaxAlpha, d.mAsdMaxAlpha);
            d.mInStall = true;
            out.stallMessage = FlightStallMessage::InStall;
        } else {
            if (d.mInStall && d.testAltitudeAGL <= d.mAsdMaxAlt)
                out.stallMessage = FlightStallMessage::Recover;
            d.mInStall = false;
        }
    }

    // Pitch and bank from the nose direction flattened onto the horizontal.
    Vector3 f(nose.x, 0, nose.z);
    if (f.SqrMagnitude() > 0) {
        f = f.Normalized();
        const Vector3 p = inv * f;
        d.mCurPitch = std::atan2(p.y, p.z);
        const Vector3 r = inv * Vector3(f.z, 0, -f.x);
        d.mCurRoll = std::atan2(r.y, r.x);
    } else {
        d.mCurPitch = nose.y >= 0 ? Mathf::PI : -Mathf::PI;
        d.mCurRoll = env.verticalNoseRoll;
    }
    d.testRoll = d.mCurRoll * NimboFlightData::RAD2DEG;

    // The chase camera's yaw offset fades in over the 2 s after leaving the ground.
    if (d.mOnGround) {
        d.mCamYaw = 0;
        d.mTransitionTimer = 2;
    } else {
        d.mCamYaw = d.mTransitionTimer > 0 ? (2 - d.mTransitionTimer) * 0.5f * d.mYawEffect : d.mYawEffect;
    }
    return out;
}

void NimboFlightPhysics::Coefficients(const NimboFlightData& d, const FlightControls& c, bool casual,
                                      float& cL, float& cD) {
    if (!d.mInStall || casual) {
        cL = d.mAsdAlphaIntercept + d.mCurAngleOfAttack * d.mAsdAlphaSlope + d.mAsdFlaps * c.flaps;
        float gear;
        if (d.mGearDown) {
            gear = d.mAsdDragGear * (casual ? d.mCasualGearDragFactor : 1.0f);
        } else {
            gear = d.mAsdDragInvThrottle * (1 - c.throttle);
        }
        cD = d.mAsdDrag0Coef + d.mAsdDragSqConst * cL * cL + 0.5f * d.mAsdFlaps * c.flaps + c.airbrake + gear;
        if (d.mWaterDragActive) cD += d.mAsdDragWater;
    } else {
        // A stall at a positive angle drops the aircraft; one at a negative angle pushes it down
        // with the full negative lift of the stall angle.
        cL = d.mCurAngleOfAttack >= -d.mAsdAlphaCritical ? -0.1f : -d.mcLCritical;
        cD = d.mAsdDrag0Coef + d.mAsdDragSqConst * d.mcLCritical * d.mcLCritical;
    }
}

float NimboFlightPhysics::Thrust(const NimboFlightData& d) {
    // A propeller's thrust falls as the airspeed rises; a jet's (half speed 0) does not.
    const float half = d.mAsdThrustHalfSpeed;
    if (!(half > 0)) return d.mAsdThrust;
    return d.mAsdThrust * half / (half + Mathf::Max(0.0f, d.mVelocityMag));
}

float NimboFlightPhysics::GroundSteeringTorque(const NimboFlightData& d, float aileronPlusRudder) {
    if (!(std::fabs(aileronPlusRudder) > STEER_DEAD_BAND)) return 0;
    float s = Clamp(aileronPlusRudder, -1, 1);
    s -= s > 0 ? STEER_DEAD_BAND : -STEER_DEAD_BAND;
    return s * d.mAsdGroundTurnCoef * d.mAsdYawTorque;
}

FlightForceResult NimboFlightPhysics::Forces(const NimboFlightData& in, const FlightControls& c,
                                             const FlightBody& body, const FlightEnvironment& env) {
    FlightForceResult out;
    out.data = in;
    NimboFlightData& d = out.data;
    const Vector3 nose = body.rotation * Vector3::forward();
    const Vector3 up = body.rotation * Vector3::up();
    const Vector3 right = body.rotation * Vector3::right();
    const Vector3 worldUp = Vector3::up();
    Vector3 v = body.velocity;

    // Wheel brakes: a direct slowing of the whole body while a main wheel touches, and the wheel
    // colliders' brake torque while both do (otherwise the torques keep their last values).
    if (env.leftWheelGrounded || env.rightWheelGrounded) {
        v -= v * (env.fixedDeltaTime * d.mAsdBrakeDecay * c.wheelBrakes);
        out.setVelocity = true;
    }
    if (env.leftWheelGrounded && env.rightWheelGrounded) {
        out.setBrakeTorque = true;
        out.brakeTorque = d.mAsdFullBrakeTorque * c.wheelBrakes;
    }

    // Thrust along the nose, falling with airspeed for a propeller, faded above the maximum altitude.
    Vector3 F = nose * (c.throttle * Thrust(d) * d.mAltFactor);

    // A standing aircraft's wheels are woken when the player asks to move.
    if (d.mOnGround) {
        if (d.mVelocityMag < WAKE_SPEED) {
            if (std::fabs(Clamp(c.aileron + c.rudder, -1, 1)) > 0.05f || c.throttle > 0.1f) {
                out.setMotorTorque = true;
                out.motorTorque = 0.001f;
            }
        } else {
            out.setMotorTorque = true;
            out.motorTorque = 0;
        }
    }

    // Crash roll-out: the wreck's spin dies away on the ground.
    if (env.crashed && d.mWheelsOnGround) out.angularDragIncrease = 0.15f * env.gameDeltaTime;

    // Arrestor wire: a strong slowing; below 2 m/s the aircraft stops and the hook goes up.
    if (d.mArrestorExtended && d.mInArrestorZone) {
        v -= v * env.fixedDeltaTime;
        out.setVelocity = true;
        if (v.Magnitude() <= 2) {
            out.releaseHook = true;
            v = Vector3::zero();
        }
    }
    out.velocity = v;

    // Lift along the aircraft's own up axis, drag against the airflow, weight.
    float cL = 0;
    float cD = 0;
    Coefficients(d, c, env.casual, cL, cD);
    const float qS = d.mDynamicPressure * d.mAsdWingArea;
    const float lift = cL * qS * d.mAltFactor;
    d.testLift = lift;
    const float drag = cD * qS;
    F += up * lift + d.mAirFlowDir * drag;
    F += Vector3(0, -kGravity * d.mAsdMass, 0);

    if (env.casual) {
        // A bank turns the nose toward the low wing unless the player pulls or pushes.
        d.mLateralDot = Vector3::Dot(worldUp, right);
        out.immediateTorque =
            worldUp * (-d.mCasualHeadingByRollTorque * d.mLateralDot * (1 - std::fabs(c.elevator)));
        if (d.mCasualBodyLift) F += right * (qS * d.mAsdAlphaSlope * d.mLateralAoA * d.mCasualBodyLiftFactor);
    }

    // Control authority drops toward the stall angle (60 % at it, never below 40 %).
    float k = d.mInStall ? 1.0f : Mathf::Max(1 - 0.4f * d.mAlphaFraction * d.mAlphaFraction, 0.4f);
    Vector3 T;
    // Level-out zone near the ground: no pitch or roll authority, and a nose-down torque that
    // limits the angle of attack of a tail-down aircraft rolling on the ground.
    if (d.mAsdAutoLevelout &&
        (d.testAltitudeAGL <= d.mAsdBrakeAGL + d.mAsdBrakeOffset || d.mInArrestorZone)) {
        k = 0;
        if (d.testAlpha > d.mAsdGroundAlpha && d.mOnGround && d.mAsdAlphaCritical != d.mAsdGroundAlpha) {
            T = right * (d.mAsdPitchTorque * Mathf::Min(d.mVelocityMag / 10, 1.0f) *
                         (Mathf::Min(d.testAlpha, d.mAsdAlphaCritical) - d.mAsdGroundAlpha) /
                         (d.mAsdAlphaCritical - d.mAsdGroundAlpha));
        }
    }
    const float q = d.mDynamicPressureFact;
    T -= right * ((c.elevator + d.rollElvValue) * d.mAsdPitchTorque * k * q);
    T -= nose * (c.aileron * d.mAsdRollTorque * k * q);
    if (!d.mOnGround)
        T += up * (d.mYawEffect * d.mAsdYawTorque * q * (env.casual ? d.mCasualVStabFactor : 1.0f));
    T += up * (c.rudder * d.mAsdRudderTorque * q);
    T += nose * (d.mVelocityLocal.x * d.mDihedralEffect);
    T += right * (d.mCurAngleOfAttack * d.mPitchStabilityEffect);
    if (d.mInWaterZone) {
        T += worldUp * (d.mAsdYawTorque * c.aileron * 0.25f);  // the stick steers on water
    } else if (d.testAltitudeAGL <= d.mAsdBrakeAGL || d.mInArrestorZone) {
        T += worldUp * GroundSteeringTorque(d, c.aileron + c.rudder);
    }
    // The control and stability torques are divided by the time scale; while the world is (nearly)
    // paused there is no meaningful division, so they are skipped.
    if (env.timeScale >= MIN_TIME_SCALE) {
        T /= env.timeScale;
    } else {
        T = Vector3::zero();
    }

    d.mSumOfForces = out.force = F;
    d.mSumOfTorques = out.torque = T;

    // Angular damping, body axes, while the stick is centred on an axis; not scaled by time.
    d.mAngDragCur = Vector3::zero();
    if (d.mAngDragEnable) {
        const Vector3 w = Quaternion::Inverse(body.rotation) * body.angularVelocity;
        Vector3 cur;
        if (std::fabs(c.aileron) < d.mActiveZone)
            cur.z = -d.mAngDragFact * d.mAsdRollTorque * MathfEx::SquareSigned(w.z);
        if (std::fabs(c.elevator) < d.mActiveZone)
            cur.x = -4 * d.mAngDragFact * d.mAsdPitchTorque * MathfEx::SquareSigned(w.x);
        d.mAngDragCur = cur;
        out.dampingTorqueLocal = cur;
    }
    return out;
}
