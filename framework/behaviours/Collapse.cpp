/*
 * Interpolates from a recorded start pose to a computed end pose. Awake may start a coroutine that
 * waits out the frame delay and calls Trigger, which records both poses and sets running; Update
 * then writes the pose from the timer until both durations have passed. Each pose is computed from
 * the start, not added to the last one, so uneven frames cause no drift.
 */
#include "framework/behaviours/Collapse.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(Collapse) {
    type.ENGINE_FIELD(posTarget)
        .ENGINE_FIELD(posDuration)
        .ENGINE_FIELD(rotTarget)
        .ENGINE_FIELD(rotDuration)
        .ENGINE_FIELD(triggerAfterFrames)
        .ENGINE_FIELD(frameDelay)
        .ENGINE_FIELD(initialPos)
        .ENGINE_FIELD(initialRot)
        .ENGINE_FIELD(finalRot)
        .ENGINE_FIELD(finalPos)
        .ENGINE_FIELD(running)
        .ENGINE_FIELD(timer)
        .ENGINE_FIELD(triggerFrame)
        .ENGINE_FIELD(isStatic)
        .Method("Trigger", &Collapse::Trigger)
        .Method("MyReset", &Collapse::MyReset)
        .Method("BtnTrigger", &Collapse::BtnTrigger)
        .Method("BtnReset", &Collapse::BtnReset);
}

namespace {
// Progress 0..1 of `timer` through `duration`; a duration of 0 or less counts as done.
float Progress(float timer, float duration) {
    // Must come before the division: with timer and duration both 0 the quotient would be NaN,
    // which clamp does not repair.
    if (duration <= 0) return 1.0f;
    return std::clamp(timer / duration, 0.0f, 1.0f);
}
}  // namespace

void Collapse::Awake() {
    mObjectStatic = isStatic;
    if (triggerAfterFrames) StartCoroutine(TriggerAfterFrames());
}

engine::Routine Collapse::TriggerAfterFrames() {
    triggerFrame = static_cast<int>(engine::Time::FrameCount()) + frameDelay;
    while (engine::Time::FrameCount() < triggerFrame)
        co_await engine::WaitForNextFrame{};
    Trigger();
}

void Collapse::Trigger() {
    engine::Transform* t = GetTransform();
    // Read afresh on each call, so a second trigger after a finished fall starts from the
    // collapsed pose and adds the offset again.
    initialPos = t->GetPosition();
    initialRot = t->GetRotation();
    finalPos = initialPos + posTarget;
    finalRot = engine::Quaternion::Euler(rotTarget) * initialRot;  // world-space turn after the start
    timer = 0;
    running = true;
    mTriggered = true;
    mObjectStatic = false;
}

void Collapse::MyReset() {
    if (mTriggered) GetTransform()->SetPositionAndRotation(initialPos, initialRot);
    running = false;
    timer = 0;
    mObjectStatic = isStatic;
}

void Collapse::Update() {
    if (!running) return;
    timer += engine::Time::DeltaTime();  // engine frame delta: 0 while paused
    engine::Transform* t = GetTransform();
    t->SetPosition(initialPos + (finalPos - initialPos) * Progress(timer, posDuration));
    t->SetRotation(engine::Quaternion::Slerp(initialRot, finalRot, Progress(timer, rotDuration)));
    // Tested after the pose is written, so both progress values have reached 1 before Update goes
    // idle. The static flag stays cleared until MyReset.
    if (timer > posDuration && timer > rotDuration) running = false;
}
