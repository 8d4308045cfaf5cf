/*
 * Builds axis tables, either from a parsed JSON document or from built-in entries. Parsing is
 * strict about the outer shape and lenient inside it: a missing "axes" array fails the whole call,
 * while a bad field is logged and the rest of its entry is still read. ParseInputAxes walks the
 * array and hands each object to ReadEntry, which fills an entry that starts with the struct's
 * defaults. The built-in table comes from small helpers that set only what differs from those
 * defaults.
 */
#include "engine/input/InputAxis.hpp"

#include "engine/base/Log.hpp"
#include "engine/json/Json.hpp"

namespace engine {

namespace {

// Produces a path such as "file: axes[2].gravity: expected a number"; an empty key names the entry
// alone.
void Report(const std::string& file, size_t index, const std::string& key, const std::string& what) {
    Log::Error(file + ": axes[" + std::to_string(index) + "]" + (key.empty() ? "" : "." + key) + ": " + what);
}

// For keys, numbers and flags the member name first selects a target pointer, at most one per
// member, and one branch per kind then does the reading. Numbers and flags are read straight into
// the entry, so keeping a default after an error depends on the getters leaving their target alone
// on failure. A new field of these kinds needs only a line in the first chain.
void ReadEntry(const Json& entry, const std::string& file, size_t index, InputAxis& axis) {
    for (const JsonMember m : entry.Members()) {
        const std::string& key = m.key;
        const Json& v = m.value;
        KeyCode* keyField = nullptr;
        float* numberField = nullptr;
        bool* boolField = nullptr;
        if (key == "negativeButton")
            keyField = &axis.negativeButton;
        else if (key == "positiveButton")
            keyField = &axis.positiveButton;
        else if (key == "altNegativeButton")
            keyField = &axis.altNegativeButton;
        else if (key == "altPositiveButton")
            keyField = &axis.altPositiveButton;
        else if (key == "gravity")
            numberField = &axis.gravity;
        else if (key == "deadZone")
            numberField = &axis.deadZone;
        else if (key == "sensitivity")
            numberField = &axis.sensitivity;
        else if (key == "snap")
            boolField = &axis.snap;
        else if (key == "invert")
            boolField = &axis.invert;

        if (key == "name") {
            if (!v.GetString(axis.name)) Report(file, index, key, "expected text");
        } else if (keyField) {
            std::string name;
            if (!v.GetString(name))
                Report(file, index, key, "expected a key name");
            else if (!ParseKeyCode(name, *keyField))
                Report(file, index, key, "unknown key \"" + name + "\"");
        } else if (numberField) {
            if (!v.GetFloat(*numberField)) Report(file, index, key, "expected a number");
        } else if (boolField) {
            if (!v.GetBool(*boolField)) Report(file, index, key, "expected true or false");
        } else if (key == "type") {
            std::string t;
            if (!v.GetString(t))
                Report(file, index, key, "expected text");
            else if (t == "KeyOrMouseButton")
                axis.type = AxisType::KeyOrMouseButton;
            else if (t == "MouseMovement")
                axis.type = AxisType::MouseMovement;
            else if (t == "JoystickAxis")
                axis.type = AxisType::JoystickAxis;
            else
                Report(file, index, key, "unknown axis type \"" + t + "\"");
        } else if (key == "axis") {
            // Read into a wide integer first, so a value out of range leaves the default index.
            // The limit matches kJoystickAxisCount and has to change with it. It applies to every
            // type, whatever the entry drives.
            int64_t w = 0;
            if (!v.GetWhole(w) || w < 0 || w >= 8)
                Report(file, index, key, "expected an axis index 0..7");
            else
                axis.axis = static_cast<int>(w);
        } else {
            Report(file, index, key, "unknown key");
        }
    }
}

// Leaves sensitivity and gravity at the default of 3 per second, so a held key takes a third of a
// second to reach full value.
InputAxis KeyAxis(std::string name, KeyCode neg, KeyCode pos, KeyCode altNeg, KeyCode altPos) {
    InputAxis a;
    a.name = std::move(name);
    a.negativeButton = neg;
    a.positiveButton = pos;
    a.altNegativeButton = altNeg;
    a.altPositiveButton = altPos;
    return a;
}

// Sensitivity 1 makes the smoothed and raw readings equal. Gravity plays no part for joystick
// entries.
InputAxis StickAxis(std::string name, int index) {
    InputAxis a;
    a.name = std::move(name);
    a.type = AxisType::JoystickAxis;
    a.axis = index;
    a.gravity = 0;
    a.sensitivity = 1;
    a.deadZone = 0.19f;
    return a;
}

// At 1000 per second a 0.016 s frame allows a step of 16, so the value reaches 1 or 0 within one
// frame. With no negative key it never goes below 0.
InputAxis Button(std::string name, KeyCode pos, KeyCode altPos) {
    InputAxis a = KeyAxis(std::move(name), KeyCode::None, pos, KeyCode::None, altPos);
    a.gravity = 1000;
    a.sensitivity = 1000;
    return a;
}

}  // namespace

bool ParseInputAxes(const Json& doc, const std::string& file, std::vector<InputAxis>& out) {
    const Json* axes = doc.Find("axes");
    if (!axes || !axes->IsArray()) {
        Log::Error(file + ": expected an object with an \"axes\" array");
        return false;
    }
    for (const JsonMember m : doc.Members())
        if (m.key != "axes") Log::Error(file + ": " + m.key + ": unknown key");
    // Collected aside so out changes only on success. An empty array is also a success and yields
    // an empty table, not the built-in one.
    std::vector<InputAxis> table;
    size_t index = 0;
    for (const Json& entry : axes->Elements()) {
        InputAxis axis;
        if (!entry.IsObject()) {
            Report(file, index, "", "expected an object");
        } else {
            ReadEntry(entry, file, index, axis);
            if (axis.name.empty())
                Report(file, index, "name", "missing; entry skipped");
            else
                table.push_back(std::move(axis));
        }
        // Counts skipped entries too, so logged indexes match positions in the file.
        ++index;
    }
    out = std::move(table);
    return true;
}

// Horizontal and Vertical each appear twice, once for keys and once for the stick; reading such an
// axis picks the entry with the larger magnitude, so both devices work without switching.
std::vector<InputAxis> DefaultInputAxes() {
    return {
        KeyAxis("Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D),
        KeyAxis("Vertical", KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S, KeyCode::W),
        StickAxis("Horizontal", 0),
        StickAxis("Vertical", 1),
        Button("Submit", KeyCode::Return, KeyCode::JoystickButton0),
        Button("Cancel", KeyCode::Escape, KeyCode::JoystickButton1),
        Button("Fire1", KeyCode::Space, KeyCode::Mouse0),
    };
}

}  // namespace engine
