#include "framework/json/ZennTableLoader.hpp"

#include "engine/base/Log.hpp"

ZennTableLoader::ZennTableLoader() {
    // The field table is written by hand: C++ has no reflection to list the members.
    struct FieldInfo {
        const char* name;  // field name as declared
        const char* type;  // type name as shown to the developer
    };
    static const FieldInfo kFields[] = {
        {"mInt", "int"}, {"mFloat", "float"}, {"mString", "string"}, {"mBool", "bool"}};
    std::string text = "\nThe fields of class ";
    text += "ZennTableLoader";
    text += " are :\n";
    for (const FieldInfo& f : kFields) {
        text += "  ";
        text += f.name;
        text += " is a ";
        text += f.type;
        text += ".\n";
    }
    engine::Log::Info(text);
}
