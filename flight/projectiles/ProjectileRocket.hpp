#pragma once
// ProjectileRocket: accelerates along its wandering heading until its speed passes the top speed
// (with the launch platform's speed added in squares), then coasts. Armed after mArmTime, it goes
// off on touching an object with an interaction material, or at mDetonateTime. After 4 s it also
// sinks at 4.9 m/s. Moved by script on the game clock; its sphere collider sits on a kinematic body
// as a trigger in the templates, so it meets static scenery.
#include <cstdint>

#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"
#include "flight/projectiles/ProjectileBase.hpp"

namespace engine {
class GameObject;
class SphereCollider;
}  // namespace engine
class DamageDoer;

class ProjectileRocket : public ProjectileBase {
public:
    // Flight phase.
    enum class Mode : int32_t {
        INACTIVE = 0,  // not launched
        ACCEL = 1,     // accelerating along its nose
        COAST = 2,     // constant velocity
        DECEL = 3,     // never entered
    };
    static constexpr float SINK_START = 4;     // flight time after which it sinks, s
    static constexpr float SINK_SPEED = 4.9f;  // sink added to the position, m/s

    engine::Ref<engine::GameObject> mBlastPrefab;   // blast template
    float mAccel = 100;                             // acceleration along the nose, m/s²
    float mMaxVel = 300;                            // top speed over the platform, m/s
    float mDecel = 0;                               // not used
    float mRotErrorMag = 2;                         // size of a heading error, degrees
    float mRotErrorFreq = 0.25f;                    // time between new heading errors, s
    float mRotErrorTime = 0.2f;                     // smoothing time of the heading error, s
    engine::Ref<engine::GameObject> mExhaustFlame;  // flame object, turned on at launch
    engine::Vector3 mVelocity;                      // world velocity, m/s
    Mode mMode = Mode::INACTIVE;                    // flight phase
    float mRotErrorTimer = 0;                       // time to the next heading error, s
    engine::Quaternion mRotOriginal;                // rotation at launch
    engine::Quaternion mRotErrorTarget;             // not used
    engine::Quaternion mRotErrorCur;                // not used
    float mPitchCur = 0;                            // current pitch error, degrees
    float mPitchTarget = 0;                         // pitch error aimed at, degrees
    float mPitchVel = 0;                            // smoothing state, degrees/s
    float mYawCur = 0;                              // current yaw error, degrees
    float mYawTarget = 0;                           // yaw error aimed at, degrees
    float mYawVel = 0;                              // smoothing state, degrees/s
    engine::Ref<DamageDoer> mDamageDoer;            // its dealer
    engine::Ref<engine::SphereCollider> mCollider;  // its collider, on once armed
    float mArmTime = 1;                             // time after launch before it arms, s
    float mDetonateTime = 10;                       // time after launch when it goes off by itself, s
    bool mArmed = false;                            // collider on, can go off
    float mMaxTotalVelSq = 0;                       // squared speed that ends ACCEL, m²/s²
    float mTime = 0;                                // flight time, s

    using ProjectileBase::Fire;
    // Launch.
    void Fire(engine::GameObject* platform, engine::Vector3 velocity) override;
    void SetClassify(Classify* classify) override;

    // Context (life 5), the blast, then the rocket is destroyed.
    void Detonate();

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    bool mGone = false;  // went off (the object goes at the end of the frame)
    void Touch(const engine::GameObject* other);
};
