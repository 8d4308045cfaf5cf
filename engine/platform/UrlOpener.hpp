#pragma once
// UrlOpener: opening a URL through the platform (a web page, a "mailto:" draft). Every URL is
// recorded (the newest MAX_RECORDED, for tests and the log). When the platform settings allow it
// (openUrlsOnDesktop; off in tests and headless runs) the desktop's handler is started as
// "xdg-open <url>" with posix_spawnp: no shell, the URL one argument, the child reaped by a
// worker thread. An empty URL or one holding control characters is refused (logged).
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
public:
    static constexpr size_t MAX_RECORDED = 16;

    // True when the URL was accepted (recorded and, when enabled, handed to the desktop).
    static bool Open(const std::string& url);
    // The recorded URLs, oldest first.
    static const std::vector<std::string>& Recorded();
    static void ClearRecorded();
};

}  // namespace engine
