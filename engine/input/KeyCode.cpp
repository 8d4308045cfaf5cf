/*
 * Translates between key codes and their text names through one constant table. Both directions
 * scan that table from the top, so a key added to the enum needs a row here before it can be
 * printed or parsed by name. Nothing is built at run time and no state is kept.
 */
#include "engine/input/KeyCode.hpp"

#include <utility>

namespace engine {

namespace {
// Each code and each text appears once, so a name taken from a code parses back to the same code.
// Count has no row, as it is a size and not a key.
constexpr std::pair<KeyCode, std::string_view> kNames[] = {
    {KeyCode::None, "None"},
    {KeyCode::A, "A"},
    {KeyCode::B, "B"},
    {KeyCode::C, "C"},
    {KeyCode::D, "D"},
    {KeyCode::E, "E"},
    {KeyCode::F, "F"},
    {KeyCode::G, "G"},
    {KeyCode::H, "H"},
    {KeyCode::I, "I"},
    {KeyCode::J, "J"},
    {KeyCode::K, "K"},
    {KeyCode::L, "L"},
    {KeyCode::M, "M"},
    {KeyCode::N, "N"},
    {KeyCode::O, "O"},
    {KeyCode::P, "P"},
    {KeyCode::Q, "Q"},
    {KeyCode::R, "R"},
    {KeyCode::S, "S"},
    {KeyCode::T, "T"},
    {KeyCode::U, "U"},
    {KeyCode::V, "V"},
    {KeyCode::W, "W"},
    {KeyCode::X, "X"},
    {KeyCode::Y, "Y"},
    {KeyCode::Z, "Z"},
    {KeyCode::Alpha0, "Alpha0"},
    {KeyCode::Alpha1, "Alpha1"},
    {KeyCode::Alpha2, "Alpha2"},
    {KeyCode::Alpha3, "Alpha3"},
    {KeyCode::Alpha4, "Alpha4"},
    {KeyCode::Alpha5, "Alpha5"},
    {KeyCode::Alpha6, "Alpha6"},
    {KeyCode::Alpha7, "Alpha7"},
    {KeyCode::Alpha8, "Alpha8"},
    {KeyCode::Alpha9, "Alpha9"},
    {KeyCode::UpArrow, "UpArrow"},
    {KeyCode::DownArrow, "DownArrow"},
    {KeyCode::LeftArrow, "LeftArrow"},
    {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Space, "Space"},
    {KeyCode::Return, "Return"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::LeftShift, "LeftShift"},
    {KeyCode::RightShift, "RightShift"},
    {KeyCode::LeftControl, "LeftControl"},
    {KeyCode::RightControl, "RightControl"},
    {KeyCode::Mouse0, "Mouse0"},
    {KeyCode::Mouse1, "Mouse1"},
    {KeyCode::Mouse2, "Mouse2"},
    {KeyCode::JoystickButton0, "JoystickButton0"},
    {KeyCode::JoystickButton1, "JoystickButton1"},
    {KeyCode::JoystickButton2, "JoystickButton2"},
    {KeyCode::JoystickButton3, "JoystickButton3"},
    {KeyCode::JoystickButton4, "JoystickButton4"},
    {KeyCode::JoystickButton5, "JoystickButton5"},
    {KeyCode::JoystickButton6, "JoystickButton6"},
    {KeyCode::JoystickButton7, "JoystickButton7"},
    {KeyCode::JoystickButton8, "JoystickButton8"},
    {KeyCode::JoystickButton9, "JoystickButton9"},
    {KeyCode::JoystickButton10, "JoystickButton10"},
    {KeyCode::JoystickButton11, "JoystickButton11"},
    {KeyCode::JoystickButton12, "JoystickButton12"},
    {KeyCode::JoystickButton13, "JoystickButton13"},
    {KeyCode::JoystickButton14, "JoystickButton14"},
    {KeyCode::JoystickButton15, "JoystickButton15"},
    {KeyCode::JoystickButton16, "JoystickButton16"},
    {KeyCode::JoystickButton17, "JoystickButton17"},
    {KeyCode::JoystickButton18, "JoystickButton18"},
    {KeyCode::JoystickButton19, "JoystickButton19"},
};
}  // namespace

// The view points at a string literal, so it stays valid for the whole run and the caller frees
// nothing.
std::string_view KeyCodeName(KeyCode key) {
    for (const auto& [code, name] : kNames)
        if (code == key) return name;
    // Reached for values without a row, such as 27 to 29 between Z and Alpha0, or Count.
    return "None";
}

// The match is exact and case-sensitive: "LeftArrow" gives KeyCode::LeftArrow, while "leftarrow"
// or an empty text gives false. "None" is a row like the others, so it returns true with
// KeyCode::None.
bool ParseKeyCode(std::string_view name, KeyCode& out) {
    for (const auto& [code, text] : kNames) {
        if (text == name) {
            out = code;
            return true;
        }
    }
    return false;
}

}  // namespace engine
