#include "engine/tween/Tweens.hpp"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/base/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/RuntimeHook.hpp"
#include "engine/core/Time.hpp"

namespace engine {

namespace {

// One tween in the table. Slots are reused once a killed tween's functions have been released.
struct TweenRecord {
    uint32_t generation = 1;                // bumped when the tween is killed; a handle must match it
    bool alive = false;                     // created and not killed
    float duration = 0;                     // seconds of one loop
    float delay = 0;                        // seconds before the first loop
    Ease ease = Ease::OutQuad;              // easing curve of every loop
    int loops = 1;                          // loops to play; -1 = forever
    LoopType loopType = LoopType::Restart;  // what happens between loops
    bool autoKill = true;                   // killed once complete
    Ref<Object> target;                     // the tween dies with it (when hasTarget)
    bool hasTarget = false;                 // a target was given
    std::function<void()> capture;          // reads the start value
    std::function<void(float)> apply;       // writes the value for an eased progress
    std::function<void()> onUpdate;         // after every value update
    std::function<void()> onComplete;       // once all loops are done
    float position = 0;                     // seconds into the current loop
    float delayElapsed = 0;                 // seconds of delay already spent
    int completedLoops = 0;                 // loops finished
    bool playing = true;                    // advancing (false while paused or once complete)
    bool started = false;                   // the start value was read
    bool complete = false;                  // all loops done
};

void ForgetRuntime();

struct TweenEngine {
    std::deque<TweenRecord> slots;    // stable addresses: callbacks may create tweens meanwhile
    std::vector<uint32_t> order;      // live slots in creation order
    std::vector<uint32_t> freeSlots;  // released slots, reused last-in first
    std::vector<uint32_t> release;    // killed slots whose functions are dropped once nothing runs
    int busy = 0;                     // depth of passes and callbacks in progress
    int live = 0;                     // tweens alive
    float timeScale = 1;              // the global scale
    bool refusing = false;            // the last scale written was refused (logged once)
    // Steps the tweens once per frame on the current runtime; kills them when that runtime goes.
    RuntimeHook hook{Runtime::Hook::Render, &Tweens::Update, &ForgetRuntime};
};

TweenEngine gEngine;

TweenRecord* Find(uint32_t index, uint32_t generation) {
    if (generation == 0 || index >= gEngine.slots.size()) return nullptr;
    TweenRecord& r = gEngine.slots[index];
    return r.alive && r.generation == generation ? &r : nullptr;
}

// Drops the functions of killed tweens once no pass or callback runs, and frees their slots.
void ReleaseKilled() {
    if (gEngine.busy > 0) return;
    while (!gEngine.release.empty()) {
        const uint32_t index = gEngine.release.back();
        gEngine.release.pop_back();
        TweenRecord& r = gEngine.slots[index];
        // Moved out first: destroying a function may destroy captures that kill other tweens.
        auto capture = std::move(r.capture);
        auto apply = std::move(r.apply);
        auto onUpdate = std::move(r.onUpdate);
        auto onComplete = std::move(r.onComplete);
        r.capture = {};
        r.apply = {};
        r.onUpdate = {};
        r.onComplete = {};
        gEngine.freeSlots.push_back(index);
    }
    std::erase_if(gEngine.order, [](uint32_t i) { return !gEngine.slots[i].alive; });
}

struct BusyScope {
    BusyScope() { ++gEngine.busy; }
    ~BusyScope() {
        --gEngine.busy;
        ReleaseKilled();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

void KillRecord(uint32_t index) {
    TweenRecord& r = gEngine.slots[index];
    if (!r.alive) return;
    r.alive = false;
    r.playing = false;
    ++r.generation;
    if (r.generation == 0) r.generation = 1;
    --gEngine.live;
    gEngine.release.push_back(index);
}

// Writes the value for the current position and calls OnUpdate.
void ApplyCurrent(TweenRecord& r) {
    const int loopIndex = r.complete ? std::max(r.loops - 1, 0) : r.completedLoops;
    float p = r.duration > 0 ? Mathf::Clamp01(r.position / r.duration) : 1.0f;
    if (r.loopType == LoopType::Yoyo && loopIndex % 2 == 1) p = 1 - p;
    if (r.apply) r.apply(EaseValue(r.ease, p));
    if (r.onUpdate) r.onUpdate();
}

void StartIfNeeded(TweenRecord& r) {
    if (r.started) return;
    r.started = true;
    if (r.capture) r.capture();
}

// Marks the tween complete and runs its completion; the record may be killed on return.
void Finish(uint32_t index, uint32_t generation) {
    TweenRecord* r = Find(index, generation);
    if (!r) return;
    r->complete = true;
    r->playing = false;
    ApplyCurrent(*r);
    r = Find(index, generation);
    if (r && r->onComplete) r->onComplete();
    r = Find(index, generation);
    if (r && r->complete && r->autoKill) KillRecord(index);
}

void Step(uint32_t index, float dt) {
    TweenRecord* r = &gEngine.slots[index];
    if (!r->alive || !r->playing || r->complete) return;
    if (r->hasTarget && !r->target) {
        KillRecord(index);
        return;
    }
    const uint32_t generation = r->generation;
    float remaining = dt;
    if (r->delayElapsed < r->delay) {
        const float use = std::min(remaining, r->delay - r->delayElapsed);
        r->delayElapsed += use;
        remaining -= use;
        if (r->delayElapsed < r->delay) return;
    }
    StartIfNeeded(*r);
    if (!(r = Find(index, generation))) return;
    r->position += remaining;
    bool done = false;
    if (r->duration <= 0) {
        r->position = 0;
        done = r->loops >= 0;
        if (done) r->completedLoops = r->loops;
    } else {
        while (r->position >= r->duration) {
            if (r->loops >= 0 && r->completedLoops + 1 >= r->loops) {
                r->completedLoops = r->loops;
                r->position = r->duration;
                done = true;
                break;
            }
            ++r->completedLoops;
            r->position -= r->duration;
        }
    }
    if (done) {
        Finish(index, generation);
    } else {
        ApplyCurrent(*r);
    }
}

// The runtime that carried the tween hook went: what the tweens animated is gone with it.
void ForgetRuntime() {
    Tweens::KillAll();
}

void EnsureInstalled() {
    gEngine.hook.EnsureOnCurrent();
}

}  // namespace

// ---- Tweens ---------------------------------------------------------------------------------

float Tweens::TimeScale() {
    return gEngine.timeScale;
}

void Tweens::SetTimeScale(float scale) {
    // The clocks write the scale every frame: a refused value is logged when it first appears.
    if (!(scale >= 0)) {
        if (!gEngine.refusing)
            Log::Warning("Tweens::SetTimeScale: " + std::to_string(scale) + " refused; tweens frozen (0)");
        gEngine.refusing = true;
        scale = 0;
    } else {
        gEngine.refusing = false;
    }
    gEngine.timeScale = scale;
}

Tween Tweens::Create(float duration, std::function<void()> capture, std::function<void(float)> apply,
                     Object* target) {
    EnsureInstalled();
    uint32_t index = 0;
    if (!gEngine.freeSlots.empty()) {
        index = gEngine.freeSlots.back();
        gEngine.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(gEngine.slots.size());
        gEngine.slots.emplace_back();
    }
    TweenRecord& r = gEngine.slots[index];
    const uint32_t generation = r.generation;
    r = TweenRecord{};
    r.generation = generation;
    r.alive = true;
    if (!(duration >= 0)) {
        Log::Warning("Tweens: duration " + std::to_string(duration) +
                     " refused; the tween completes at once");
        duration = 0;
    }
    r.duration = duration;
    r.capture = std::move(capture);
    r.apply = std::move(apply);
    if (target) {
        r.target = Ref<Object>(target);
        r.hasTarget = true;
    }
    gEngine.order.push_back(index);
    ++gEngine.live;
    return Tween(index, generation);
}

Tween Tweens::Refuse(const char* why) {
    Log::Error(why);
    return Tween{};
}

Tween Tweens::Path(PathCurve path, float duration,
                   std::function<void(const Vector3&, const Vector3&)> onPath) {
    if (path.Points().empty()) return Refuse("Tweens::Path: a path needs at least one point");
    auto curve = std::make_shared<PathCurve>(std::move(path));
    return Create(
        duration, {},
        [curve, onPath = std::move(onPath)](float e) {
            if (onPath) onPath(curve->Evaluate(e), curve->Direction(e));
        },
        nullptr);
}

int Tweens::Kill(Object* target, bool complete) {
    if (!target) return 0;
    BusyScope busy;
    int count = 0;
    const std::vector<uint32_t> order = gEngine.order;
    for (uint32_t index : order) {
        TweenRecord& r = gEngine.slots[index];
        if (!r.alive || !r.hasTarget || r.target.Get() != target) continue;
        Tween(index, r.generation).Kill(complete);
        ++count;
    }
    return count;
}

void Tweens::KillAll() {
    {
        BusyScope busy;
        for (uint32_t index : gEngine.order)
            KillRecord(index);
    }
}

int Tweens::Count() {
    return gEngine.live;
}

void Tweens::Install(Runtime& runtime) {
    gEngine.hook.Install(runtime);
}

void Tweens::Update() {
    Advance(std::min(Time::UnscaledDeltaTime(), Time::MaximumDeltaTime()) * gEngine.timeScale);
}

void Tweens::Advance(float seconds) {
    if (!(seconds >= 0)) seconds = 0;
    BusyScope busy;
    // Tweens created during the pass are appended past this count and wait for the next pass.
    const size_t count = gEngine.order.size();
    for (size_t i = 0; i < count; ++i)
        Step(gEngine.order[i], seconds);
}

// ---- Tween handle ---------------------------------------------------------------------------

bool Tween::IsActive() const {
    return Find(mIndex, mGeneration) != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenRecord* r = Find(mIndex, mGeneration);
    return r && r->playing && !r->complete;
}

bool Tween::IsComplete() const {
    const TweenRecord* r = Find(mIndex, mGeneration);
    return r && r->complete;
}

float Tween::Duration() const {
    const TweenRecord* r = Find(mIndex, mGeneration);
    return r ? r->duration : 0.0f;
}

float Tween::Delay() const {
    const TweenRecord* r = Find(mIndex, mGeneration);
    return r ? r->delay : 0.0f;
}

float Tween::Elapsed() const {
    const TweenRecord* r = Find(mIndex, mGeneration);
    return r ? r->position : 0.0f;
}

int Tween::CompletedLoops() const {
    const TweenRecord* r = Find(mIndex, mGeneration);
    return r ? r->completedLoops : 0;
}

Tween Tween::SetEase(Ease ease) const {
    if (TweenRecord* r = Find(mIndex, mGeneration)) r->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (TweenRecord* r = Find(mIndex, mGeneration)) r->delay = seconds > 0 ? seconds : 0.0f;
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (TweenRecord* r = Find(mIndex, mGeneration)) {
        r->loops = loops < 0 ? -1 : std::max(loops, 1);
        r->loopType = type;
    }
    return *this;
}

Tween Tween::SetAutoKill(bool autoKill) const {
    if (TweenRecord* r = Find(mIndex, mGeneration)) r->autoKill = autoKill;
    return *this;
}

Tween Tween::SetTarget(Object* target) const {
    if (TweenRecord* r = Find(mIndex, mGeneration)) {
        r->target = Ref<Object>(target);
        r->hasTarget = target != nullptr;
    }
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> fn) const {
    if (TweenRecord* r = Find(mIndex, mGeneration)) r->onUpdate = std::move(fn);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> fn) const {
    if (TweenRecord* r = Find(mIndex, mGeneration)) r->onComplete = std::move(fn);
    return *this;
}

void Tween::Play() const {
    if (TweenRecord* r = Find(mIndex, mGeneration); r && !r->complete) r->playing = true;
}

void Tween::Pause() const {
    if (TweenRecord* r = Find(mIndex, mGeneration)) r->playing = false;
}

void Tween::Rewind(bool includeDelay) const {
    TweenRecord* r = Find(mIndex, mGeneration);
    if (!r) return;
    BusyScope busy;
    r->playing = false;
    r->complete = false;
    r->position = 0;
    r->completedLoops = 0;
    r->delayElapsed = includeDelay ? 0 : r->delay;
    // A tween that never started has written nothing yet; one that did goes back to its start value.
    if (r->started && r->apply) r->apply(EaseValue(r->ease, 0));
}

void Tween::Restart(bool includeDelay) const {
    Rewind(includeDelay);
    if (TweenRecord* r = Find(mIndex, mGeneration)) r->playing = true;
}

void Tween::Complete() const {
    TweenRecord* r = Find(mIndex, mGeneration);
    if (!r || r->complete || r->loops < 0) return;
    if (r->hasTarget && !r->target) {
        KillRecord(mIndex);
        ReleaseKilled();
        return;
    }
    BusyScope busy;
    r->delayElapsed = r->delay;
    StartIfNeeded(*r);
    if (!(r = Find(mIndex, mGeneration))) return;
    r->completedLoops = r->loops;
    r->position = r->duration;
    Finish(mIndex, mGeneration);
}

void Tween::Kill(bool complete) const {
    if (!Find(mIndex, mGeneration)) return;
    BusyScope busy;
    if (complete) Complete();
    if (Find(mIndex, mGeneration)) KillRecord(mIndex);
}

}  // namespace engine
