#pragma once
// BootStatus: a status line of the boot screens, shown on the start-up screen while it is there
// (and logged).
#include <string>

#include "engine/base/Log.hpp"
#include "game/Bootup.hpp"

inline void BootStatus(const std::string& line) {
    if (Bootup::Instance()) {
        Bootup::WriteStatus(line);
    } else {
        engine::Log::Info(line);
    }
}
