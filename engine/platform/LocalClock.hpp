#pragma once
// The device's local clock: the instant now (UTC, milliseconds) from an injectable source, and the
// local date and time of that instant in a time zone. The reward clocks read their dates here, so
// tests can stand on either side of a local midnight or a daylight-saving change.
//
// Sources: the machine's clock (the default), a fixed instant, the machine's clock moved by an
// offset, and an advancing clock that starts at a given instant and moves with the runtime's real
// time (Time::RealtimeSinceStartup) and with explicit Advance calls. Zones: UTC, a fixed offset
// from UTC, an IANA zone name read from the system's tz database (a name the database does not
// hold is logged and reads as UTC), or the machine's own zone.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// An instant: milliseconds since 1970-01-01 00:00:00 UTC.
using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;

// A local calendar date and time of day, with the zone's offset from UTC at that instant.
struct LocalDateTime {
    int year = 1970;              // calendar year
    int month = 1;                // 1..12
    int day = 1;                  // 1..31
    int hour = 0;                 // 0..23
    int minute = 0;               // 0..59
    int second = 0;               // 0..59
    int millisecond = 0;          // 0..999
    int utcOffsetSeconds = 0;     // local time minus UTC at this instant (seconds)
    bool daylightSaving = false;  // the zone keeps daylight-saving time at this instant

    // The same date at 00:00:00.000 (offset left as it is; FromLocal works it out again).
    LocalDateTime Midnight() const;
    // The date moved by whole days (calendar arithmetic; time of day kept).
    LocalDateTime PlusDays(int days) const;
    // "YYYY-MM-DD HH:MM:SS".
    std::string ToString() const;
    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class TimeZone {
public:
    TimeZone() = default;  // UTC
    static TimeZone Utc();
    // A zone that is always offsetMinutes ahead of UTC (negative: behind). Limited to +-18 hours.
    static TimeZone FixedOffset(int offsetMinutes);
    // An IANA zone ("Europe/Berlin") from the system's tz database; unknown names are logged and
    // read as UTC.
    static TimeZone Named(const std::string& ianaName);
    // The machine's own zone.
    static TimeZone System();

    // The local date and time of an instant.
    LocalDateTime ToLocal(UtcTime instant) const;
    // The instant of a local date and time (utcOffsetSeconds and daylightSaving are ignored). A
    // time skipped by a daylight-saving change reads with the offset before the change (02:30 in a
    // skipped 02:00-03:00 hour is the instant shown as 03:30); a time that occurs twice reads as its
    // first occurrence.
    UtcTime FromLocal(const LocalDateTime& local) const;
    // "UTC", "UTC+05:30", the IANA name, or "system".
    std::string Name() const;

private:
    enum class Kind { Fixed, Named, System };
    Kind mKind = Kind::Fixed;  // how offsets are found
    int mOffsetSeconds = 0;    // the fixed offset (Kind::Fixed)
    std::string mName;         // IANA name (Kind::Named)
};

// Where "now" comes from.
class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual UtcTime Now() = 0;
};

// The machine's clock.
class SystemLocalClock : public LocalClock {
public:
    UtcTime Now() override;
};

// Always the same instant (until Set).
class FixedLocalClock : public LocalClock {
public:
    explicit FixedLocalClock(UtcTime instant) : mInstant(instant) {}
    UtcTime Now() override { return mInstant; }
    void Set(UtcTime instant) { mInstant = instant; }

private:
    UtcTime mInstant;  // the instant it reads
};

// The machine's clock moved by an offset (a device whose clock the player set wrong).
class OffsetLocalClock : public LocalClock {
public:
    explicit OffsetLocalClock(std::chrono::milliseconds offset) : mOffset(offset) {}
    UtcTime Now() override;

private:
    std::chrono::milliseconds mOffset;  // added to the machine's clock
};

// Starts at an instant and moves with the runtime's real time from its creation on, plus every
// Advance; deterministic under the frame clock.
class AdvancingLocalClock : public LocalClock {
public:
    explicit AdvancingLocalClock(UtcTime start);
    UtcTime Now() override;
    void Advance(std::chrono::milliseconds by) { mAdvanced += by; }

private:
    UtcTime mStart;                          // the instant at creation
    double mRealAtStart = 0;                 // runtime real time at creation (seconds)
    std::chrono::milliseconds mAdvanced{0};  // sum of Advance calls
};

// The device clock the game reads: one source and one zone, process-wide.
class DeviceClock {
public:
    // Installs a source (null: the machine's clock again).
    static void SetClock(std::shared_ptr<LocalClock> clock);
    static void SetTimeZone(TimeZone zone);
    static const TimeZone& Zone();
    static UtcTime Now();
    static LocalDateTime LocalNow();
    // The machine's clock in the machine's zone.
    static void Reset();
};

// Instant of a UTC calendar date and time (tests and tools).
UtcTime UtcFromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace engine
