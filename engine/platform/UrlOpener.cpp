/*
 * Checks a URL, puts it in a process-wide list of the latest ones and, when the settings allow,
 * hands it to xdg-open. Open works in that order, so a refused URL is not recorded, while one
 * whose program fails to start is. The list has no lock, and Recorded returns a live reference
 * that later calls change.
 */
#include "engine/platform/UrlOpener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/base/Log.hpp"
#include "engine/platform/PlatformSettings.hpp"

extern char** environ;

namespace engine {
namespace {

std::vector<std::string>& Recent() {
    static std::vector<std::string> urls;
    return urls;
}

bool Spawn(const std::string& url) {
    std::string program = "xdg-open";
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        // posix_spawnp returns the error number itself, so rc is used here and not errno.
        Log::Error("UrlOpener: cannot start xdg-open: " + std::string(std::strerror(rc)));
        return false;
    }
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace

bool UrlOpener::Open(const std::string& url) {
    // As unsigned char, bytes from 0x80 up (UTF-8 text) do not turn negative and get refused.
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) {
            Log::Error("UrlOpener: refused a URL holding control characters");
            return false;
        }
    }
    if (url.empty()) {
        Log::Error("UrlOpener: refused an empty URL");
        return false;
    }
    std::vector<std::string>& urls = Recent();
    urls.push_back(url);
    if (urls.size() > MAX_RECORDED) urls.erase(urls.begin());
    Log::Info("UrlOpener: open '" + url + "'");
    if (!PlatformSettings::Current().openUrlsOnDesktop) return true;
    return Spawn(url);
}

const std::vector<std::string>& UrlOpener::Recorded() {
    return Recent();
}

void UrlOpener::ClearRecorded() {
    Recent().clear();
}

}  // namespace engine
