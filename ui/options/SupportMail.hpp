#pragma once
// SupportMail: the "mailto:" link of the options screen's contact button. The address is a setting
// of the screen; the subject is "Support Request" and the body five lines: the customer (the
// backend user id in lower case), the device model, the app version, the operating system and
// the memory (in use in bytes "/" installed in MB). Every part that comes from a setting or the
// device is percent-encoded (all but the unreserved characters, and "@" in the address), so no
// device text can end a field, add a header or put a control character into the link.
#include <cstdint>
#include <string>
#include <string_view>

struct SupportDeviceReport {
    std::string customer;           // the backend user id (lower-cased in the mail)
    std::string model;              // device model
    std::string version;            // app version
    std::string operatingSystem;    // operating system name and release
    uint64_t memoryInUseBytes = 0;  // memory the app uses now
    int systemMemoryMB = 0;         // installed memory

    // The running device's report for the customer id.
    static SupportDeviceReport Current(const std::string& customer);
};

class SupportMail {
public:
    // The whole link; an empty address gives "" (nothing to open).
    static std::string Url(std::string_view address, const SupportDeviceReport& report);
    // Percent-encodes every byte but A-Z a-z 0-9 - . _ ~ and the bytes of keep.
    static std::string Encode(std::string_view text, std::string_view keep = {});
    // Opens the link through the platform; false when nothing was opened.
    static bool Open(std::string_view address, const SupportDeviceReport& report);
};
