#pragma once
// ContextSender: marks a scene object as a context target. When it starts (with mSendOnStart) it
// sends "PLYR_NEW_CONTEXT" with its own object, its world position and life 0.
#include "engine/core/Component.hpp"

class ContextSender : public engine::Component {
public:
    void Start() override;

    bool mSendOnStart = true;  // send the context message when starting
};
