#pragma once
// TriggerMessageSender: a trigger volume that sends "TRIGGER_ENTER" and "TRIGGER_EXIT" with the
// object behind the other collider (ColliderOwner: the nearest one tagged mTag, or with an empty
// mTag the collider's body object) and its own; an object of several colliders enters with its
// first and leaves with its last.
#include <cstdint>
#include <string>

#include "engine/core/Component.hpp"
#include "framework/core/ColliderOwner.hpp"

class TriggerMessageSender : public engine::Component {
public:
    std::string mTag;            // tag that counts; empty: any object
    bool mTriggerEnter = false;  // send "TRIGGER_ENTER"
    int32_t mEnterCount = -1;    // not used
    bool mTriggerExit = false;   // send "TRIGGER_EXIT"
    int32_t mExitCount = -1;     // not used

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    Zenn::OwnerOverlaps mInside;  // counted objects inside, by their colliders
};
