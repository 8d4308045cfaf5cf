#pragma once
// The device side of input: a source writes the whole device state into a snapshot once per frame,
// when the runtime's input hook polls it (step 2 of the frame). Input turns consecutive snapshots
// into the per-frame view the game reads (touch phases, key and button edges, smoothed axes).
// ScriptedInput is the source of tests and headless runs.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/input/KeyCode.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

// Number of analog axes of the game controller (index 0 = x, 1 = y, 2 = third axis, ...).
inline constexpr int kJoystickAxisCount = 8;
// Number of mouse buttons tracked (0 left, 1 right, 2 middle).
inline constexpr int kMouseButtonCount = 3;

// How a source reports one finger.
enum class RawTouchState {
    Held = 0,      // on the screen now
    Lifted = 1,    // left the screen since the last poll, at the position given
    Canceled = 2,  // tracking was stopped by the system since the last poll
};

struct RawTouch {
    int fingerId = 0;                           // the platform's finger id
    Vector2 position;                           // screen pixels, origin at the bottom left
    RawTouchState state = RawTouchState::Held;  // what the finger did
};

// The whole device state at one poll. Input clears it before every poll, so a source reports
// everything that is held, not only what changed. A finger that an earlier poll reported as held
// and that is missing now counts as lifted at its last position.
struct InputSnapshot {
    std::vector<RawTouch> touches;  // fingers on (or just off) the screen
    Vector3 acceleration;           // device acceleration in g (tilt); lying flat, face up: (0, 0, -1)
    std::vector<KeyCode> keysHeld;  // keys and buttons held down now
    std::array<float, kJoystickAxisCount> joystickAxes{};  // controller axes, each -1..1
    std::map<std::string, float, std::less<>>
        axisValues;                        // named axes set directly (virtual sticks); read as given
    std::vector<std::string> buttonsHeld;  // named buttons held directly
    Vector3 mousePosition;                 // pointer position in screen pixels (z = 0)
    std::array<bool, kMouseButtonCount> mouseButtons{};  // mouse buttons held now

    void Clear() { *this = InputSnapshot{}; }
};

class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Writes the device state of this frame into the (cleared) snapshot.
    virtual void Poll(InputSnapshot& snapshot) = 0;
};

}  // namespace engine
