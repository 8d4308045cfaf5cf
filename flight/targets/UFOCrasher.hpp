#pragma once
// UFOCrasher: a scripted craft that spins about the vertical on the engine's frame delta. Once
// mCrashing is set it rushes toward the fixed point mTarget (at most 3000 m/s) and, after mTimer
// seconds, plays its boom on the UI sound pool and reports itself destroyed ("TRGT_DEST"), once.
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

class UFOCrasher : public engine::Component {
public:
    static constexpr float CRASH_SPEED = 3000;  // top speed toward mTarget, m/s

    bool mCrashing = false;                                 // crashing (set in the editor or by a script)
    float mYawRate = 2;                                     // spin, degrees/s
    float mHitPoints = 10;                                  // not used
    engine::Ref<engine::AudioClip> mBoom;                   // played when it crashes (none: silent)
    float mCurYaw = 0;                                      // current heading, degrees
    float mTimer = 2.5f;                                    // seconds of the crash left
    bool mCrashed = false;                                  // the crash was reported
    engine::Vector3 mTarget{-9064.82f, -73.54f, -4282.2f};  // crash point, world metres

    void Update() override;
};
