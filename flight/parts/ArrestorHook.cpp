/*
 * Switches a hook between up and down and slows the body while it is down. RequestState goes
 * through Extend or Retract, which change state, triggers and sound together, while the Demand
 * methods write the state and set a snap trigger directly. FixedUpdate looks only at the state, so
 * slowing does not wait for the animation.
 */
#include "flight/parts/ArrestorHook.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(ArrestorHook) {
    using T = ArrestorHook;
    type.ENGINE_FIELD(velReductionRate)
        .ENGINE_FIELD(autoRetract)
        .ENGINE_FIELD(autoRetractMinSpeed)
        .ENGINE_FIELD(sfxExtend)
        .ENGINE_FIELD(sfxRetract)
        .ENGINE_FIELD(rigidBody)
        .ENGINE_FIELD(animator)
        .ENGINE_FIELD(state)
        .ENGINE_FIELD(physicsEnabled)
        .Method("RequestState", &T::RequestState)
        .Method("DemandExtend", &T::DemandExtend)
        .Method("DemandRetract", &T::DemandRetract)
        .Method("EnablePhysics", &T::EnablePhysics);
}

void ArrestorHook::Awake() {
    // These names must match the triggers defined in the animator; until this runs they are empty.
    mTrigHookRetract = "HookRetract";
    mTrigHookExtend = "HookExtend";
    mTrigHookSnapExtend = "HookSnapExtend";
    mTrigHookSnapRetract = "HookSnapRetract";
    if (!rigidBody) rigidBody = GetComponentInParent<engine::Rigidbody>();
}

// Sets one trigger and resets the other three.
void ArrestorHook::Triggers(const std::string& set) {
    engine::Animator* anim = animator.Get();
    if (!anim) return;
    // Clearing the others first keeps an earlier request still pending in the animator from
    // playing after this one.
    for (const std::string* t :
         {&mTrigHookRetract, &mTrigHookExtend, &mTrigHookSnapExtend, &mTrigHookSnapRetract})
        if (*t != set) anim->ResetTrigger(*t);
    anim->SetTrigger(set);
}

void ArrestorHook::Extend() {
    state = State::EXTENDED;
    Triggers(mTrigHookExtend);
    AudioEvent::Play(sfxExtend.Get(), GetGameObject());
}

void ArrestorHook::Retract() {
    state = State::RETRACTED;
    Triggers(mTrigHookRetract);
    AudioEvent::Play(sfxRetract.Get(), GetGameObject());
}

// Repeating a request already met does nothing, so the sound and triggers do not restart.
void ArrestorHook::RequestState(bool down) {
    if (down && state != State::EXTENDED)
        Extend();
    else if (!down && state != State::RETRACTED)
        Retract();
}

// Unlike RequestState this sets its trigger even when the hook is already extended.
void ArrestorHook::DemandExtend() {
    state = State::EXTENDED;
    if (engine::Animator* anim = animator.Get()) anim->SetTrigger(mTrigHookSnapExtend);
}

void ArrestorHook::DemandRetract() {
    state = State::RETRACTED;
    if (engine::Animator* anim = animator.Get()) anim->SetTrigger(mTrigHookSnapRetract);
}

bool ArrestorHook::CheckForAutoRetract() {
    const engine::Rigidbody* rb = rigidBody.Get();
    if (state != State::EXTENDED || !autoRetract || !rb) return false;
    // Speed here includes vertical motion; exactly autoRetractMinSpeed still retracts.
    if (rb->GetVelocity().Magnitude() > autoRetractMinSpeed) return false;
    Retract();
    return true;
}

void ArrestorHook::FixedUpdate() {
    engine::Rigidbody* rb = rigidBody.Get();
    if (state != State::EXTENDED || !physicsEnabled || !rb) return;
    const engine::Vector3 v = rb->GetVelocity();
    // At rate 1 and a 0.02 s step, 50 m/s becomes 49. Step times rate must stay below 1: at 1 the
    // body stops dead, and above it the velocity reverses.
    rb->SetVelocity(v - v * (engine::Time::FixedDeltaTime() * velReductionRate));
}
