#pragma once
// Collapse: a scripted fall of a building or a structure. Trigger() moves the object from its pose
// at that moment to an end pose (offset position, extra world rotation) over set durations on the
// engine's frame delta; MyReset() puts it back. With triggerAfterFrames it triggers itself a few
// frames after it was created.
//
// The engine's objects carry no static flag: Collapse keeps the object's flag itself, as read from
// content into `isStatic`, clears it while the object moves and restores it on reset.
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

class Collapse : public engine::Component {
public:
    engine::Vector3 posTarget;        // end position minus start position, world metres
    float posDuration = 0;            // seconds of engine frame time for the move, above 0
    engine::Vector3 rotTarget;        // extra world rotation at the end, Euler degrees
    float rotDuration = 0;            // seconds of engine frame time for the turn, above 0
    bool triggerAfterFrames = false;  // Trigger() frameDelay frames after creation
    int frameDelay = 2;               // frames from creation to that trigger
    engine::Vector3 initialPos;       // world position when triggered
    engine::Quaternion initialRot;    // world rotation when triggered
    engine::Quaternion finalRot;      // world rotation at the end
    engine::Vector3 finalPos;         // world position at the end
    bool running = false;             // the fall is under way
    float timer = 0;                  // seconds of engine frame time since the trigger
    int triggerFrame = 0;             // engine frame count at which the delayed trigger fires
    bool isStatic = false;            // the object's static flag as read when created

    // Starts the fall from the present pose.
    void Trigger();
    // Back to the start pose (kept where it is when never triggered), idle, static flag restored.
    void MyReset();
    // Editor buttons.
    void BtnTrigger() { Trigger(); }
    void BtnReset() { MyReset(); }

    // The object's static flag as it stands (cleared while moving).
    bool ObjectIsStatic() const { return mObjectStatic; }

    void Awake() override;
    void Update() override;

private:
    engine::Routine TriggerAfterFrames();
    bool mObjectStatic = false;  // the object's static flag now
    bool mTriggered = false;     // a start pose has been recorded
};
