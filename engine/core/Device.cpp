/*
 * Holds device facts and app settings in one process-wide state. Overridable facts are optionals:
 * a getter returns the override if one is set, otherwise a default or a value asked of the host.
 * Frame rate, sleep and developer mode are plain stored values that nothing here acts on.
 */
#include "engine/core/Device.hpp"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace engine {
namespace {

struct DeviceState {
    std::optional<std::string> appVersion;
    std::optional<std::string> filesDir;
    std::optional<int> memoryMB;
    std::optional<std::string> language;
    std::optional<std::string> model;
    int targetFrameRate = -1;
    bool neverSleep = false;
    bool developerMode = false;
};

DeviceState& State() {
    static DeviceState s;
    return s;
}

int ReadMemInfoMB() {
    std::ifstream f("/proc/meminfo");
    std::string key;
    long kb = 0;
    // Each pass reads a key and a number, and getline drops the rest of the line, such as "kB", so
    // the next pass starts at a key. "MemTotal: 8000000 kB" gives 8000000 / 1024 = 7812. An
    // unreadable file skips the loop.
    while (f >> key >> kb) {
        if (key == "MemTotal:") return static_cast<int>(kb / 1024);
        std::string rest;
        std::getline(f, rest);
    }
    return 2048;  // a middling phone when the host does not say
}

}  // namespace

std::string Device::AppVersion() {
    return State().appVersion.value_or("1.0.0");
}

std::string Device::FilesDirectory() {
    // The path is only composed here; the directory is not created.
    if (State().filesDir) return *State().filesDir;
    std::error_code ec;
    auto tmp = std::filesystem::temp_directory_path(ec);
    return (ec ? std::filesystem::path("/tmp") : tmp).string() + "/nimbo-files";
}

int Device::SystemMemoryMB() {
    if (State().memoryMB) return *State().memoryMB;
    // The host is read once per process, while the override is checked on each call and so can
    // change at any time.
    static int mb = ReadMemInfoMB();
    return mb;
}

std::string Device::SystemLanguage() {
    return State().language.value_or("English");
}
std::string Device::DeviceModel() {
    return State().model.value_or("Headless");
}
int Device::TargetFrameRate() {
    return State().targetFrameRate;
}
void Device::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}
bool Device::NeverSleep() {
    return State().neverSleep;
}
void Device::SetNeverSleep(bool on) {
    State().neverSleep = on;
}

bool Device::DeveloperMode() {
    return State().developerMode;
}
void Device::SetDeveloperMode(bool on) {
    State().developerMode = on;
}

void Device::OverrideAppVersion(std::string v) {
    State().appVersion = std::move(v);
}
void Device::OverrideFilesDirectory(std::string dir) {
    State().filesDir = std::move(dir);
}
void Device::OverrideSystemMemoryMB(int mb) {
    State().memoryMB = mb;
}
void Device::OverrideSystemLanguage(std::string language) {
    State().language = std::move(language);
}
void Device::OverrideDeviceModel(std::string model) {
    State().model = std::move(model);
}
void Device::ResetOverrides() {
    // Replaces the whole state, so frame rate, sleep and developer mode return to their defaults
    // along with the overrides.
    State() = DeviceState{};
}

}  // namespace engine
