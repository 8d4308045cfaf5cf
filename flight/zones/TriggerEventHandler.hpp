#pragma once
// TriggerEventHandler: holds a trigger and two editor-bound events. When enabled it finds its
// trigger (mTrigger, else the collider of the scene object named mTriggerName) and keeps it in
// mMyTrigger; nothing fires its events.
#include <cstdint>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Collider.hpp"

class TriggerEventHandler : public engine::Component {
public:
    engine::Ref<engine::Collider> mTrigger;    // the trigger, or none
    std::string mTriggerName;                  // name of the trigger's object when mTrigger is none
    engine::Event mOnTriggerEnter;             // never fired
    engine::Event mOnTriggerExit;              // never fired
    bool mTriggerEnter = false;                // not used
    int32_t mEnterCount = -1;                  // not used
    bool mTriggerExit = false;                 // not used
    int32_t mExitCount = -1;                   // not used
    engine::Ref<engine::Collider> mMyTrigger;  // the trigger found when enabled

    void OnEnable() override;
};
