#pragma once
// Inspector attributes of fields: DisplayOnlyAttribute (shown read-only) and EnumFlagsAttribute (a
// flags enumeration edited as a row of buttons). Attributes are kept per registered type name and
// field name; Inspector::Lines reads them back with the field values for a text inspector.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
}

// Marks a field to be shown read-only.
struct DisplayOnlyAttribute {};

// Marks a flags enumeration to be edited as buttons, numBtnsPerRow per row.
struct EnumFlagsAttribute {
    EnumFlagsAttribute() = default;
    explicit EnumFlagsAttribute(int buttonsPerRow) : numBtnsPerRow(buttonsPerRow) {}
    int numBtnsPerRow = -1;  // buttons per row; -1 when constructed without a value (one row)
};

class FieldAttributes {
public:
    static void Set(std::string_view typeName, std::string_view fieldName, DisplayOnlyAttribute attribute);
    static void Set(std::string_view typeName, std::string_view fieldName, EnumFlagsAttribute attribute);
    static bool IsDisplayOnly(std::string_view typeName, std::string_view fieldName);
    // The attribute, or null when the field has none.
    static const EnumFlagsAttribute* EnumFlags(std::string_view typeName, std::string_view fieldName);
};

class Inspector {
public:
    // One line per registered field of the component: "name = value" with its JSON value, then
    // " (read-only)" or " (flags, N per row)" as its attributes say. Empty for an unregistered one.
    static std::vector<std::string> Lines(const engine::Component& component);
};
