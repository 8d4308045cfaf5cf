#pragma once
// GuideSlope: runs a bright light along a chain of approach lights (its direct children, each with
// a FlightPathGuide): one light at a time is large, stepping to the next every mTickTop seconds of
// scaled engine time and wrapping after the last. A chain without children does nothing.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class GuideSlope : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> mChildren;  // the lights, built when it starts
    int mKids = 0;                                           // number of lights
    int mIndex = 0;                                          // the bright light
    float mTick = 0;                                         // scaled engine time of the next step, seconds
    float mTickTop = 1;                                      // seconds between steps

    void Start() override;
    void Update() override;

private:
    void SetLight(int index, bool bright);
};
