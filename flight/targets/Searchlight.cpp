/*
 * Pitches a light base by a sine of the game clock around the rotation it had at start.
 */
#include "flight/targets/Searchlight.hpp"

#include <cmath>

#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Random.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(Searchlight) {
    type.ENGINE_FIELD(mLightBase)
        .ENGINE_FIELD(mLightCone)
        .ENGINE_FIELD(mSweepArc)
        .ENGINE_FIELD(mSweepFreq)
        .ENGINE_FIELD(mSweepOffset)
        .ENGINE_FIELD(mRandomizeSweep);
}

void Searchlight::Start() {
    if (engine::Transform* base = mLightBase.Get()) mInitialRot = base->GetLocalEulerAngles();
    if (mRandomizeSweep) mSweepOffset = engine::Random::Value();
}

void Searchlight::Update() {
    engine::Transform* base = mLightBase.Get();
    if (!base) return;
    const float s = std::sin(2 * engine::Mathf::PI * (ZennTime::elapsedGameTime * mSweepFreq + mSweepOffset));
    // Computed from the clock rather than added up, so the sweep can't drift. With a rest pitch of
    // 10 and an arc of 45 it runs between -12.5 and 32.5 degrees.
    base->SetLocalRotation(
        engine::Quaternion::Euler(mInitialRot.x + mSweepArc * 0.5f * s, mInitialRot.y, mInitialRot.z));
}
