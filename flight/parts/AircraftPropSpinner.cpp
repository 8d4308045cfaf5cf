/*
 * Drives a propeller's rotation and blur from the throttle. Awake finds the renderers and parents
 * the disc to the blades; each Update eases the idle rate, turns the blades, then gets a blur
 * index from EngineProp1 and passes it to PropBlur when it changes.
 */
#include "flight/parts/AircraftPropSpinner.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/parts/EngineProp1.hpp"
#include "flight/parts/PropBlur.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(AircraftPropSpinner) {
    type.ENGINE_FIELD(mMinSpinRate)
        .ENGINE_FIELD(mPropellerModel)
        .ENGINE_FIELD(mPropellerBlur)
        .ENGINE_FIELD(mPropellerBlurTextures)
        .ENGINE_FIELD(m_ThrottleBlurStart)
        .ENGINE_FIELD(m_ThrottleBlurEnd)
        .ENGINE_FIELD(mMaxRpm)
        .ENGINE_FIELD(mInputState)
        .ENGINE_FIELD(mPropBlurState)
        .ENGINE_FIELD(mNewBlurState)
        .ENGINE_FIELD(mPropRenderer)
        .ENGINE_FIELD(mBlurRenderer)
        .ENGINE_FIELD(mIdleSetting)
        .ENGINE_FIELD(mMinSpinRateTarget)
        .ENGINE_FIELD(mMinSpinRateVel);
}

void AircraftPropSpinner::Awake() {
    mInputState = GetGameObject()->GetComponent<AircraftState>();
    engine::Transform* model = mPropellerModel.Get();
    if (model) mPropRenderer = model->GetGameObject()->GetComponent<engine::Renderer>();
    if (engine::Transform* blur = mPropellerBlur.Get()) {
        mBlurRenderer = blur->GetGameObject()->GetComponent<engine::Renderer>();
        if (model) blur->SetParent(model, true);
    }
}

void AircraftPropSpinner::Update() {
    // mMinSpinRateVel carries the easing speed from frame to frame. This easing uses the engine's
    // delta time, while the rotation below uses game time.
    mMinSpinRate = engine::Mathf::SmoothDamp(mMinSpinRate, mMinSpinRateTarget, mMinSpinRateVel, 1.0f,
                                             engine::Time::DeltaTime());
    const AircraftState* st = mInputState.Get();
    // Without an AircraftState the throttle counts as 0, leaving only the idle spin.
    const float throttle = st ? st->throttle : 0.0f;
    // With mMaxRpm 2000 and idle 50, throttle 0.01 gives 20, so 50 wins; throttle 0.5 gives 1000,
    // which over 0.02 s turns the blades 1200 degrees.
    const float spin = std::max(mMaxRpm * throttle, mMinSpinRate);
    if (engine::Transform* model = mPropellerModel.Get())
        model->Rotate(engine::Vector3(0, 0, 1), spin * ZennTime::deltaGameTime * cRpm2Dps);
    if (!mPropellerBlur.Get()) return;
    mNewBlurState = EngineProp1::BlurIndex(throttle, m_ThrottleBlurStart, m_ThrottleBlurEnd,
                                           static_cast<int>(mPropellerBlurTextures.size()));
    // The initial -1 makes the first index apply even when it is 0; afterwards the renderers are
    // touched only on a change.
    if (mNewBlurState != mPropBlurState) {
        mPropBlurState = mNewBlurState;
        PropBlur::Apply(mPropRenderer.Get(), mBlurRenderer.Get(), mPropellerBlurTextures, mPropBlurState);
    }
}
