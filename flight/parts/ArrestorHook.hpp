#pragma once
// ArrestorHook: a modular arrestor hook for an aircraft template. It is either retracted or
// extended; requests play the hook sound and set the animator's triggers, demands snap without
// sound. While extended with physics enabled it slows the body every physics step by
// velReductionRate of its velocity per second (at 1 per second the speed halves in about 0.7 s).
#include <cstdint>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Animator.hpp"
#include "framework/audio/AudioEvent.hpp"

class ArrestorHook : public engine::Component {
public:
    // Where the hook is; only EXTENDED and RETRACTED are used.
    enum class State : int32_t {
        EXTENDED = 0,    // down: slows the aircraft when physics is enabled
        RETRACTED = 1,   // up
        EXTENDING = 2,   // not used
        RETRACTING = 3,  // not used
    };

    float velReductionRate = 1;                // share of the velocity taken per second while extended, 1/s
    bool autoRetract = true;                   // CheckForAutoRetract may raise it
    float autoRetractMinSpeed = 1.5f;          // m/s: at or below this an extended hook retracts itself
    engine::Ref<AudioEvent> sfxExtend;         // hook going down
    engine::Ref<AudioEvent> sfxRetract;        // hook going up
    engine::Ref<engine::Rigidbody> rigidBody;  // the aircraft's body (found above when empty)
    engine::Ref<engine::Animator> animator;    // hook animation
    State state = State::RETRACTED;            // where the hook is
    bool physicsEnabled = false;               // the extended hook slows the body (property EnablePhysics)
    std::string mTrigHookRetract;              // animator trigger names (set when created)
    std::string mTrigHookExtend;
    std::string mTrigHookSnapExtend;
    std::string mTrigHookSnapRetract;

    bool Retracted() const { return state == State::RETRACTED; }
    bool Extended() const { return state == State::EXTENDED; }
    void EnablePhysics(bool flag) { physicsEnabled = flag; }

    // Extends when down and not extended; retracts when up and not retracted (sound, triggers).
    void RequestState(bool down);
    // State and snap trigger at once, without sound.
    void DemandExtend();
    void DemandRetract();
    // An extended hook with autoRetract retracts when the body is at or below autoRetractMinSpeed;
    // true when it did.
    bool CheckForAutoRetract();

    void Awake() override;
    void FixedUpdate() override;

private:
    void Extend();
    void Retract();
    void Triggers(const std::string& set);
};
