#pragma once
// AnimatedMesh: a flip-book of meshes shown one after another on the own mesh holder. The frames
// are the meshes of the children of a container, in child order. Playing steps every
// updateInterval seconds of scaled engine time (not every frame), forward with wrap-around or back
// and forth, at a speed in frames per second that may be drawn at random, and skips the frame
// step while no camera would draw its renderer. Randomness comes from the engine's random source.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/render/Renderer.hpp"

class AnimatedMesh : public engine::Component {
public:
    std::vector<engine::Ref<engine::MeshFilter>> meshCache;  // one mesh holder per frame
    engine::Ref<engine::Transform> meshCached;               // container the cache was built from
    engine::Ref<engine::Transform> meshContainerFBX;         // container whose children hold the frames
    float playSpeed = 1;                                     // frames per second
    float playSpeedRandom = 0;                               // speed spread ±, frames per second (0: none)
    bool randomSpeedLoop = false;                            // draw the speed again at each completed loop
    float currentSpeed = 0;                                  // frames per second in use
    float currentFrame = 0;                                  // frame position, 0..count
    int meshCacheCount = 0;                                  // number of frames
    engine::Ref<engine::MeshFilter> meshFilter;              // own mesh holder (shows the frame)
    engine::Ref<engine::Renderer> renderComponent;           // own renderer
    float updateInterval = 0.05f;      // seconds of scaled engine time between steps, above 0
    bool randomRotateX = false;        // random whole-degree x rotation at each play
    bool randomRotateY = false;        // random whole-degree y rotation at each play
    bool randomRotateZ = false;        // random whole-degree z rotation at each play
    bool randomStateFrame = true;      // start each play at a random frame (else frame 0)
    bool randomRotateLoop = false;     // apply the random rotation again at each completed loop
    bool loop = true;                  // keep playing after the last frame
    bool pingpong = false;             // play back and forth instead of wrapping
    bool playOnAwake = false;          // schedule Play() when it starts
    engine::Vector2 randomStartDelay;  // start delay range: x minimum, y maximum, seconds
    float startDelay = 0;              // seconds before frames start showing (drawn at start)
    float startDelayCounter = 0;       // seconds of steps counted toward the start delay
    float updateSeed = 0;              // stagger of the first play, seconds (grows 0.0005 per start)
    bool pingPongToggle = false;       // ping-pong direction: true = playing forward
    engine::Ref<engine::Transform> transformCache;  // own transform
    float delta = 0;                                // seconds of the current step

    // Restarts playing: cancels scheduled steps, picks the start frame, draws the speed, applies
    // the random rotation and schedules the first step.
    void Play();

    void Start() override;

    // One frame step as the schedule runs it (tests call it with a step length).
    void FrameStep();

private:
    void BuildCache();
    void ShowFrame();
    void DrawSpeed();
    void ApplyRandomRotation();
    bool Advance();  // true when a loop was completed
    engine::Routine PlayAfter(float seconds);
    engine::Routine StepSchedule();
};
