/*
 * Ties at most one pooled marker to the component's object. mIndicator records whether one is
 * held, which makes repeated adds and removes harmless.
 */
#include "ui/hud/aids/IndicatorAdder.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/messages/Messages.hpp"

ENGINE_REGISTER_COMPONENT(IndicatorAdderBase) {
    type.ENGINE_FIELD(mIndicatorTemplate)
        .ENGINE_FIELD(mYOffset)
        .Method("AddIndicator", &IndicatorAdderBase::AddIndicator)
        .Method("RemoveIndicator", &IndicatorAdderBase::RemoveIndicator);
}
ENGINE_REGISTER_COMPONENT(IndicatorAdder) {
    type.Base<IndicatorAdderBase>();
}
ENGINE_REGISTER_COMPONENT(IndicatorAdder2) {
    type.Base<IndicatorAdderBase>();
}

void IndicatorAdderBase::AddIndicator() {
    // IndicatorAdder calls this from both Awake and OnEnable; the held marker stops the second
    // call from spawning another.
    if (mIndicator || !mIndicatorTemplate) return;
    mIndicator = TargetIndicator2::Spawn(mIndicatorTemplate.Get(), GetTransform(), mYOffset);
}

void IndicatorAdderBase::RemoveIndicator() {
    if (TargetIndicator2* m = mIndicator.Get()) TargetIndicator2::Despawn(m);
    // Forgets the returned marker; while mIndicator is set, AddIndicator does nothing.
    mIndicator.Reset();
}

void IndicatorAdderBase::SetIndicatorMode(TargetIndicator2::MODE mode) {
    if (TargetIndicator2* m = mIndicator.Get()) m->SetMode(mode);
}

void IndicatorAdderBase::OnDestroy() {
    MsgGoDestroyed::Send(GetGameObject());
    // With no current runtime this counts as not quitting, so the marker is still returned.
    const engine::Runtime* rt = engine::Runtime::Current();
    if (!(rt && rt->IsQuitting())) RemoveIndicator();  // the pools go with the runtime
}
