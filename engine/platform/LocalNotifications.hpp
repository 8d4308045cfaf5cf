#pragma once
// LocalNotifications: the device's schedule of local notifications for this app. Schedule,
// cancel one, cancel all, list. The schedule is kept in NOTIFICATIONS_FILE in the files directory
// (Device::FilesDirectory), rewritten (atomically) on every change and read back on first use, so
// it survives a restart. A notification whose time has passed (device clock) counts as delivered
// and leaves the schedule. A schedule file that cannot be read is logged and counts as empty.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/platform/LocalClock.hpp"

namespace engine {

struct LocalNotification {
    int id = 0;         // given by Schedule, unique on the device
    std::string title;  // shown text
    std::string text;
    UtcTime fireTime;       // when it shows (device clock)
    std::string largeIcon;  // icon names of the app's resources
    std::string smallIcon;
    Color smallIconColor{1, 1, 1, 1};  // tint of the small icon
};

class LocalNotifications {
public:
    static constexpr const char* NOTIFICATIONS_FILE = "notifications.json";

    // Adds a notification; returns its id (0 when it could not be kept).
    static int Schedule(LocalNotification notification);
    static bool Cancel(int id);
    static void CancelAll();
    // The notifications still to show, earliest first.
    static std::vector<LocalNotification> Scheduled();

    // Forgets what is in memory, so the next call reads the file again (a restart).
    static void ForgetLoaded();
};

}  // namespace engine
