#pragma once
// Key codes of the keyboard, the mouse buttons and the game controller buttons, as the game asks
// for them (Input::GetKey). Names in content files (content/input/axes.json) are the member names
// ("LeftArrow", "Alpha1", "JoystickButton0").
#include <cstdint>
#include <string_view>

namespace engine {

enum class KeyCode : int32_t {
    None = 0,               // no key
    A = 1,                  // letter key A
    B,                      // letter key B
    C,                      // letter key C
    D,                      // letter key D
    E,                      // letter key E
    F,                      // letter key F
    G,                      // letter key G
    H,                      // letter key H
    I,                      // letter key I
    J,                      // letter key J
    K,                      // letter key K
    L,                      // letter key L
    M,                      // letter key M
    N,                      // letter key N
    O,                      // letter key O
    P,                      // letter key P
    Q,                      // letter key Q
    R,                      // letter key R
    S,                      // letter key S
    T,                      // letter key T
    U,                      // letter key U
    V,                      // letter key V
    W,                      // letter key W
    X,                      // letter key X
    Y,                      // letter key Y
    Z,                      // letter key Z
    Alpha0 = 30,            // digit key 0 on the main row
    Alpha1,                 // digit key 1 on the main row
    Alpha2,                 // digit key 2 on the main row
    Alpha3,                 // digit key 3 on the main row
    Alpha4,                 // digit key 4 on the main row
    Alpha5,                 // digit key 5 on the main row
    Alpha6,                 // digit key 6 on the main row
    Alpha7,                 // digit key 7 on the main row
    Alpha8,                 // digit key 8 on the main row
    Alpha9,                 // digit key 9 on the main row
    UpArrow = 50,           // arrow key up
    DownArrow,              // arrow key down
    LeftArrow,              // arrow key left
    RightArrow,             // arrow key right
    Escape = 60,            // escape; on a phone, the device back key
    Space,                  // space bar
    Return,                 // return (enter) key
    Tab,                    // tab key
    Backspace,              // backspace key
    LeftShift,              // left shift key
    RightShift,             // right shift key
    LeftControl,            // left control key
    RightControl,           // right control key
    Mouse0 = 80,            // left mouse button (same state as GetMouseButton(0))
    Mouse1,                 // right mouse button
    Mouse2,                 // middle mouse button
    JoystickButton0 = 100,  // button 0 of the game controller
    JoystickButton1,        // button 1 of the game controller
    JoystickButton2,        // button 2 of the game controller
    JoystickButton3,        // button 3 of the game controller
    JoystickButton4,        // button 4 of the game controller
    JoystickButton5,        // button 5 of the game controller
    JoystickButton6,        // button 6 of the game controller
    JoystickButton7,        // button 7 of the game controller
    JoystickButton8,        // button 8 of the game controller
    JoystickButton9,        // button 9 of the game controller
    JoystickButton10,       // button 10 of the game controller
    JoystickButton11,       // button 11 of the game controller
    JoystickButton12,       // button 12 of the game controller
    JoystickButton13,       // button 13 of the game controller
    JoystickButton14,       // button 14 of the game controller
    JoystickButton15,       // button 15 of the game controller
    JoystickButton16,       // button 16 of the game controller
    JoystickButton17,       // button 17 of the game controller
    JoystickButton18,       // button 18 of the game controller
    JoystickButton19,       // button 19 of the game controller
    Count = 120,            // number of key codes; not a key
};

// Number of slots a per-key table needs.
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// The member name of a key code ("None" for an unknown value).
std::string_view KeyCodeName(KeyCode key);
// Parses a member name; false (out untouched) when the text names no key.
bool ParseKeyCode(std::string_view name, KeyCode& out);

}  // namespace engine
