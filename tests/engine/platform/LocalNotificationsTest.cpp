// Local notifications: a schedule that survives a restart, cancels, delivered notifications that
// leave it, and a broken schedule file that reads as empty.
#include "engine/platform/LocalNotifications.hpp"

#include <fstream>

#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "tests/engine/platform/PlatformTestSupport.hpp"

namespace {

using engine::LocalNotification;
using engine::LocalNotifications;
using std::chrono::days;
using std::chrono::hours;

// Checks the notification schedule against a clock that moves only when a test sets it, so fire
// times can be stated in days from a known start. Restarts are imitated by dropping the loaded
// schedule, after which the next read has to come from the file. Reading the schedule also leaves
// out entries whose time has passed. The tests therefore change the file, the clock or the loaded
// state first and then look at what Scheduled returns.
class LocalNotificationsTest : public PlatformTest {
protected:
    void SetUp() override {
        mClock = std::make_shared<engine::FixedLocalClock>(mNow);
        engine::DeviceClock::SetClock(mClock);
    }
    // Leaves the id unset; the tests use the one Schedule returns.
    LocalNotification Reminder(int daysOut, const std::string& title) {
        LocalNotification n;
        n.title = title;
        n.text = title + " text";
        n.fireTime = mNow + days{daysOut};
        n.largeIcon = "app_icon";
        n.smallIcon = "star";
        n.smallIconColor = engine::Color(0, 0.6f, 1, 1);
        return n;
    }
    engine::UtcTime mNow = engine::UtcFromCivil(2026, 3, 1, 18, 0);
    std::shared_ptr<engine::FixedLocalClock> mClock;
};

TEST_F(LocalNotificationsTest, TheScheduleSurvivesARestart) {
    // Scheduled out of order on purpose: the list must come back sorted by fire time, not in the
    // order of the calls.
    const int five = LocalNotifications::Schedule(Reminder(5, "five"));
    const int one = LocalNotifications::Schedule(Reminder(1, "one"));
    const int three = LocalNotifications::Schedule(Reminder(3, "three"));
    EXPECT_TRUE(one > 0 && three > 0 && five > 0);
    EXPECT_TRUE(one != three && three != five && one != five);

    LocalNotifications::ForgetLoaded();  // the app restarts
    std::vector<LocalNotification> s = LocalNotifications::Scheduled();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].title, "one");
    EXPECT_EQ(s[1].title, "three");
    EXPECT_EQ(s[2].title, "five");
    EXPECT_EQ(s[0].id, one);
    EXPECT_EQ(s[0].text, "one text");
    EXPECT_EQ(s[0].fireTime, mNow + days{1});
    EXPECT_EQ(s[0].smallIcon, "star");
    EXPECT_FLOAT_EQ(s[0].smallIconColor.g, 0.6f);

    EXPECT_TRUE(LocalNotifications::Cancel(three));
    // The id is already gone, so a second cancel reports false.
    EXPECT_FALSE(LocalNotifications::Cancel(three));
    LocalNotifications::ForgetLoaded();
    ASSERT_EQ(LocalNotifications::Scheduled().size(), 2u);
    // Ids stay unique across the restart.
    const int next = LocalNotifications::Schedule(Reminder(2, "two"));
    // Numbering must not start again after a reload, or a new id could equal one still in the
    // schedule, such as five.
    EXPECT_GT(next, five);

    LocalNotifications::CancelAll();
    // Reloading shows that the cancel reached the file and not just the list in memory.
    LocalNotifications::ForgetLoaded();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
}

TEST_F(LocalNotificationsTest, DeliveredNotificationsLeaveTheSchedule) {
    LocalNotifications::Schedule(Reminder(1, "one"));
    LocalNotifications::Schedule(Reminder(3, "three"));
    // One hour past the first fire time and 47 hours before the second, so just one entry is due.
    mClock->Set(mNow + days{1} + hours{1});
    std::vector<LocalNotification> s = LocalNotifications::Scheduled();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].title, "three");
}

TEST_F(LocalNotificationsTest, ABrokenScheduleFileReadsAsEmpty) {
    // The directory has to exist first, since opening an output stream does not create it.
    std::filesystem::create_directories(engine::Device::FilesDirectory());
    // An array that is never closed. The temporary stream is destroyed at the end of this
    // statement, so the text is on file before Scheduled reads it.
    std::ofstream(engine::Device::FilesDirectory() + "/" + LocalNotifications::NOTIFICATIONS_FILE) << "[1, 2";
    engine::LogCapture log;
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_TRUE(log.Contains("not a notification schedule", engine::LogLevel::Error));
    EXPECT_GT(LocalNotifications::Schedule(Reminder(1, "one")), 0);
    // Forces a read from the file, proving that the new schedule replaced the broken text.
    LocalNotifications::ForgetLoaded();
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 1u);
}

}  // namespace
