/*
 * Sends each line first to the listeners and then to the console, under the one mutex of a single
 * shared LogState. The console level filters only the printing, which lets LogCapture silence the
 * console and still record lines through a listener of its own. Its constructor and destructor
 * form a pair that changes and restores this global state.
 */
#include "engine/base/Log.hpp"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct LogState {
    // Lines may come from several threads (the backend server answers on worker threads): one at
    // a time; recursive, so a listener may write a line of its own.
    std::recursive_mutex mutex;
    LogLevel consoleLevel = LogLevel::Info;
    int nextId = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;
};

// Built on first use, so logging works even from the constructors of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "[debug] ";
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
        case LogLevel::None:
            break;
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.listeners.empty()) {
        LogEntry entry{level, std::string(text)};
        // Copy: a listener may remove itself while it is called.
        auto listeners = s.listeners;
        for (auto& [id, fn] : listeners)
            fn(entry);
    }
    // With the threshold at Warning (2), an Info line (1) is dropped and an Error line (3) goes to
    // stderr; a threshold of None (4) stops them all.
    if (level >= s.consoleLevel && level != LogLevel::None) {
        std::FILE* out = level >= LogLevel::Warning ? stderr : stdout;
        // The explicit length is needed because a string_view need not end in a zero byte; passed
        // as an argument, the text may contain percent signs.
        std::fprintf(out, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}
LogLevel Log::ConsoleLevel() {
    std::lock_guard lock(State().mutex);
    return State().consoleLevel;
}

// Matching is exact and case-sensitive; on failure `out` keeps its value, so a caller can preset a
// default.
bool Log::ParseLevel(std::string_view text, LogLevel& out) {
    static const std::pair<std::string_view, LogLevel> kNames[] = {{"debug", LogLevel::Debug},
                                                                   {"info", LogLevel::Info},
                                                                   {"warning", LogLevel::Warning},
                                                                   {"error", LogLevel::Error},
                                                                   {"none", LogLevel::None}};
    for (auto& [name, level] : kNames) {
        if (name == text) {
            out = level;
            return true;
        }
    }
    return false;
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids start at 1, so an id of 0 matches no listener.
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    std::lock_guard lock(State().mutex);
    auto& l = State().listeners;
    for (auto it = l.begin(); it != l.end(); ++it) {
        if (it->first == id) {
            l.erase(it);
            return;
        }
    }
}

// Captures may nest if they end in reverse order: an inner one saves None and puts None back, then
// the outer restores the original level.
LogCapture::LogCapture() {
    mSavedLevel = Log::ConsoleLevel();
    Log::SetConsoleLevel(LogLevel::None);
    mListener = Log::AddListener([this](const LogEntry& e) { mEntries.push_back(e); });
}

LogCapture::~LogCapture() {
    Log::RemoveListener(mListener);
    Log::SetConsoleLevel(mSavedLevel);
}

size_t LogCapture::Count(LogLevel atLeast) const {
    size_t n = 0;
    for (auto& e : mEntries)
        if (e.level >= atLeast) ++n;
    return n;
}

bool LogCapture::Contains(std::string_view text, LogLevel atLeast) const {
    for (auto& e : mEntries)
        if (e.level >= atLeast && e.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
