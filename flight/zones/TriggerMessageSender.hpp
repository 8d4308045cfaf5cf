#pragma once
// TriggerMessageSender: a trigger volume that sends "TRIGGER_ENTER" and "TRIGGER_EXIT" with the
// other collider's object and its own, for objects tagged mTag (any object when mTag is empty).
#include <cstdint>
#include <string>

#include "engine/core/Component.hpp"

class TriggerMessageSender : public engine::Component {
public:
    std::string mTag;            // tag that counts; empty: any object
    bool mTriggerEnter = false;  // send "TRIGGER_ENTER"
    int32_t mEnterCount = -1;    // not used
    bool mTriggerExit = false;   // send "TRIGGER_EXIT"
    int32_t mExitCount = -1;     // not used

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};
