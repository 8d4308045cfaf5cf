/*
 * Start collects the lights, dims them and schedules the first step; Update waits for that time,
 * dims the current light, advances the index and brightens the next. Both work through SetLight,
 * which ignores a child without a guide, so such a child leaves a gap while the rhythm goes on.
 */
#include "framework/behaviours/GuideSlope.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/behaviours/FlightPathGuide.hpp"

ENGINE_REGISTER_COMPONENT(GuideSlope) {
    type.ENGINE_FIELD(mChildren).ENGINE_FIELD(mKids).ENGINE_FIELD(mIndex).ENGINE_FIELD(mTick).ENGINE_FIELD(
        mTickTop);
}

void GuideSlope::SetLight(int index, bool bright) {
    if (index < 0 || index >= static_cast<int>(mChildren.size())) return;
    engine::GameObject* light = mChildren[index].Get();
    FlightPathGuide* guide = light ? light->GetComponent<FlightPathGuide>() : nullptr;
    if (!guide) return;
    if (bright) {
        guide->BrightenLight();
    } else {
        guide->DimLight();
    }
}

void GuideSlope::Start() {
    engine::GameObject* go = GetGameObject();
    mChildren.clear();
    for (size_t i = 0; i < go->ChildCount(); ++i)
        mChildren.emplace_back(go->GetChild(i));
    mKids = static_cast<int>(mChildren.size());
    if (mKids == 0) engine::Log::Warning("GuideSlope on '" + go->GetPath() + "' has no lights");
    for (auto& child : mChildren) {
        if (!child->GetComponent<FlightPathGuide>())
            engine::Log::Warning("GuideSlope light '" + child->GetPath() + "' has no FlightPathGuide");
    }
    for (int i = 0; i < mKids; ++i)
        SetLight(i, false);
    // The first step already advances the index: from the default 0, the first light to grow is
    // number 1.
    mTick = static_cast<float>(engine::Time::TimeSinceStart()) + mTickTop;
}

void GuideSlope::Update() {
    if (mKids <= 0) return;  // no chain: the index would wrap modulo zero
    const float now = static_cast<float>(engine::Time::TimeSinceStart());  // scaled engine time
    if (now < mTick) return;
    // Dimming comes first because mIndex is the only record of the bright light; in a chain of
    // one, the reverse order would leave it dim.
    SetLight(mIndex, false);
    mIndex = (mIndex + 1) % mKids;
    SetLight(mIndex, true);
    // Counted from now, so after a long frame the missed steps are not made up.
    mTick = now + mTickTop;
}
