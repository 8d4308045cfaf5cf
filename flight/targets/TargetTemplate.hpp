#pragma once
// TargetTemplate: the preset tag a DamageTaker carries in the editor. No code reads it.
#include <cstdint>

class TargetTemplate {
public:
    enum class Template : int32_t {
        CUSTOM = 0,             // values set by hand
        LIGHTARMOR_LOWHP = 1,   // light armour, few hit points
        LIGHTARMOR_MEDHP = 2,   // light armour, medium hit points
        LIGHTARMOR_HIGHHP = 3,  // light armour, many hit points
    };
};
