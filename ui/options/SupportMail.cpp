/*
 * Builds the support link from a snapshot of the device and hands it to the platform. Current
 * gathers the report, Url turns it into one string with Encode applied to the text parts, and Open
 * launches the result. Nothing is kept between calls, so a report is only as fresh as its Current
 * call.
 */
#include "ui/options/SupportMail.hpp"

#include <sys/utsname.h>

#include <cctype>
#include <fstream>

#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/platform/UrlOpener.hpp"

namespace {

std::string OperatingSystem() {
    utsname name{};
    if (uname(&name) != 0) return "unknown";
    return std::string(name.sysname) + " " + name.release;
}

// Resident memory of this process in bytes (0 when it cannot be read).
uint64_t MemoryInUse() {
    std::ifstream statm("/proc/self/statm");
    uint64_t size = 0;
    uint64_t resident = 0;
    // The first two numbers of statm count pages, total size before resident size, so size is read
    // only to reach the second.
    if (!(statm >> size >> resident)) return 0;
    // Pages become bytes at 4096 each: 2560 resident pages give 10485760.
    return resident * 4096u;
}

}  // namespace

SupportDeviceReport SupportDeviceReport::Current(const std::string& customer) {
    SupportDeviceReport r;
    r.customer = customer;
    r.model = engine::Device::DeviceModel();
    r.version = engine::Device::AppVersion();
    r.operatingSystem = OperatingSystem();
    r.memoryInUseBytes = MemoryInUse();
    r.systemMemoryMB = engine::Device::SystemMemoryMB();
    return r;
}

std::string SupportMail::Encode(std::string_view text, std::string_view keep) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // A plain char may be negative above 0x7F, which isalnum does not accept and which would
        // give a negative index into HEX.
        const auto b = static_cast<unsigned char>(c);
        if (std::isalnum(b) || c == '-' || c == '.' || c == '_' || c == '~' ||
            keep.find(c) != std::string_view::npos) {
            out += c;
        } else {
            out += '%';
            // High half first: a space (0x20) becomes %20, and a two-byte UTF-8 character becomes
            // two such groups.
            out += HEX[b >> 4];
            out += HEX[b & 0x0F];
        }
    }
    return out;
}

std::string SupportMail::Url(std::string_view address, const SupportDeviceReport& report) {
    if (address.empty()) return "";
    std::string customer = report.customer;
    for (char& c : customer)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The fixed pieces are already encoded (%0D%0A is the line break) and must stay outside
    // Encode, which would turn their % into %25.
    std::string body = "Customer:%20" + Encode(customer);
    body += "%0D%0ADevice:%20" + Encode(report.model);
    body += "%0D%0AVersion:%20" + Encode(report.version);
    body += "%0D%0AOS:%20" + Encode(report.operatingSystem);
    body += "%0D%0AMemory:%20" + std::to_string(report.memoryInUseBytes) + "/" +
            std::to_string(report.systemMemoryMB);
    return "mailto:" + Encode(address, "@") + "?subject=Support%20Request&body=" + body;
}

bool SupportMail::Open(std::string_view address, const SupportDeviceReport& report) {
    const std::string url = Url(address, report);
    if (url.empty()) {
        engine::Log::Warning("SupportMail: no support address is set");
        return false;
    }
    return engine::UrlOpener::Open(url);
}
