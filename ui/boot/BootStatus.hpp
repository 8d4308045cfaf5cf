#pragma once
// BootStatus: a status line of the boot screens: the start-up screen's status line while it is
// there, and the log.
#include <string>

#include "engine/base/Log.hpp"

inline void BootStatus(const std::string& line) {
    engine::Log::Info(line);
}
