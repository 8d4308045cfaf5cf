/*
 * Plays a flip-book by swapping the shared mesh of its own mesh filter. Start builds the frame
 * list from the container and may schedule Play; Play resets the position and starts a routine
 * that calls FrameStep at a fixed interval. FrameStep moves currentFrame through Advance and then
 * shows the mesh at its whole part. The component's enabled flag doubles as the running flag:
 * clearing it ends the routine and hides the renderer.
 */
#include "framework/behaviours/AnimatedMesh.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Random.hpp"

ENGINE_REGISTER_COMPONENT(AnimatedMesh) {
    type.ENGINE_FIELD(meshCache)
        .ENGINE_FIELD(meshCached)
        .ENGINE_FIELD(meshContainerFBX)
        .ENGINE_FIELD(playSpeed)
        .ENGINE_FIELD(playSpeedRandom)
        .ENGINE_FIELD(randomSpeedLoop)
        .ENGINE_FIELD(currentSpeed)
        .ENGINE_FIELD(currentFrame)
        .ENGINE_FIELD(meshCacheCount)
        .ENGINE_FIELD(meshFilter)
        .ENGINE_FIELD(renderComponent)
        .ENGINE_FIELD(updateInterval)
        .ENGINE_FIELD(randomRotateX)
        .ENGINE_FIELD(randomRotateY)
        .ENGINE_FIELD(randomRotateZ)
        .ENGINE_FIELD(randomStateFrame)
        .ENGINE_FIELD(randomRotateLoop)
        .ENGINE_FIELD(loop)
        .ENGINE_FIELD(pingpong)
        .ENGINE_FIELD(playOnAwake)
        .ENGINE_FIELD(randomStartDelay)
        .ENGINE_FIELD(startDelay)
        .ENGINE_FIELD(startDelayCounter)
        .ENGINE_FIELD(updateSeed)
        .ENGINE_FIELD(pingPongToggle)
        .ENGINE_FIELD(transformCache)
        .ENGINE_FIELD(delta)
        .Method("Play", &AnimatedMesh::Play);
}

void AnimatedMesh::Start() {
    transformCache.Reset(GetTransform());
    // The list is rebuilt only when the container differs from the one it was built from, so a
    // list stored with the component is reused as it is.
    if (meshContainerFBX && meshContainerFBX.Get() != meshCached.Get()) BuildCache();
    startDelay = engine::Random::Range(randomStartDelay.x, randomStartDelay.y);
    updateSeed += 0.0005f;
    if (playOnAwake) StartCoroutine(PlayAfter(updateSeed + updateInterval));
    if (updateSeed >= updateInterval) updateSeed = 0;
    if (!renderComponent) renderComponent.Reset(GetComponent<engine::Renderer>());
}

void AnimatedMesh::BuildCache() {
    renderComponent.Reset(GetComponent<engine::Renderer>());
    meshFilter.Reset(GetComponent<engine::MeshFilter>());
    const engine::Transform* container = meshContainerFBX.Get();
    meshCacheCount = static_cast<int>(container->ChildCount());
    meshCache.clear();
    // Each child gets an entry, even one without a mesh filter, so that an index in the list
    // equals the child's position and the list size equals meshCacheCount.
    for (size_t i = 0; i < container->ChildCount(); ++i)
        meshCache.emplace_back(container->GetChild(i)->GetGameObject()->GetComponent<engine::MeshFilter>());
    meshCached = meshContainerFBX;
    currentFrame = engine::Random::Value() * static_cast<float>(meshCacheCount);
    ShowFrame();
}

void AnimatedMesh::ShowFrame() {
    engine::MeshFilter* own = meshFilter.Get();
    if (!own || meshCacheCount <= 0 || meshCache.empty()) return;
    // Random::Value() includes 1, so a random start can land on `count` itself: show the last frame.
    int index = static_cast<int>(std::trunc(currentFrame));
    index = std::clamp(index, 0, static_cast<int>(meshCache.size()) - 1);
    // A frame without a mesh filter leaves the previous mesh on show.
    if (const engine::MeshFilter* frame = meshCache[index].Get()) own->SetSharedMesh(frame->mSharedMesh);
}

void AnimatedMesh::DrawSpeed() {
    // With playSpeed 10 and playSpeedRandom 2 the speed lies between 8 and 12; a spread of 0 or
    // less gives exactly playSpeed.
    currentSpeed = playSpeedRandom > 0
                       ? engine::Random::Range(playSpeed - playSpeedRandom, playSpeed + playSpeedRandom)
                       : playSpeed;
}

void AnimatedMesh::ApplyRandomRotation() {
    engine::Transform* t = GetTransform();
    // Starts from the present angles so that axes without a random flag keep theirs.
    engine::Vector3 e = t->GetLocalEulerAngles();
    if (randomRotateX) e.x = static_cast<float>(engine::Random::Range(0, 360));
    if (randomRotateY) e.y = static_cast<float>(engine::Random::Range(0, 360));
    if (randomRotateZ) e.z = static_cast<float>(engine::Random::Range(0, 360));
    t->SetLocalEulerAngles(e);
}

void AnimatedMesh::Play() {
    StopAllCoroutines();  // the only routines are this component's scheduled calls
    currentFrame = randomStateFrame ? engine::Random::Value() * static_cast<float>(meshCacheCount) : 0.0f;
    ShowFrame();
    // Must come before the schedule starts: a finished play without looping has disabled the
    // component, and the routine ends at its first step if it finds it disabled.
    SetEnabled(true);
    DrawSpeed();
    StartCoroutine(StepSchedule());
    ApplyRandomRotation();
}

engine::Routine AnimatedMesh::PlayAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    Play();
}

engine::Routine AnimatedMesh::StepSchedule() {
    while (true) {
        co_await engine::WaitForSeconds{updateInterval};
        delta = updateInterval;
        // Play does not reset this counter, so the start delay counts across plays; once it has
        // passed, a replay shows frames from its first step.
        startDelayCounter += updateInterval;
        engine::Renderer* renderer = renderComponent.Get();
        if (startDelayCounter > startDelay) {
            if (renderer) renderer->SetEnabled(true);
            FrameStep();
        }
        // Checked after the step, so the step that ends a play without looping also hides the
        // renderer and ends the routine at once.
        if (!GetEnabled()) {
            if (renderer) renderer->SetEnabled(false);
            co_return;
        }
    }
}

// Moves the frame position by one step and reports whether an end was reached; the caller uses
// that to draw a new speed or rotation.
bool AnimatedMesh::Advance() {
    const float count = static_cast<float>(meshCacheCount);
    bool completed = false;
    if (!pingpong) {
        currentFrame += currentSpeed * delta;
        // The overshoot is carried into the next round to keep the pace even: with 10 frames, 9.8
        // plus a step of 0.5 gives 10.3 and continues at 0.3. More than one frame past the count,
        // such as 11.4, restarts at 0 instead.
        if (currentFrame > count + 1) {
            currentFrame = 0;
            completed = true;
        } else if (currentFrame >= count) {
            currentFrame -= count;
            completed = true;
        }
        if (completed && !loop) SetEnabled(false);
        return completed;
    }
    // Back-and-forth play does not look at loop and turns round at both ends. With 10 frames,
    // reaching 10.2 sets the position to 9 and the direction to backward; reaching 0 or below sets
    // 0 and forward. Each turn counts as a completed loop.
    currentFrame += (pingPongToggle ? 1.0f : -1.0f) * currentSpeed * delta;
    if (currentFrame <= 0) {
        currentFrame = 0;
        pingPongToggle = true;
        completed = true;
    } else if (currentFrame >= count) {
        currentFrame = count - 1;
        pingPongToggle = false;
        completed = true;
    }
    return completed;
}

void AnimatedMesh::FrameStep() {
    // Nothing to flip through, or nobody looking.
    if (meshCacheCount <= 0) return;
    const engine::Renderer* renderer = renderComponent.Get();
    // The position stands still while unseen, so the animation resumes where it stopped and a play
    // without looping cannot finish out of view.
    if (!renderer || !renderer->IsVisible()) return;
    if (Advance()) {
        if (randomSpeedLoop) DrawSpeed();
        if (randomRotateLoop) ApplyRandomRotation();
    }
    ShowFrame();
}
