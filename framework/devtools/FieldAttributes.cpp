/*
 * Stores display marks for component fields in a table keyed by type and field name, and prints a
 * component's fields as text with those marks. The Set overloads fill the table, IsDisplayOnly and
 * EnumFlags query it, and Inspector::Lines combines the queries with the type registry. Marks must
 * be set before Lines runs to show up in its output.
 */
#include "framework/devtools/FieldAttributes.hpp"

#include <map>
#include <utility>

#include "engine/core/TypeRegistry.hpp"

namespace {
// Both kinds of mark share one entry, so setting one on a field keeps the other.
struct Marks {
    bool displayOnly = false;  // DisplayOnlyAttribute set
    bool hasFlags = false;     // EnumFlagsAttribute set
    EnumFlagsAttribute flags;  // its value
};
using Key = std::pair<std::string, std::string>;  // type name, field name
// Built on first use, so marks can be set during static initialisation of other files.
std::map<Key, Marks, std::less<>>& Table() {
    static std::map<Key, Marks, std::less<>> table;
    return table;
}
// Uses find rather than operator[], so asking about an unmarked field adds no entry.
const Marks* Find(std::string_view type, std::string_view field) {
    auto it = Table().find(Key(type, field));
    return it == Table().end() ? nullptr : &it->second;
}
}  // namespace

void FieldAttributes::Set(std::string_view typeName, std::string_view fieldName, DisplayOnlyAttribute) {
    Table()[Key(typeName, fieldName)].displayOnly = true;
}

void FieldAttributes::Set(std::string_view typeName, std::string_view fieldName,
                          EnumFlagsAttribute attribute) {
    // A repeated call for the same field replaces the earlier flags value.
    Marks& m = Table()[Key(typeName, fieldName)];
    m.hasFlags = true;
    m.flags = attribute;
}

bool FieldAttributes::IsDisplayOnly(std::string_view typeName, std::string_view fieldName) {
    const Marks* m = Find(typeName, fieldName);
    return m && m->displayOnly;
}

const EnumFlagsAttribute* FieldAttributes::EnumFlags(std::string_view typeName, std::string_view fieldName) {
    const Marks* m = Find(typeName, fieldName);
    // The pointer leads into the map, whose nodes don't move on insertion, so it stays valid as
    // more marks are added.
    return m && m->hasFlags ? &m->flags : nullptr;
}

std::vector<std::string> Inspector::Lines(const engine::Component& component) {
    std::vector<std::string> out;
    const engine::TypeInfo* type = component.GetTypeInfo();
    if (!type) return out;
    engine::SaveContext refs;
    for (const engine::FieldInfo* field : type->Fields()) {
        std::string line = field->Name() + " = " + field->Write(&component, refs).Dump();
        // Attributes are looked up along the type's bases, the nearest first.
        for (const engine::TypeInfo* t = type; t; t = t->Base()) {
            // Tested before the flags, so read-only wins when one type sets both. A nearer type
            // wins over its bases: flags with 4 per row on the derived type and read-only on the
            // base give " (flags, 4 per row)".
            if (FieldAttributes::IsDisplayOnly(t->Name(), field->Name())) {
                line += " (read-only)";
                break;
            }
            if (const EnumFlagsAttribute* flags = FieldAttributes::EnumFlags(t->Name(), field->Name())) {
                line += " (flags, " + std::to_string(flags->numBtnsPerRow) + " per row)";
                break;
            }
        }
        out.push_back(std::move(line));
    }
    return out;
}
