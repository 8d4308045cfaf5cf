/*
 * Keeps the notification schedule in memory as a copy of a JSON file. The public calls that read
 * or change the schedule get it through Loaded, which reads the file when the copy in memory
 * belongs to another path. Schedule, Cancel and CancelAll then write the whole schedule back
 * through Save, while Scheduled only trims the copy in memory. The list stays in fire order,
 * because Schedule inserts at the sorted place and Save writes it in that order. No lock guards
 * the shared state.
 */
#include "engine/platform/LocalNotifications.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/base/AtomicFile.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/json/Json.hpp"

namespace engine {
namespace {

struct NotificationState {
    // An optional, so that "nothing read yet" differs from every path, and Loaded then always
    // reads.
    std::optional<std::string> loadedFrom;     // the file the schedule was read from, or none
    std::vector<LocalNotification> scheduled;  // in fire order
    int nextId = 1;                            // id of the next notification
};

NotificationState& State() {
    static NotificationState s;
    return s;
}

std::string FilePath() {
    return Device::FilesDirectory() + "/" + LocalNotifications::NOTIFICATIONS_FILE;
}

Json ToJson(const LocalNotification& n) {
    Json j = Json::Object();
    j.Set("id", n.id);
    j.Set("title", n.title);
    j.Set("text", n.text);
    j.Set("fireTimeMs", static_cast<int64_t>(n.fireTime.time_since_epoch().count()));
    j.Set("largeIcon", n.largeIcon);
    j.Set("smallIcon", n.smallIcon);
    Json color = Json::Array();
    // The order r, g, b, a matters, since FromJson reads the components back by index.
    for (float c : {n.smallIconColor.r, n.smallIconColor.g, n.smallIconColor.b, n.smallIconColor.a})
        color.PushBack(c);
    j.Set("smallIconColor", color);
    return j;
}

bool FromJson(const Json& j, LocalNotification& n) {
    int64_t id = 0, fire = 0;
    const Json* idJ = j.Find("id");
    const Json* fireJ = j.Find("fireTimeMs");
    const Json* title = j.Find("title");
    const Json* text = j.Find("text");
    // Id, fire time, title and text are required. Ids start at 1 because 0 is what Schedule
    // returns on failure. On false, n may already hold a title or text, so the caller must discard
    // it.
    if (!idJ || !fireJ || !title || !text || !idJ->GetWhole(id) || !fireJ->GetWhole(fire) ||
        !title->GetString(n.title) || !text->GetString(n.text) || id <= 0 || id > INT32_MAX)
        return false;
    n.id = static_cast<int>(id);
    n.fireTime = UtcTime{std::chrono::milliseconds{fire}};
    if (const Json* v = j.Find("largeIcon")) v->GetString(n.largeIcon);
    if (const Json* v = j.Find("smallIcon")) v->GetString(n.smallIcon);
    // An array of another length is ignored and the tint stays white.
    if (const Json* c = j.Find("smallIconColor"); c && c->Size() == 4) {
        float rgba[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < 4; ++i)
            c->At(i).GetFloat(rgba[i]);
        n.smallIconColor = Color(rgba[0], rgba[1], rgba[2], rgba[3]);
    }
    return true;
}

// Reads the file of the current files directory when it is not the one in memory.
NotificationState& Loaded() {
    NotificationState& s = State();
    const std::string path = FilePath();
    if (s.loadedFrom == path) return s;
    s = NotificationState{};
    // Set before reading, so a missing or unreadable file counts as loaded and is not tried again
    // on every call.
    s.loadedFrom = path;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return s;
    std::ifstream f(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    JsonParseResult parsed = Json::Parse(text);
    const Json* list = parsed.ok ? parsed.value.Find("notifications") : nullptr;
    const Json* next = parsed.ok ? parsed.value.Find("nextId") : nullptr;
    int64_t nextId = 1;
    if (!list || !list->IsArray() || !next || !next->GetWhole(nextId)) {
        Log::Error("LocalNotifications: '" + path + "' is not a notification schedule; starting empty");
        return s;
    }
    for (size_t i = 0; i < list->Size(); ++i) {
        LocalNotification n;
        if (FromJson(list->At(i), n))
            s.scheduled.push_back(n);
        else
            Log::Error("LocalNotifications: entry " + std::to_string(i) + " of '" + path +
                       "' is broken; dropped");
    }
    // The next id ends up above every id kept: a file with nextId 3 and entries 2 and 7 gives 8.
    s.nextId = static_cast<int>(std::clamp<int64_t>(nextId, 1, INT32_MAX));
    for (const LocalNotification& n : s.scheduled)
        s.nextId = std::max(s.nextId, n.id + 1);
    return s;
}

// Drops the notifications whose time has come (they were shown).
void DropDelivered(NotificationState& s) {
    const UtcTime now = DeviceClock::Now();
    // The bound is inclusive: a notification due at 5000 ms is gone once the clock reads 5000.
    std::erase_if(s.scheduled, [now](const LocalNotification& n) { return n.fireTime <= now; });
}

bool Save(const NotificationState& s) {
    Json list = Json::Array();
    for (const LocalNotification& n : s.scheduled)
        list.PushBack(ToJson(n));
    Json root = Json::Object();
    root.Set("nextId", s.nextId);
    root.Set("notifications", list);
    // With an error code the call does not throw when the folder cannot be made; the result of the
    // write decides.
    std::error_code ec;
    std::filesystem::create_directories(Device::FilesDirectory(), ec);
    return AtomicFile::Write(FilePath(), root.Dump(2)).ok;
}

}  // namespace

int LocalNotifications::Schedule(LocalNotification notification) {
    NotificationState& s = Loaded();
    DropDelivered(s);
    notification.id = s.nextId++;
    // upper_bound puts equal times in the order they were scheduled: a new 2000 among 1000, 2000,
    // 3000 goes in at index 2, after the existing 2000.
    auto at = std::upper_bound(
        s.scheduled.begin(), s.scheduled.end(), notification,
        [](const LocalNotification& a, const LocalNotification& b) { return a.fireTime < b.fireTime; });
    // Copied out first, because the insert moves the notification away.
    const int id = notification.id;
    s.scheduled.insert(at, std::move(notification));
    if (!Save(s)) {
        // Takes the entry out again so memory does not promise what the file lacks. The id is used
        // up all the same.
        std::erase_if(s.scheduled, [id](const LocalNotification& n) { return n.id == id; });
        return 0;
    }
    return id;
}

bool LocalNotifications::Cancel(int id) {
    NotificationState& s = Loaded();
    // Runs before DropDelivered, so cancelling an entry that has just come due but is still in the
    // list returns true.
    const size_t removed =
        std::erase_if(s.scheduled, [id](const LocalNotification& n) { return n.id == id; });
    DropDelivered(s);
    Save(s);
    return removed > 0;
}

void LocalNotifications::CancelAll() {
    NotificationState& s = Loaded();
    s.scheduled.clear();
    Save(s);
}

std::vector<LocalNotification> LocalNotifications::Scheduled() {
    NotificationState& s = Loaded();
    DropDelivered(s);
    return s.scheduled;
}

void LocalNotifications::ForgetLoaded() {
    // Clears loadedFrom too, which is what makes the next Loaded read the file.
    State() = NotificationState{};
}

}  // namespace engine
