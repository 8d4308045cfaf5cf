/*
 * Converts between UTC instants and wall-clock dates, and supplies the device's current time.
 * Calendar arithmetic works on plain seconds since 1970 without a zone; TimeZone then adds an
 * offset that is either fixed or read from the C library under a process-wide lock. ToLocal looks
 * up the offset for an instant, and FromLocal reverses it by trying the offsets around the wall
 * time. DeviceClock joins a replaceable clock and zone in one static state.
 */
#include "engine/platform/LocalClock.hpp"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>
#include <optional>

#include "engine/base/Log.hpp"
#include "engine/core/Time.hpp"

namespace engine {
namespace {

using namespace std::chrono;

constexpr int64_t kDaySeconds = 86400;

// The C library's zone is process-wide: every conversion that reads it (or switches it to a named
// zone for the call) holds this lock.
std::mutex& ZoneMutex() {
    static std::mutex m;
    return m;
}

struct OffsetAt {
    int seconds = 0;   // local minus UTC
    bool dst = false;  // daylight-saving time in force
};

// Offset of the C library's current zone at an instant (the lock held).
OffsetAt LibcOffset(int64_t unixSeconds) {
    const time_t t = static_cast<time_t>(unixSeconds);
    std::tm tm{};
    // On failure the offset is 0, which reads as UTC.
    if (!localtime_r(&t, &tm)) return {};
    return {static_cast<int>(tm.tm_gmtoff), tm.tm_isdst > 0};
}

// Runs the C library in the named zone for one reading, then puts the process's zone back.
OffsetAt NamedOffset(const std::string& name, int64_t unixSeconds) {
    // Held until the old zone is back, so no other conversion here sees the temporary one.
    std::lock_guard<std::mutex> lock(ZoneMutex());
    const char* old = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv. An unset TZ is kept apart from
    // an empty one, which the C library treats differently.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("TZ", (":" + name).c_str(), 1);
    ::tzset();
    // localtime_r need not look at TZ again by itself, so a tzset has to follow each change: one
    // before this reading and one after the restore.
    const OffsetAt at = LibcOffset(unixSeconds);
    if (saved)
        ::setenv("TZ", saved->c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    return at;
}

OffsetAt SystemOffset(int64_t unixSeconds) {
    std::lock_guard<std::mutex> lock(ZoneMutex());
    return LibcOffset(unixSeconds);
}

std::string ZoneFolder() {
    const char* dir = std::getenv("TZDIR");
    return dir && *dir ? dir : "/usr/share/zoneinfo";
}

// A name the tz database holds: plain characters, no climbing out of the folder, a TZif file.
bool IsKnownZone(const std::string& name) {
    if (name.empty() || name.size() > 128 || name.front() == '/' || name.find("..") != std::string::npos)
        return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '/' || c == '_' || c == '-' || c == '+';
        if (!ok) return false;
    }
    std::ifstream f(ZoneFolder() + "/" + name, std::ios::binary);
    char magic[4] = {};
    // The array has no terminator, so its length is given. A folder or a file shorter than four
    // bytes fails the read.
    return f.read(magic, 4) && std::string(magic, 4) == "TZif";
}

// Seconds since 1970-01-01 00:00, reading the fields as if they were UTC; milliseconds and the
// stored offset are ignored. 1970-01-02 01:00:00 gives 86400 + 3600 = 90000.
int64_t CivilSeconds(const LocalDateTime& l) {
    const year_month_day ymd{year{l.year}, month{static_cast<unsigned>(l.month)},
                             day{static_cast<unsigned>(l.day)}};
    // The month must be 1 to 12. A day past the month's end runs on into the next, so 30 February
    // 2023 counts as 2 March.
    const int64_t days = sys_days{ymd}.time_since_epoch().count();
    return days * kDaySeconds + l.hour * 3600 + l.minute * 60 + l.second;
}

LocalDateTime CivilFromSeconds(int64_t seconds, int millisecond) {
    int64_t days = seconds / kDaySeconds;
    int64_t rest = seconds % kDaySeconds;
    // Division rounds towards zero, so times before 1970 need a step back: -1 becomes day -1 with
    // 86399 seconds left, which is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += kDaySeconds;
        --days;
    }
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    LocalDateTime l;
    l.year = static_cast<int>(ymd.year());
    l.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    l.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    l.hour = static_cast<int>(rest / 3600);
    l.minute = static_cast<int>(rest % 3600 / 60);
    l.second = static_cast<int>(rest % 60);
    l.millisecond = millisecond;
    return l;
}

struct ClockState {
    std::shared_ptr<LocalClock> clock = std::make_shared<SystemLocalClock>();  // the source of now
    TimeZone zone = TimeZone::System();                                        // the device's zone
};

ClockState& Clock() {
    static ClockState s;
    return s;
}

}  // namespace

LocalDateTime LocalDateTime::Midnight() const {
    LocalDateTime l = *this;
    // The offset and daylight-saving fields keep the original time's values, as the zone is not
    // consulted. FromLocal does not read them.
    l.hour = l.minute = l.second = l.millisecond = 0;
    return l;
}

LocalDateTime LocalDateTime::PlusDays(int days) const {
    // Moves by calendar days and keeps the time of day, even across a daylight-saving change.
    // Negative counts go back.
    LocalDateTime l = CivilFromSeconds(CivilSeconds(*this) + int64_t{days} * kDaySeconds, millisecond);
    l.utcOffsetSeconds = utcOffsetSeconds;
    l.daylightSaving = daylightSaving;
    return l;
}

std::string LocalDateTime::ToString() const {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

TimeZone TimeZone::Utc() {
    return TimeZone{};
}

// Accepts 18 hours either way, limits included. mKind is not set here, so its default has to be
// Fixed for this and for Utc().
TimeZone TimeZone::FixedOffset(int offsetMinutes) {
    TimeZone z;
    if (offsetMinutes < -18 * 60 || offsetMinutes > 18 * 60) {
        Log::Error("TimeZone: offset of " + std::to_string(offsetMinutes) +
                   " minutes is out of range; using UTC");
        return z;
    }
    z.mOffsetSeconds = offsetMinutes * 60;
    return z;
}

TimeZone TimeZone::Named(const std::string& ianaName) {
    TimeZone z;
    // Checked up front because the C library may quietly fall back to UTC for a name it cannot
    // load.
    if (!IsKnownZone(ianaName)) {
        Log::Error("TimeZone: '" + ianaName + "' is not a zone of the tz database in " + ZoneFolder() +
                   "; using UTC");
        return z;
    }
    z.mKind = Kind::Named;
    z.mName = ianaName;
    return z;
}

TimeZone TimeZone::System() {
    TimeZone z;
    z.mKind = Kind::System;
    return z;
}

LocalDateTime TimeZone::ToLocal(UtcTime instant) const {
    const int64_t ms = instant.time_since_epoch().count();
    int64_t seconds = ms / 1000;
    int64_t milli = ms % 1000;
    // Rounds down as for days: -1 ms becomes second -1 with 999 ms.
    if (milli < 0) {
        milli += 1000;
        --seconds;
    }
    OffsetAt at;
    switch (mKind) {
        case Kind::Fixed:
            at.seconds = mOffsetSeconds;
            break;
        case Kind::Named:
            at = NamedOffset(mName, seconds);
            break;
        case Kind::System:
            at = SystemOffset(seconds);
            break;
    }
    LocalDateTime l = CivilFromSeconds(seconds + at.seconds, static_cast<int>(milli));
    l.utcOffsetSeconds = at.seconds;
    l.daylightSaving = at.dst;
    return l;
}

UtcTime TimeZone::FromLocal(const LocalDateTime& local) const {
    const int64_t wall = CivilSeconds(local);
    // Going through ToLocal lets every kind of zone share this search. For a named zone, each of
    // the four calls below switches the C library's zone and restores it.
    auto offsetAt = [this](int64_t unixSeconds) {
        return ToLocal(UtcTime{seconds{unixSeconds}}).utcOffsetSeconds;
    };
    // The offsets a day either side bound the wall time; each gives one candidate instant, valid
    // when the zone's offset at that instant is the one that made it.
    const int before = offsetAt(wall - kDaySeconds);
    const int after = offsetAt(wall + kDaySeconds);
    const int64_t early = wall - before;
    const int64_t late = wall - after;
    const bool earlyOk = offsetAt(early) == before;
    const bool lateOk = offsetAt(late) == after;
    int64_t chosen = early;  // a skipped wall time: read with the offset before the change
    // Take offsets of 7200 before and 3600 after, with the clock going back at 01:00 UTC: a wall
    // time of 02:30 fits both 00:30 and 01:30 UTC, and the earlier wins. With 3600 before and 7200
    // after, 02:30 is skipped and neither fits, so early stands at 01:30 UTC, which shows as
    // 03:30.
    if (earlyOk && lateOk)
        chosen = std::min(early, late);
    else if (lateOk)
        chosen = late;
    return UtcTime{milliseconds{chosen * 1000 + local.millisecond}};
}

std::string TimeZone::Name() const {
    switch (mKind) {
        case Kind::Named:
            return mName;
        case Kind::System:
            return "system";
        case Kind::Fixed:
            break;
    }
    if (mOffsetSeconds == 0) return "UTC";
    const int minutes = mOffsetSeconds / 60;
    // The sign is printed separately, since the remainder of a negative number is negative too:
    // -90 must give UTC-01:30.
    const int absMinutes = minutes < 0 ? -minutes : minutes;
    char text[16];
    std::snprintf(text, sizeof text, "UTC%c%02d:%02d", minutes < 0 ? '-' : '+', absMinutes / 60,
                  absMinutes % 60);
    return text;
}

UtcTime SystemLocalClock::Now() {
    return time_point_cast<milliseconds>(system_clock::now());
}

UtcTime OffsetLocalClock::Now() {
    return time_point_cast<milliseconds>(system_clock::now()) + mOffset;
}

AdvancingLocalClock::AdvancingLocalClock(UtcTime start)
    : mStart(start), mRealAtStart(Time::RealtimeSinceStartup()) {}

UtcTime AdvancingLocalClock::Now() {
    const double real = Time::RealtimeSinceStartup() - mRealAtStart;
    // Negative elapsed time counts as zero, so the real-time part never takes the clock before its
    // start. Fractions of a millisecond are dropped.
    const auto realMs = milliseconds{static_cast<int64_t>(real > 0 ? real * 1000.0 : 0.0)};
    return mStart + realMs + mAdvanced;
}

void DeviceClock::SetClock(std::shared_ptr<LocalClock> clock) {
    // Null brings back the system clock, so the pointer is never empty and Now can use it
    // unchecked.
    Clock().clock = clock ? std::move(clock) : std::make_shared<SystemLocalClock>();
}

void DeviceClock::SetTimeZone(TimeZone zone) {
    Clock().zone = std::move(zone);
}

const TimeZone& DeviceClock::Zone() {
    return Clock().zone;
}

UtcTime DeviceClock::Now() {
    return Clock().clock->Now();
}

LocalDateTime DeviceClock::LocalNow() {
    return Clock().zone.ToLocal(Now());
}

void DeviceClock::Reset() {
    // Puts back the system clock and the system zone together.
    Clock() = ClockState{};
}

// Reads the fields as UTC whatever the device's zone, and days past the month's end carry over as
// in CivilSeconds.
UtcTime UtcFromCivil(int year, int month, int day, int hour, int minute, int second) {
    LocalDateTime l;
    l.year = year;
    l.month = month;
    l.day = day;
    l.hour = hour;
    l.minute = minute;
    l.second = second;
    return UtcTime{seconds{CivilSeconds(l)}};
}

}  // namespace engine
