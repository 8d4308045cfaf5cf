#pragma once
// The engine's log: levelled free-text lines, a console sink, listeners, and a capture for tests.
// Safe to write from any thread: lines are written, and listeners called, one at a time.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel {
    Debug = 0,    // development detail, off by default
    Info = 1,     // ordinary progress lines
    Warning = 2,  // something was skipped or fell back to a default
    Error = 3,    // something failed; the caller continues with a safe fallback
    None = 4,     // as a threshold: print nothing
};

struct LogEntry {
    LogLevel level = LogLevel::Info;  // severity of the line
    std::string text;                 // the line as written by the caller
};

class Log {
public:
    using Listener = std::function<void(const LogEntry&)>;

    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Lines below this level are not printed to the console (listeners still see them).
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();
    // Parses "debug", "info", "warning", "error" or "none"; false on anything else.
    static bool ParseLevel(std::string_view text, LogLevel& out);

    // Listeners see every line of every level, in the order they were added.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

// Records every line written while it lives and keeps them off the console; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return mEntries; }
    // Number of lines at the level or above.
    size_t Count(LogLevel atLeast) const;
    // True when some line at the level or above contains the text.
    bool Contains(std::string_view text, LogLevel atLeast = LogLevel::Debug) const;
    void Clear() { mEntries.clear(); }

private:
    std::vector<LogEntry> mEntries;
    int mListener = 0;
    LogLevel mSavedLevel = LogLevel::Info;
};

}  // namespace engine
