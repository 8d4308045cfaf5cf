#pragma once
// The axis table: named axes and buttons mapped to keys, controller axes or mouse movement, with
// the smoothing of a classic game input manager (sensitivity towards the pressed direction,
// gravity back to rest, a dead zone for analog axes). Several entries may share a name: the axis
// reads the entry with the largest magnitude, the button is held when any entry's keys are.
#include <string>
#include <vector>

#include "engine/input/KeyCode.hpp"

namespace engine {

class Json;

// What drives an entry.
enum class AxisType {
    KeyOrMouseButton = 0,  // the positive and negative keys (value smoothed by sensitivity and gravity)
    MouseMovement =
        1,             // mouse movement since the last frame in pixels (axis 0 = x, 1 = y), times sensitivity
    JoystickAxis = 2,  // the controller axis `axis`, dead-zoned, times sensitivity, clamped to -1..1
};

struct InputAxis {
    std::string name;                        // the name the game asks for ("Horizontal", "Submit")
    KeyCode negativeButton = KeyCode::None;  // key pushing the value towards -1
    KeyCode positiveButton = KeyCode::None;  // key pushing it towards +1; also holds the button of this name
    KeyCode altNegativeButton = KeyCode::None;  // second key towards -1
    KeyCode altPositiveButton = KeyCode::None;  // second key towards +1; also holds the button
    float gravity = 3;  // units per second the value falls back to 0 with no key held (real time)
    float deadZone =
        0.001f;             // analog values with a smaller magnitude read 0; larger ones are rescaled to 0..1
    float sensitivity = 3;  // keys: units per second towards the target; analog: multiplier
    bool snap = true;       // a key for the opposite direction first resets the value to 0
    bool invert = false;    // negates the value
    AxisType type = AxisType::KeyOrMouseButton;  // what drives the value
    int axis = 0;  // controller axis index (JoystickAxis) or mouse axis 0 x, 1 y (MouseMovement)
};

// Reads {"axes": [ {"name": ..., "positiveButton": "RightArrow", ...}, ... ]}. Every unknown key,
// unknown key name and wrong value kind is logged as an error with the file and the entry's path,
// and the entry keeps its default there. False (out untouched) when the document has no "axes"
// array.
bool ParseInputAxes(const Json& doc, const std::string& file, std::vector<InputAxis>& out);

// The table used when no content file is found: Horizontal and Vertical on the arrows, WASD and
// controller axes 0 and 1, Submit (Return, controller button 0), Cancel (Escape, controller
// button 1), Fire1 (Space, left mouse button).
std::vector<InputAxis> DefaultInputAxes();

}  // namespace engine
