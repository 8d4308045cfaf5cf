#pragma once
// Zenn::BasicEventSender: fires editor-bound events on lifecycle moments, after a fixed or random
// delay once enabled, and in random on/off periods. Every wait counts seconds of scaled engine
// time, so a paused world holds the delays. The delay and period routines belong to one enable:
// disabling the component ends them and the next enable starts them again.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Routine.hpp"

namespace Zenn {

class BasicEventSender : public engine::Component {
public:
    engine::Event mOnAwake;        // when the component is created
    engine::Event mOnEnable;       // whenever it is enabled
    engine::Event mOnStart;        // when it starts
    engine::Event mOnDisable;      // whenever it is disabled
    engine::Event mOnDestroy;      // when it is destroyed
    engine::Event mOnLevelLoaded;  // by OnLevelLoaded()
    engine::Event mAfterDelay;     // mDelayTime after each enable (only with bound calls)
    float mDelayTime = 0;          // seconds of scaled engine time
    engine::Event mRandomDelay;    // a random time after each enable (only with bound calls)
    float mDelayTimeMin = 0;       // shortest random delay, seconds of scaled engine time
    float mDelayTimeMax = 0;       // longest random delay, seconds of scaled engine time
    bool randomPeriod = false;     // run the on/off period cycle while enabled
    float minOnTime = 0;           // shortest on period, seconds of scaled engine time
    float maxOnTime = 0;           // longest on period, seconds of scaled engine time
    float minOffTime = 0;          // shortest off period, seconds of scaled engine time
    float maxOffTime = 0;          // longest off period, seconds of scaled engine time
    engine::Event mPeriodStart;    // at the start of each on period
    engine::Event mPeriodEnd;      // at the start of each off period (the cycle opens with it)

    // Invokes mOnLevelLoaded.
    void OnLevelLoaded();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine InvokeAfter(float seconds, engine::Event* event);
    engine::Routine PeriodCycle();
};

}  // namespace Zenn
