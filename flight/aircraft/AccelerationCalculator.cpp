/*
 * Turns successive world positions of the object into acceleration estimates that run side by
 * side. Start sizes the ring and seeds the previous positions. Step then runs from Update or
 * FixedUpdate, as fixedUpdate selects, and feeds the shift register, Method1 and Method2 with the
 * same position. Only Method2 writes the public accelWorld and accelLocal; the others keep their
 * results in their own fields.
 */
#include "flight/aircraft/AccelerationCalculator.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(AccelerationCalculator) {
    type.ENGINE_FIELD(samples)
        .ENGINE_FIELD(highFilter)
        .ENGINE_FIELD(addGravity)
        .ENGINE_FIELD(fixedUpdate)
        .ENGINE_FIELD(valid)
        .ENGINE_FIELD(accelWorld)
        .ENGINE_FIELD(accelLocal)
        .ENGINE_FIELD(m3Time);
}

using engine::Vector3;

// The ring gets at least one slot even when samples is zero or negative, since Method2 takes a
// remainder by its length. Seeding the three previous positions keeps the distance from the world
// origin out of the first step.
void AccelerationCalculator::Start() {
    const size_t n = static_cast<size_t>(std::max(samples, 1));
    m2DeltaPos.assign(n, Vector3());
    m2DeltaTime.assign(n, 0.0f);
    m2Vel.assign(n, Vector3());
    m2Accel.assign(n, Vector3());
    m2DeltaVel.assign(n, Vector3());
    m2Samples = 0;
    m2Cur = 0;
    mPosRegister.clear();
    mTimeRegister.clear();
    const Vector3 p = GetTransform()->GetPosition();
    m1PosPrev = m2PosPrev = m3PosPrev = p;
}

void AccelerationCalculator::Update() {
    const float dt = engine::Time::DeltaTime();
    if (!fixedUpdate) Step(dt, engine::Time::TimeSinceStart());
    // Method3 divides by its accumulated time, so with m3Time at 0 this test is what keeps that
    // divisor above zero.
    if (dt > 0) Method3(GetTransform()->GetPosition(), dt);
}

void AccelerationCalculator::FixedUpdate() {
    if (fixedUpdate) Step(engine::Time::FixedDeltaTime(), engine::Time::FixedTime());
}

void AccelerationCalculator::Step(float dt, double now) {
    const Vector3 pos = GetTransform()->GetPosition();
    // Runs before the dt test, so a paused frame enters the register too; if its timestamp
    // repeats, valid stays false until one of the pair is shifted out.
    ShiftRegister(pos, now);
    if (!(dt > 0)) return;  // a paused frame measures nothing
    Method1(pos, dt);
    Method2(pos, dt);
}

void AccelerationCalculator::Method1(const Vector3& pos, float dt) {
    m1Pos = pos;
    m1Vel = (m1Pos - m1PosPrev) / dt;
    m1AccelWorld = (m1Vel - m1VelPrev) / dt;
    m1AccelLocal = GetTransform()->InverseTransformDirection(m1AccelWorld);
    m1PosPrev = m1Pos;
    m1VelPrev = m1Vel;
}

void AccelerationCalculator::Method2(const Vector3& pos, float dt) {
    m2Pos = pos;
    const Vector3 d = m2Pos - m2PosPrev;
    // Must come before the jump test, so that the step after a teleport is measured from the new
    // place and not from the old one.
    m2PosPrev = m2Pos;
    if (d.Magnitude() > highFilter.x) {
        // A jump (a teleport), not motion: neither this step nor the velocity change across it is
        // measured; the next step only takes up the velocity again.
        mAfterJump = true;
        return;
    }
    // An empty ring would make n zero and the remainder below undefined.
    if (m2DeltaTime.empty()) return;  // not started yet
    if (mAfterJump) {
        mAfterJump = false;
        m2VelPrev = d / dt;
        return;
    }
    const size_t n = m2DeltaTime.size();
    const size_t i = static_cast<size_t>(m2Cur);
    const Vector3 vel = d / dt;
    m2DeltaPos[i] = d;
    m2DeltaTime[i] = dt;
    m2Vel[i] = vel;
    m2DeltaVel[i] = vel - m2VelPrev;
    m2Accel[i] = m2DeltaVel[i] / dt;
    m2VelPrev = vel;
    m2Cur = static_cast<int>((i + 1) % n);
    m2Samples = std::min(m2Samples + 1, static_cast<int>(n));
    Vector3 sumDv;
    float sumDt = 0;
    // Slots fill from 0 upwards, so the first m2Samples entries are the used ones, and their order
    // doesn't matter to a sum. Changes of 0.2 and 0.3 m/s over 0.02 and 0.03 s give 0.5 / 0.05 =
    // 10 m/s².
    for (size_t k = 0; k < static_cast<size_t>(m2Samples); ++k) {
        sumDv += m2DeltaVel[k];
        sumDt += m2DeltaTime[k];
    }
    if (sumDt > 0) m2AccelWorld = sumDv / sumDt;
    m2AccelLocal = GetTransform()->InverseTransformDirection(m2AccelWorld);
    accelWorld = m2AccelWorld;
    accelLocal = m2AccelLocal;
}

void AccelerationCalculator::ShiftRegister(const Vector3& pos, double now) {
    // At least three points, so that there is an inner point and n - 2 below is never zero.
    const size_t n = static_cast<size_t>(std::max(samples, 3));
    mPosRegister.push_back(pos);
    mTimeRegister.push_back(now);
    while (mPosRegister.size() > n) {
        mPosRegister.erase(mPosRegister.begin());
        mTimeRegister.erase(mTimeRegister.begin());
    }
    valid = false;
    if (mPosRegister.size() < n) return;
    Vector3 sum;
    for (size_t i = 1; i + 1 < n; ++i) {
        const double back = mTimeRegister[i] - mTimeRegister[i - 1];
        const double fwd = mTimeRegister[i + 1] - mTimeRegister[i];
        if (back <= 0 || fwd <= 0) return;  // coinciding timestamps: no estimate
        const Vector3 vFwd = (mPosRegister[i + 1] - mPosRegister[i]) / static_cast<float>(fwd);
        const Vector3 vBack = (mPosRegister[i] - mPosRegister[i - 1]) / static_cast<float>(back);
        sum += vFwd - vBack;
    }
    const double span = mTimeRegister[n - 1] - mTimeRegister[0];
    if (span <= 0) return;
    mRegisterAccel = sum / static_cast<float>(n - 2) / static_cast<float>(span);
    valid = true;
}

void AccelerationCalculator::Method3(const Vector3& pos, float dt) {
    m3Timer += dt;
    if (m3Timer < m3Time) return;
    m3Pos = pos;
    // Divides by the time really elapsed, not by m3Time: with an interval of 1 s and frames of 0.3
    // s, the sample falls on the fourth frame and covers 1.2 s.
    m3Vel = (m3Pos - m3PosPrev) / m3Timer;
    m3AccelWorld = (m3Vel - m3VelPrev) / m3Timer;
    m3AccelLocal = GetTransform()->InverseTransformDirection(m3AccelWorld);
    m3PosPrev = m3Pos;
    m3VelPrev = m3Vel;
    m3Timer = 0;
}
