// The device clock: local dates in IANA and fixed-offset zones on both sides of daylight-saving
// changes, local midnights turned back into instants (a 23-hour day), the injectable sources, and
// zone names the tz database does not hold.
#include "engine/platform/LocalClock.hpp"

#include "engine/base/Log.hpp"
#include "tests/engine/platform/PlatformTestSupport.hpp"

namespace {

using engine::LocalDateTime;
using engine::TimeZone;
using engine::UtcFromCivil;
using engine::UtcTime;
using namespace std::chrono_literals;

// Checks conversions between UTC instants and local wall times, with expected values written out
// by hand as calendar fields. Both directions are covered: an instant has one local reading, while
// a local reading may match two instants or none around a daylight-saving change. Later tests
// install clocks and a zone in the device clock and read the time through it. Bad zones are
// expected to fall back to UTC and log an error, so callers still get a usable zone.
LocalDateTime At(int y, int mo, int d, int h, int mi, int s = 0) {
    LocalDateTime l;
    l.year = y;
    l.month = mo;
    l.day = d;
    l.hour = h;
    l.minute = mi;
    l.second = s;
    return l;
}

class LocalClockTest : public PlatformTest {};

TEST_F(LocalClockTest, LocalDateAndTimeInZones) {
    struct Case {
        const char* name;
        TimeZone zone;
        UtcTime instant;
        LocalDateTime expect;  // with the offset
        bool dst;
        // At 01:00 UTC on 25 October Berlin reads 02:00 for the second time that night. FromLocal
        // picks the first 02:00, an hour earlier, so the original instant cannot come back.
        bool roundTrip = true;  // FromLocal gives the instant back (false: a repeated wall time)
    };
    // Takes the date by value and returns the changed copy, adding the offset that At does not
    // set.
    auto with = [](LocalDateTime l, int offsetSeconds) {
        l.utcOffsetSeconds = offsetSeconds;
        return l;
    };
    // Fixed offsets are given in minutes but reported in seconds: 330 becomes 19800, and 20:00 UTC
    // reads 01:30 the next day. The first two Berlin cases are one second apart, yet the wall time
    // goes from 01:59:59 to 03:00:00.
    const Case cases[] = {
        {"Berlin, last second of winter time", TimeZone::Named("Europe/Berlin"),
         UtcFromCivil(2026, 3, 29, 0, 59, 59), with(At(2026, 3, 29, 1, 59, 59), 3600), false},
        {"Berlin, first second of summer time", TimeZone::Named("Europe/Berlin"),
         UtcFromCivil(2026, 3, 29, 1, 0, 0), with(At(2026, 3, 29, 3, 0, 0), 7200), true},
        {"Berlin, back to winter time", TimeZone::Named("Europe/Berlin"), UtcFromCivil(2026, 10, 25, 1, 0, 0),
         with(At(2026, 10, 25, 2, 0, 0), 3600), false, false},
        {"New York in summer", TimeZone::Named("America/New_York"), UtcFromCivil(2026, 7, 1, 12, 0),
         with(At(2026, 7, 1, 8, 0), -4 * 3600), true},
        {"+05:30 across the new year", TimeZone::FixedOffset(330), UtcFromCivil(2026, 12, 31, 20, 0),
         with(At(2027, 1, 1, 1, 30), 19800), false},
        {"-08:00 back into the old year", TimeZone::FixedOffset(-480), UtcFromCivil(2026, 1, 1, 3, 0),
         with(At(2025, 12, 31, 19, 0), -28800), false},
        {"UTC", TimeZone::Utc(), UtcFromCivil(2026, 2, 28, 23, 59, 59), with(At(2026, 2, 28, 23, 59, 59), 0),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalDateTime got = c.zone.ToLocal(c.instant);
        EXPECT_EQ(got.ToString(), c.expect.ToString());
        // Compared separately because the text form shows only date and time, so a wrong offset
        // would not appear there.
        EXPECT_EQ(got.utcOffsetSeconds, c.expect.utcOffsetSeconds);
        EXPECT_EQ(got.daylightSaving, c.dst);
        if (c.roundTrip) {
            EXPECT_EQ(c.zone.FromLocal(got), c.instant) << "round trip";
        }
    }
}

TEST_F(LocalClockTest, MidnightsAcrossADaylightSavingChange) {
    const TimeZone berlin = TimeZone::Named("Europe/Berlin");
    // Claimed at 23:50 on the 28th; the next local midnight is 23 hours after the one before.
    const LocalDateTime claim = berlin.ToLocal(UtcFromCivil(2026, 3, 28, 22, 50));
    EXPECT_EQ(claim.ToString(), "2026-03-28 23:50:00");
    const UtcTime midnight = berlin.FromLocal(claim.Midnight());
    // PlusDays moves the calendar date, and FromLocal then applies the offset valid on that date.
    // Midnight on the 29th is at +1 h, so 23:00 UTC; midnight on the 30th is at +2 h, so 22:00
    // UTC. Adding 24 hours to the instant instead would land on 01:00 local time.
    const UtcTime next = berlin.FromLocal(claim.Midnight().PlusDays(1));
    const UtcTime reset = berlin.FromLocal(claim.Midnight().PlusDays(2));
    EXPECT_EQ(midnight, UtcFromCivil(2026, 3, 27, 23, 0));
    EXPECT_EQ(next, UtcFromCivil(2026, 3, 28, 23, 0));
    EXPECT_EQ(reset, UtcFromCivil(2026, 3, 29, 22, 0));
    EXPECT_EQ(reset - next, 23h);

    // Wall times the change skips or repeats.
    EXPECT_EQ(berlin.FromLocal(At(2026, 3, 29, 2, 30)), UtcFromCivil(2026, 3, 29, 1, 30))
        << "skipped: reads 03:30";
    // The first 02:30 is still on summer time, +2 h, which gives 00:30 UTC; the second would be
    // 01:30 UTC.
    EXPECT_EQ(berlin.FromLocal(At(2026, 10, 25, 2, 30)), UtcFromCivil(2026, 10, 25, 0, 30))
        << "repeated: the first";
    // A fixed offset has no daylight saving, so midnight on the day of the change is simply one
    // hour earlier in UTC.
    EXPECT_EQ(TimeZone::FixedOffset(60).FromLocal(At(2026, 3, 29, 0, 0)), UtcFromCivil(2026, 3, 28, 23, 0));
}

TEST_F(LocalClockTest, InjectedSourcesCrossLocalMidnight) {
    engine::DeviceClock::SetTimeZone(TimeZone::Named("Europe/Berlin"));
    auto clock = std::make_shared<engine::AdvancingLocalClock>(UtcFromCivil(2026, 3, 28, 22, 50));
    // The test keeps its own shared pointer, so it can push the installed clock forward later.
    engine::DeviceClock::SetClock(clock);
    EXPECT_EQ(engine::DeviceClock::LocalNow().ToString(), "2026-03-28 23:50:00");
    RunFrames(60);  // one second of real time
    EXPECT_EQ(engine::DeviceClock::LocalNow().ToString(), "2026-03-28 23:50:01");
    clock->Advance(10min);
    EXPECT_EQ(engine::DeviceClock::LocalNow().ToString(), "2026-03-29 00:00:01");
    // The clock stands at 23:00:01 UTC; three hours later it is 02:00:01 UTC, which at +2 h reads
    // 04:00:01.
    clock->Advance(3h);  // past the change: the wall clock jumped an hour
    EXPECT_EQ(engine::DeviceClock::LocalNow().ToString(), "2026-03-29 04:00:01");

    engine::DeviceClock::SetClock(std::make_shared<engine::FixedLocalClock>(UtcFromCivil(2026, 1, 1, 0, 0)));
    // Unlike the advancing clock, the fixed one must not move while frames run.
    RunFrames(60);
    EXPECT_EQ(engine::DeviceClock::Now(), UtcFromCivil(2026, 1, 1, 0, 0));

    // This clock follows the system clock, shifted 30 hours into the past.
    engine::DeviceClock::SetClock(std::make_shared<engine::OffsetLocalClock>(std::chrono::hours{-30}));
    const auto gap = engine::SystemLocalClock().Now() - engine::DeviceClock::Now();
    EXPECT_GE(gap, 30h);
    EXPECT_LT(gap, 30h + 5s);
}

TEST_F(LocalClockTest, UnknownZonesAreLoggedAndReadAsUtc) {
    for (const char* name : {"Mars/Olympus_Mons", "../../etc/passwd", "", "Europe/Berlin;rm"}) {
        SCOPED_TRACE(name);
        // A fresh capture for each name, so an error logged for an earlier one cannot satisfy the
        // check.
        engine::LogCapture log;
        const TimeZone zone = TimeZone::Named(name);
        EXPECT_EQ(zone.Name(), "UTC");
        EXPECT_EQ(zone.ToLocal(UtcFromCivil(2026, 7, 1, 12, 0)).hour, 12);
        EXPECT_TRUE(log.Contains("not a zone", engine::LogLevel::Error));
    }
    engine::LogCapture log;
    // A whole day, 1440 minutes, is already outside the accepted range and falls back to UTC like
    // an unknown name.
    EXPECT_EQ(TimeZone::FixedOffset(24 * 60).Name(), "UTC");
    EXPECT_TRUE(log.Contains("out of range", engine::LogLevel::Error));
    // The sign covers hours and minutes together: -150 minutes is two and a half hours behind, not
    // -3 h plus 30 minutes.
    EXPECT_EQ(TimeZone::FixedOffset(-150).Name(), "UTC-02:30");
}

}  // namespace
