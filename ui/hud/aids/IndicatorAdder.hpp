#pragma once
// IndicatorAdder and IndicatorAdder2: give their object a pooled screen marker (TargetIndicator2).
// IndicatorAdder adds it when it wakes and each time it is enabled and removes it when disabled;
// IndicatorAdder2 adds it only when it wakes. When destroyed both send "GO_DESTROYED" with their
// object (the direction ring drops it) and return the marker.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "flight/targets/TargetIndicator2.hpp"

class IndicatorAdderBase : public engine::Component {
public:
    engine::Ref<TargetIndicator2> mIndicatorTemplate;  // marker template
    float mYOffset = 0;                                // world height of the marker

    void AddIndicator();
    void RemoveIndicator();
    void SetIndicatorMode(TargetIndicator2::MODE mode);
    TargetIndicator2* Indicator() const { return mIndicator.Get(); }

    void OnDestroy() override;

protected:
    engine::Ref<TargetIndicator2> mIndicator;
};

class IndicatorAdder : public IndicatorAdderBase {
public:
    void Awake() override { AddIndicator(); }
    void OnEnable() override { AddIndicator(); }
    void OnDisable() override { RemoveIndicator(); }
};

class IndicatorAdder2 : public IndicatorAdderBase {
public:
    void Awake() override { AddIndicator(); }
};
