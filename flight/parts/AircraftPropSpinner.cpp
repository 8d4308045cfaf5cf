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
    using T = AircraftPropSpinner;
    type.Field("mMinSpinRate", &T::mMinSpinRate)
        .Field("mPropellerModel", &T::mPropellerModel)
        .Field("mPropellerBlur", &T::mPropellerBlur)
        .Field("mPropellerBlurTextures", &T::mPropellerBlurTextures)
        .Field("m_ThrottleBlurStart", &T::m_ThrottleBlurStart)
        .Field("m_ThrottleBlurEnd", &T::m_ThrottleBlurEnd)
        .Field("mMaxRpm", &T::mMaxRpm)
        .Field("mInputState", &T::mInputState)
        .Field("mPropBlurState", &T::mPropBlurState)
        .Field("mNewBlurState", &T::mNewBlurState)
        .Field("mPropRenderer", &T::mPropRenderer)
        .Field("mBlurRenderer", &T::mBlurRenderer)
        .Field("mIdleSetting", &T::mIdleSetting)
        .Field("mMinSpinRateTarget", &T::mMinSpinRateTarget)
        .Field("mMinSpinRateVel", &T::mMinSpinRateVel);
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
    mMinSpinRate = engine::Mathf::SmoothDamp(mMinSpinRate, mMinSpinRateTarget, mMinSpinRateVel, 1.0f,
                                             engine::Time::DeltaTime());
    const AircraftState* st = mInputState.Get();
    const float throttle = st ? st->throttle : 0.0f;
    const float spin = std::max(mMaxRpm * throttle, mMinSpinRate);
    if (engine::Transform* model = mPropellerModel.Get())
        model->Rotate(engine::Vector3(0, 0, 1), spin * ZennTime::deltaGameTime * cRpm2Dps);
    if (!mPropellerBlur.Get()) return;
    mNewBlurState = EngineProp1::BlurIndex(throttle, m_ThrottleBlurStart, m_ThrottleBlurEnd,
                                           static_cast<int>(mPropellerBlurTextures.size()));
    if (mNewBlurState != mPropBlurState) {
        mPropBlurState = mNewBlurState;
        PropBlur::Apply(mPropRenderer.Get(), mBlurRenderer.Get(), mPropellerBlurTextures, mPropBlurState);
    }
}
