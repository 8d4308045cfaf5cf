#pragma once
// The tween engine, on the UI clock. Once per frame, in the runtime's render hook (step 8, after
// LateUpdate), every playing tween advances by
//     min(Time::UnscaledDeltaTime(), Time::MaximumDeltaTime()) x Tweens::TimeScale(),
// so tweens run while the world clock is paused and follow the one global scale that the game's
// UI clock writes each frame. Tweens advance in creation order; a tween created during the pass
// (in a callback) first moves in the next frame's pass. Everything is deterministic.
//
// A tween moves a value from its start to its end over its duration through an easing curve.
// The start is read (by the getter, or from the field) when the tween first leaves its delay.
// A tween linked to a target object (every tween on a component's field is) is killed silently
// once the target is destroyed. The engine installs its hook on the current runtime on first
// use; when that runtime goes, every tween is killed without callbacks.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Ease.hpp"
#include "engine/tween/PathCurve.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {

class Object;
class Runtime;

class Tweens {
public:
    // Global time scale of every tween (1 = real time, 0 = all frozen). Negative or NaN values
    // are refused (logged) and read 0.
    static float TimeScale();
    static void SetTimeScale(float scale);

    // A tween from getter() to end over duration seconds, written through setter.
    template <class T>
    static Tween To(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration);
    // A tween of a field held by target (a component's member): killed when target is destroyed.
    template <class T>
    static Tween To(Object* target, T* field, T end, float duration);
    // A tween from a fixed start (no getter), written through setter.
    template <class T>
    static Tween FromTo(std::function<void(const T&)> setter, T start, T end, float duration);
    // Walks the path at constant speed; onPath gets the position and the unit direction of travel
    // after every update.
    static Tween Path(PathCurve path, float duration,
                      std::function<void(const Vector3&, const Vector3&)> onPath);

    // Kills every tween linked to target (completing them first when complete); returns how many.
    static int Kill(Object* target, bool complete = false);
    // Kills every tween without callbacks.
    static void KillAll();
    // Live tweens (killed ones not counted).
    static int Count();

    // Puts the engine's hook on the runtime (once; moving to another runtime takes it off the
    // previous one). Tweens call this on the current runtime when created.
    static void Install(Runtime& runtime);
    // Advances every tween by this frame's tween delta (the hook calls it).
    static void Update();
    // Advances every tween by seconds of tween time, ignoring the clock (tests, tools).
    static void Advance(float seconds);

private:
    friend class Tween;
    // Registers a tween: capture reads the start value (may be empty), apply writes the value for
    // an eased progress.
    static Tween Create(float duration, std::function<void()> capture, std::function<void(float)> apply,
                        Object* target);
    // Logs why a tween was not made and returns no tween.
    static Tween Refuse(const char* why);
};

template <class T>
Tween Tweens::To(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration) {
    auto span = std::make_shared<std::pair<T, T>>(T{}, end);
    return Create(
        duration, [getter, span] { span->first = getter ? getter() : T{}; },
        [setter, span](float e) {
            if (setter) setter(span->first + (span->second - span->first) * e);
        },
        nullptr);
}

template <class T>
Tween Tweens::To(Object* target, T* field, T end, float duration) {
    if (!target || !field)
        return Refuse("Tweens::To: a field tween needs the field and the object that holds it");
    auto span = std::make_shared<std::pair<T, T>>(T{}, end);
    return Create(
        duration, [field, span] { span->first = *field; },
        [field, span](float e) { *field = span->first + (span->second - span->first) * e; }, target);
}

template <class T>
Tween Tweens::FromTo(std::function<void(const T&)> setter, T start, T end, float duration) {
    return Create(
        duration, {},
        [setter, start, end](float e) {
            if (setter) setter(start + (end - start) * e);
        },
        nullptr);
}

}  // namespace engine
