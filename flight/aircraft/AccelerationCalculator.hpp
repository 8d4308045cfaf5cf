#pragma once
// AccelerationCalculator: estimates the acceleration of its object from its world position, by
// several finite-difference methods side by side. Runs every frame (engine frame delta), or every
// physics step with fixedUpdate; the interval method (3) always runs per frame.
//
// - Method 1: plain differences of position, then of velocity, over one step.
// - Method 2 (the published one): each step's position change, time, velocity, velocity change and
//   acceleration go into a ring of `samples` entries, skipping steps whose position jumped more
//   than highFilter.x (a teleport; the step after it only takes up the velocity again);
//   acceleration = sum of velocity changes / sum of times over the ring. It becomes accelWorld,
//   and accelLocal in the object's own axes.
// - Shift register: the last `samples` positions and times; once full, the mean over its inner
//   points of (forward - backward velocity difference), divided by the register's time span. It
//   sets `valid`: false until the register is full and whenever two of its timestamps coincide.
// - Method 3: velocity and acceleration over each m3Time-second interval.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Vector3.hpp"

class AccelerationCalculator : public engine::Component {
public:
    int samples = 10;                              // ring and register length
    engine::Vector3 highFilter{1000, 1000, 1000};  // x: largest position change kept per step, m
    bool addGravity = false;                       // not used
    bool fixedUpdate = false;                      // measure in physics steps instead of frames
    bool valid = false;                            // the shift register holds a usable estimate
    engine::Vector3 accelWorld;                    // method 2, world axes, m/s² (property AccelWorld)
    engine::Vector3 accelLocal;                    // method 2, own axes, m/s² (property AccelLocald)

    std::vector<engine::Vector3> mPosRegister;  // shift register of positions, oldest first, m
    std::vector<double> mTimeRegister;          // shift register of times, s
    engine::Vector3 mRegisterAccel;             // shift-register estimate, m/s²

    std::vector<engine::Vector3> m2DeltaPos;  // ring: position change per step, m
    std::vector<float> m2DeltaTime;           // ring: step length, s
    std::vector<engine::Vector3> m2Vel;       // ring: velocity, m/s
    std::vector<engine::Vector3> m2Accel;     // ring: acceleration, m/s²
    std::vector<engine::Vector3> m2DeltaVel;  // ring: velocity change, m/s
    int m2Samples = 0;                        // ring entries filled
    int m2Cur = 0;                            // next ring slot

    engine::Vector3 m1Pos, m1PosPrev, m1Vel, m1VelPrev, m1AccelWorld, m1AccelLocal;  // method 1
    engine::Vector3 m2Pos, m2PosPrev, m2VelPrev, m2AccelWorld, m2AccelLocal;         // method 2
    engine::Vector3 m3Pos, m3PosPrev, m3Vel, m3VelPrev, m3AccelWorld, m3AccelLocal;  // method 3
    float m3Time = 1;                                                                // method 3 interval, s
    float m3Timer = 0;  // time since the last method 3 sample, s

    const engine::Vector3& AccelWorld() const { return accelWorld; }
    const engine::Vector3& AccelLocald() const { return accelLocal; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void Step(float dt, double now);
    void Method1(const engine::Vector3& pos, float dt);
    void Method2(const engine::Vector3& pos, float dt);
    void ShiftRegister(const engine::Vector3& pos, double now);
    void Method3(const engine::Vector3& pos, float dt);
    bool mAfterJump = false;  // the last step was a jump: the next one only takes up the velocity
};
