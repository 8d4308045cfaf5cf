#pragma once
// The log lines of components: each starts with the same "Type 'object': " prefix (LogPrefix), and
// a problem that persists frame after frame is written once until it clears (LogOnce).
#include <string>
#include <string_view>

#include "engine/base/Log.hpp"

namespace engine {

class Component;

// "Type 'object': ": the component's registered type name ("Component" when unregistered) and its
// game object's name ("" when it has none).
std::string LogPrefix(const Component* component);

// A latch for one log line: Write logs the first time and then stays quiet until Reset (the
// problem cleared, so its return is worth a line again).
class LogOnce {
public:
    // True when the line was written by this call.
    bool Write(LogLevel level, std::string_view text) {
        if (mWritten) return false;
        mWritten = true;
        Log::Write(level, text);
        return true;
    }
    bool Warning(std::string_view text) { return Write(LogLevel::Warning, text); }
    bool Error(std::string_view text) { return Write(LogLevel::Error, text); }
    void Reset() { mWritten = false; }
    bool Written() const { return mWritten; }

private:
    bool mWritten = false;  // the line was written since construction or the last Reset
};

}  // namespace engine
