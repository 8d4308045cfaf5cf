/*
 * Turns each polled device snapshot into the state that game queries read, all of it held in the
 * single gState. Update does the per-frame work: it makes sure an axis table exists, refills the
 * snapshot, rolls keys and pointer over from the previous frame, then derives touches, axes and
 * buttons. Axes and buttons come after the keys because both read the held keys through KeyHeld.
 * Queries don't poll; they look up what the last Update stored, so answers stay the same between
 * two updates. Changes to the axis table have to keep its parallel state array and the cached
 * button pointers in step.
 */
#include "engine/input/Input.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "engine/base/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/RuntimeHook.hpp"
#include "engine/core/Time.hpp"
#include "engine/json/Json.hpp"

namespace engine {

namespace {

// Smoothed and raw value of one axis table entry.
struct AxisState {
    float value = 0;  // what GetAxis reads
    float raw = 0;    // what GetAxisRaw reads
};

// Held state of one named button in this frame and the previous one.
struct ButtonState {
    bool held = false;  // held in this frame
    bool prev = false;  // held in the previous frame
};

// Declared ahead of its definition because the hook member of InputState takes its address.
void ForgetRuntime();

// Two links between members must hold: axisStates has one element per entry of axes, at the same
// index, and axisButtons points into the nodes of buttons. Map nodes don't move on insertion, so
// the pointers survive new names, but erasing from buttons requires clearing axisButtons too.
struct InputState {
    IInputSource* source = nullptr;  // polled each frame; not owned
    InputSnapshot snapshot;          // the last poll
    std::vector<Touch> touches;      // this frame's touches, in touch-down order
    std::vector<int> endNext;        // fingers that began and lifted within one poll: Ended next frame
    std::vector<int> ignored;        // fingers ignored while multi-touch is off, until lifted
    bool multiTouch = true;          // more than one finger tracked
    // The far-past start makes the first touch fail the multi-tap time test, so it gets tap count
    // 1.
    double lastTapEnd = -1e9;        // unscaled time the last touch ended, seconds
    Vector2 lastTapPos;              // where it ended, pixels
    int lastTapCount = 0;            // its tap count
    std::array<bool, kKeyCodeCount> keys{};                   // keys held this frame
    std::array<bool, kKeyCodeCount> prevKeys{};               // keys held last frame
    Vector3 mousePos;                                         // pointer this frame, pixels
    Vector3 prevMousePos;                                     // pointer last frame, pixels
    bool polled = false;                                      // at least one poll since the reset
    std::vector<InputAxis> axes;                              // the axis table
    std::vector<AxisState> axisStates;                        // parallel to axes
    bool axesReady = false;                                   // the table was set or loaded
    std::map<std::string, ButtonState, std::less<>> buttons;  // every button name seen so far
    std::vector<ButtonState*>
        axisButtons;  // buttons[axes[i].name] for each axis i; empty when the table changed
    std::set<std::string, std::less<>> warned;  // unknown names already logged
    // Polls once per frame on the current runtime; forgets the frame state when that runtime goes.
    RuntimeHook hook{Runtime::Hook::Input, &Input::Update, &ForgetRuntime};
};

InputState gState;

// Resets values but keeps the axis table, the known button names, the logged warnings and the
// multi-touch setting. Buttons are overwritten in place, not erased, so the pointers in
// axisButtons stay valid.
void ClearFrameState() {
    InputState& s = gState;
    s.snapshot.Clear();
    s.touches.clear();
    s.endNext.clear();
    s.ignored.clear();
    s.lastTapEnd = -1e9;
    s.lastTapPos = {};
    s.lastTapCount = 0;
    s.keys.fill(false);
    s.prevKeys.fill(false);
    s.mousePos = s.prevMousePos = {};
    // Makes the next Update take its pointer position as the previous one too, so mouse axes start
    // with no movement.
    s.polled = false;
    for (AxisState& a : s.axisStates)
        a = {};
    for (auto& [name, b] : s.buttons)
        b = {};
}

// The runtime that carried the input hook went.
void ForgetRuntime() {
    gState.source = nullptr;  // a scripted source of that runtime's test must not be polled later
    ClearFrameState();
}

void EnsureInstalled() {
    gState.hook.EnsureOnCurrent();
}

// Every full replacement of the table goes through here. The cached button pointers are cleared
// explicitly because UpdateButtons only compares sizes and would miss a new table of the same
// length. Smoothed values restart at 0, and even an empty table counts as ready, so no file is
// loaded over it.
void SetTable(std::vector<InputAxis> axes) {
    gState.axes = std::move(axes);
    gState.axisStates.assign(gState.axes.size(), AxisState{});
    gState.axisButtons.clear();
    gState.axesReady = true;
}

// Both outcomes end in SetTable, which sets axesReady, so the file is tried once and not again
// until Reset.
void EnsureAxes() {
    if (gState.axesReady) return;
    const std::string file = Resources::ContentRoot() + "/input/axes.json";
    if (!Input::LoadAxes(file)) {
        Log::Warning("Input: no axis table at " + file + "; using the built-in one");
        SetTable(DefaultInputAxes());
    }
}

// Mouse buttons live in the same key array, so a table entry can name one like any other key. None
// and out-of-range codes read as not held.
bool KeyHeld(KeyCode k) {
    const int i = static_cast<int>(k);
    return k != KeyCode::None && i > 0 && i < kKeyCodeCount && gState.keys[static_cast<size_t>(i)];
}

// Steps without overshooting: from 0.95 towards 1 with a step of 0.1 it returns exactly 1.
// maxDelta must not be negative; callers clamp their rates to 0 first.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// The kind is part of the key, so an unknown name used both as an axis and as a button is logged
// once for each.
void WarnOnce(std::string_view what, std::string_view name) {
    std::string key = std::string(what) + ":" + std::string(name);
    if (gState.warned.insert(key).second)
        Log::Warning("Input: " + std::string(what) + " \"" + std::string(name) + "\" is not set up");
}

// Builds the new list aside in two passes, carried-over fingers first and new ones after, which
// keeps touch-down order. s.touches must stay unchanged until the end because the second pass
// still checks it for fingers that were already tracked.
void UpdateTouches(const InputSnapshot& snap, double now) {
    InputState& s = gState;
    std::vector<Touch> next;
    std::vector<int> endNext;
    auto findRaw = [&](int finger) -> const RawTouch* {
        for (const RawTouch& r : snap.touches)
            if (r.fingerId == finger) return &r;
        return nullptr;
    };
    // Remembers where and when a tap finished, for the tap count of the next touch. Canceled
    // touches skip this, so they never extend a multi-tap.
    auto ended = [&](const Touch& t) {
        s.lastTapEnd = now;
        s.lastTapPos = t.position;
        s.lastTapCount = t.tapCount;
    };
    // Fingers tracked last frame carry on or end.
    for (const Touch& prev : s.touches) {
        // A touch that reported its last phase in the previous frame is dropped here. Its finger
        // id may begin again as a new touch in this same poll.
        if (prev.phase == TouchPhase::Ended || prev.phase == TouchPhase::Canceled) continue;
        Touch t = prev;
        const RawTouch* raw = findRaw(prev.fingerId);
        // A finger that began and lifted in one poll shows Began in that frame and Ended in this
        // one, even if it is already down again. The second pass still sees it as known, so the
        // new press begins one frame later.
        const bool pendingEnd =
            std::find(s.endNext.begin(), s.endNext.end(), prev.fingerId) != s.endNext.end();
        if (pendingEnd || !raw) {
            t.phase = TouchPhase::Ended;
            t.deltaPosition = {};
            ended(t);
        } else {
            t.deltaPosition = raw->position - prev.position;
            t.position = raw->position;
            if (raw->state == RawTouchState::Canceled) {
                t.phase = TouchPhase::Canceled;
            } else if (raw->state == RawTouchState::Lifted) {
                t.phase = TouchPhase::Ended;
                ended(t);
            } else {
                t.phase = t.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
            }
        }
        next.push_back(t);
    }
    // Ignored fingers stay ignored until they are gone (a lifted one is not taken up as new).
    const std::vector<int> wasIgnored = s.ignored;
    // The copy taken above still holds a finger erased here, which stops its final Lifted report
    // from starting a touch in the loop below.
    std::erase_if(s.ignored, [&](int finger) {
        const RawTouch* raw = findRaw(finger);
        return !raw || raw->state != RawTouchState::Held;
    });
    // New fingers begin.
    for (const RawTouch& raw : snap.touches) {
        const bool known = std::any_of(s.touches.begin(), s.touches.end(), [&](const Touch& t) {
            return t.fingerId == raw.fingerId && t.phase != TouchPhase::Ended &&
                   t.phase != TouchPhase::Canceled;
        });
        if (known || raw.state == RawTouchState::Canceled) continue;
        if (std::find(wasIgnored.begin(), wasIgnored.end(), raw.fingerId) != wasIgnored.end()) continue;
        // Looks at the new list, so it also counts fingers begun earlier in this loop: with
        // multi-touch off and two new fingers in one poll, the first is taken and the second
        // ignored. A finger that ended in this poll doesn't block a new one.
        const bool othersActive = std::any_of(next.begin(), next.end(), [](const Touch& t) {
            return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        });
        if (!s.multiTouch && othersActive) {
            // A finger that is already lifted needs no entry, as there is nothing left to ignore.
            if (raw.state == RawTouchState::Held) s.ignored.push_back(raw.fingerId);
            continue;
        }
        Touch t;
        t.fingerId = raw.fingerId;
        t.position = raw.position;
        t.phase = TouchPhase::Began;
        // The small margin keeps rounding from rejecting a gap of exactly the limit. For example,
        // a single tap ending at 10.0 s and a touch beginning at 10.25 s within 50 pixels give tap
        // count 2; at 10.4 s the count starts again at 1.
        const bool quick = now - s.lastTapEnd <= Input::kMultiTapSeconds + 1e-6;
        const bool near = Vector2::Distance(raw.position, s.lastTapPos) <= Input::kMultiTapPixels;
        t.tapCount = quick && near ? s.lastTapCount + 1 : 1;
        if (raw.state == RawTouchState::Lifted) endNext.push_back(raw.fingerId);
        next.push_back(t);
    }
    s.touches = std::move(next);
    s.endNext = std::move(endNext);
}

// Expects this frame's keys and pointer to be in gState already. Key entries continue from their
// stored value, while joystick and mouse entries are computed afresh each frame.
void UpdateAxes(const InputSnapshot& snap, float dt) {
    InputState& s = gState;
    const Vector3 mouseDelta = s.mousePos - s.prevMousePos;
    for (size_t i = 0; i < s.axes.size(); ++i) {
        const InputAxis& a = s.axes[i];
        AxisState& st = s.axisStates[i];
        float value = st.value;
        float raw = 0;
        switch (a.type) {
            case AxisType::KeyOrMouseButton: {
                const bool pos = KeyHeld(a.positiveButton) || KeyHeld(a.altPositiveButton);
                const bool neg = KeyHeld(a.negativeButton) || KeyHeld(a.altNegativeButton);
                // Opposite keys held together cancel to 0, so the value then falls back by
                // gravity.
                const float target = (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
                const float current = a.invert ? -value : value;  // smoothing works before inversion
                float v = current;
                if (target != 0) {
                    // With value -0.6, the positive key held, sensitivity 3 and dt 0.02, snap
                    // gives 0 + 0.06 = 0.06; without it the value would only reach -0.54. Negative
                    // rates count as 0 and leave the value where it is.
                    if (a.snap && v != 0 && (v > 0) != (target > 0)) v = 0;
                    v = MoveTowards(v, target, std::max(a.sensitivity, 0.0f) * dt);
                } else {
                    v = MoveTowards(v, 0, std::max(a.gravity, 0.0f) * dt);
                }
                raw = target;
                value = v;
                if (a.invert) {
                    raw = -raw;
                    value = -value;
                }
                break;
            }
            case AxisType::JoystickAxis: {
                // A table set in code can carry any index; clamping keeps the read inside the
                // array.
                const float in =
                    snap.joystickAxes[static_cast<size_t>(std::clamp(a.axis, 0, kJoystickAxisCount - 1))];
                const float mag = std::fabs(in);
                float dz = 0;
                // A dead zone of 1 or more reads 0 and avoids dividing by zero below. Otherwise
                // the rest of the range is stretched so output starts at 0 at the edge: dead zone
                // 0.19 and input -0.595 give 0.405 / 0.81, so -0.5.
                if (a.deadZone >= 1)
                    dz = 0;
                else if (mag > a.deadZone)
                    dz = std::copysign((mag - std::max(a.deadZone, 0.0f)) / (1 - std::max(a.deadZone, 0.0f)),
                                       in);
                raw = std::clamp(dz, -1.0f, 1.0f);
                value = std::clamp(dz * a.sensitivity, -1.0f, 1.0f);
                if (a.invert) {
                    raw = -raw;
                    value = -value;
                }
                break;
            }
            case AxisType::MouseMovement: {
                // Any axis other than 1 reads x. The result is a pixel distance, so it is neither
                // scaled by dt nor clamped and can exceed 1; raw includes sensitivity here as
                // well.
                const float d = a.axis == 1 ? mouseDelta.y : mouseDelta.x;
                raw = d * a.sensitivity;
                value = raw;
                if (a.invert) {
                    raw = -raw;
                    value = -value;
                }
                break;
            }
        }
        st.value = value;
        st.raw = raw;
    }
}

// Rolls every known name over before marking the held ones. Names stay in the map after release,
// so a button held only by the source still gets its Up frame.
void UpdateButtons(const InputSnapshot& snap) {
    InputState& s = gState;
    for (auto& [name, b] : s.buttons) {
        b.prev = b.held;
        b.held = false;
    }
    // Each axis's button, looked up by name once per table (map entries stay where they are).
    if (s.axisButtons.size() != s.axes.size()) {
        s.axisButtons.clear();
        for (const InputAxis& a : s.axes)
            s.axisButtons.push_back(&s.buttons[a.name]);
    }
    // Only ever sets held to true, so entries sharing a name, and the source's own list below,
    // combine as an OR.
    for (size_t i = 0; i < s.axes.size(); ++i) {
        const InputAxis& a = s.axes[i];
        if (KeyHeld(a.positiveButton) || KeyHeld(a.altPositiveButton)) s.axisButtons[i]->held = true;
    }
    for (const std::string& name : snap.buttonsHeld)
        s.buttons[name].held = true;
}

// Compares raw or smoothed magnitudes depending on the flag, so GetAxis and GetAxisRaw may pick
// different entries of one name. With a key entry at 0.06 and a stick entry at -0.5, the result is
// -0.5; on a tie the earlier entry wins.
const AxisState* FindAxisState(std::string_view name, bool raw) {
    const AxisState* best = nullptr;
    for (size_t i = 0; i < gState.axes.size(); ++i) {
        if (gState.axes[i].name != name) continue;
        const AxisState& st = gState.axisStates[i];
        if (!best || std::fabs(raw ? st.raw : st.value) > std::fabs(raw ? best->raw : best->value))
            best = &st;
    }
    return best;
}

float ReadAxis(std::string_view name, bool raw) {
    EnsureInstalled();
    EnsureAxes();
    // A value set by the source wins over the table even when it is 0, and needs no table entry.
    if (auto it = gState.snapshot.axisValues.find(name); it != gState.snapshot.axisValues.end())
        return it->second;
    const AxisState* st = FindAxisState(name, raw);
    if (!st) {
        WarnOnce("axis", name);
        return 0;
    }
    return raw ? st->raw : st->value;
}

// Returns null in two cases: an unknown name, which is logged, and a table name that no Update has
// bound yet, which is not. Callers read both as not held.
const ButtonState* FindButton(std::string_view name) {
    EnsureInstalled();
    EnsureAxes();
    auto it = gState.buttons.find(name);
    if (it != gState.buttons.end()) return &it->second;
    const bool inTable = std::any_of(gState.axes.begin(), gState.axes.end(),
                                     [&](const InputAxis& a) { return a.name == name; });
    if (!inTable) WarnOnce("button", name);
    return nullptr;
}

bool KeyIndex(KeyCode key, size_t& out) {
    const int i = static_cast<int>(key);
    if (i <= 0 || i >= kKeyCodeCount) return false;
    out = static_cast<size_t>(i);
    return true;
}

// Relies on the mouse key codes being consecutive from Mouse0. Unlike unknown names, a bad button
// is logged on every call.
bool MouseIndex(int button, KeyCode& out) {
    if (button < 0 || button >= kMouseButtonCount) {
        Log::Warning("Input: no mouse button " + std::to_string(button));
        return false;
    }
    out = static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
    return true;
}

}  // namespace

void Input::Install(Runtime& runtime) {
    gState.hook.Install(runtime);
}

void Input::SetSource(IInputSource* source) {
    EnsureInstalled();
    gState.source = source;
}

IInputSource* Input::Source() {
    return gState.source;
}

void Input::Update() {
    InputState& s = gState;
    EnsureAxes();
    s.snapshot.Clear();
    if (s.source) s.source->Poll(s.snapshot);
    const InputSnapshot& snap = s.snapshot;

    // Must happen before the fill, since Down and Up queries compare these two arrays.
    s.prevKeys = s.keys;
    s.keys.fill(false);
    for (KeyCode k : snap.keysHeld) {
        size_t i = 0;
        if (KeyIndex(k, i)) s.keys[i] = true;
    }
    // Folding mouse buttons into the key array gives them the same edge detection and lets axis
    // entries use them.
    for (int b = 0; b < kMouseButtonCount; ++b)
        if (snap.mouseButtons[static_cast<size_t>(b)])
            s.keys[static_cast<size_t>(KeyCode::Mouse0) + static_cast<size_t>(b)] = true;

    // On the first poll the previous position equals the current one; otherwise the pointer's
    // distance from the origin would show up as a jump.
    s.prevMousePos = s.polled ? s.mousePos : snap.mousePosition;
    s.mousePos = snap.mousePosition;
    s.polled = true;

    UpdateTouches(snap, Time::UnscaledTime());
    UpdateAxes(snap, std::min(Time::UnscaledDeltaTime(), Time::MaximumDeltaTime()));
    UpdateButtons(snap);
}

// Here the button map is emptied, so axisButtons has to go with it or its pointers would dangle.
// The hook itself is left in place.
void Input::Reset() {
    gState.source = nullptr;
    ClearFrameState();
    gState.multiTouch = true;
    gState.axes.clear();
    gState.axisStates.clear();
    gState.axisButtons.clear();
    gState.axesReady = false;
    gState.buttons.clear();
    gState.warned.clear();
}

// Includes touches in their Ended or Canceled frame, so a count above 0 doesn't mean a finger is
// still down.
int Input::TouchCount() {
    EnsureInstalled();
    return static_cast<int>(gState.touches.size());
}

Touch Input::GetTouch(int index) {
    EnsureInstalled();
    if (index < 0 || index >= static_cast<int>(gState.touches.size())) {
        Log::Error("Input::GetTouch: index " + std::to_string(index) + " out of range (" +
                   std::to_string(gState.touches.size()) + " touches)");
        return Touch{};
    }
    return gState.touches[static_cast<size_t>(index)];
}

bool Input::MultiTouchEnabled() {
    return gState.multiTouch;
}
// Affects only fingers that begin later: those already tracked carry on when it is turned off, and
// ignored ones stay ignored until lifted when it is turned on.
void Input::SetMultiTouchEnabled(bool enabled) {
    gState.multiTouch = enabled;
}

Vector3 Input::Acceleration() {
    EnsureInstalled();
    return gState.snapshot.acceleration;
}

float Input::GetAxis(std::string_view name) {
    return ReadAxis(name, false);
}
float Input::GetAxisRaw(std::string_view name) {
    return ReadAxis(name, true);
}

bool Input::GetButton(std::string_view name) {
    const ButtonState* b = FindButton(name);
    return b && b->held;
}
bool Input::GetButtonDown(std::string_view name) {
    const ButtonState* b = FindButton(name);
    return b && b->held && !b->prev;
}
bool Input::GetButtonUp(std::string_view name) {
    const ButtonState* b = FindButton(name);
    return b && !b->held && b->prev;
}

// KeyIndex has to come first in the condition, as it rejects codes that would index outside the
// array.
bool Input::GetKey(KeyCode key) {
    EnsureInstalled();
    size_t i = 0;
    return KeyIndex(key, i) && gState.keys[i];
}
bool Input::GetKeyDown(KeyCode key) {
    EnsureInstalled();
    size_t i = 0;
    return KeyIndex(key, i) && gState.keys[i] && !gState.prevKeys[i];
}
bool Input::GetKeyUp(KeyCode key) {
    EnsureInstalled();
    size_t i = 0;
    return KeyIndex(key, i) && !gState.keys[i] && gState.prevKeys[i];
}

Vector3 Input::MousePosition() {
    EnsureInstalled();
    return gState.mousePos;
}
bool Input::GetMouseButton(int button) {
    KeyCode k{};
    return MouseIndex(button, k) && GetKey(k);
}
bool Input::GetMouseButtonDown(int button) {
    KeyCode k{};
    return MouseIndex(button, k) && GetKeyDown(k);
}
bool Input::GetMouseButtonUp(int button) {
    KeyCode k{};
    return MouseIndex(button, k) && GetKeyUp(k);
}

void Input::SetAxes(std::vector<InputAxis> axes) {
    SetTable(std::move(axes));
}

// The table is loaded first so the new entry is added to it; otherwise a later load would replace
// the entry. A button name that is new with this entry reads as not held until the next Update
// binds it.
void Input::AddAxis(InputAxis axis) {
    EnsureAxes();
    gState.axes.push_back(std::move(axis));
    gState.axisStates.push_back(AxisState{});
    gState.axisButtons.clear();
}

const std::vector<InputAxis>& Input::Axes() {
    EnsureAxes();
    return gState.axes;
}

// The current table is replaced only after reading and parsing have succeeded. Errors inside
// single entries don't count as failure: they are logged and the rest is used. An unreadable file
// returns false with no message from here; EnsureAxes adds its own.
bool Input::LoadAxes(const std::string& file) {
    std::optional<std::string> text = ReadTextFile(file);
    if (!text) return false;
    JsonParseResult parsed = Json::Parse(*text);
    if (!parsed.ok) {
        Log::Error(file + ": " + parsed.error);
        return false;
    }
    std::vector<InputAxis> axes;
    if (!ParseInputAxes(parsed.value, file, axes)) return false;
    SetTable(std::move(axes));
    return true;
}

}  // namespace engine
