#pragma once
// Shared by the fuzz targets: the game's console log is silenced once, on the first input (the
// fuzzer reports on stderr, and a flood of logged refusals would drown it).
#include "engine/base/Log.hpp"

inline void SilenceConsoleLogOnce() {
    static const bool quiet = [] {
        engine::Log::SetConsoleLevel(engine::LogLevel::None);
        return true;
    }();
    (void)quiet;
}
