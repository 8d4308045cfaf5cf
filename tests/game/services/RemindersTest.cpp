// The reminder service: every wake replaces the app's reminders with three new ones one, three and
// five days ahead, each with a message drawn from the whole list (localized title and text, the
// star icon and its colour); a list of one message still reminds, an empty list touches nothing.
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/platform/LocalClock.hpp"
#include "engine/platform/LocalNotifications.hpp"
#include "game/services/NotificationManager.hpp"
#include "tests/engine/platform/PlatformTestSupport.hpp"

namespace {

using engine::LocalNotifications;

class RemindersTest : public PlatformTest {
protected:
    RemindersTest() {
        mNow = engine::UtcFromCivil(2026, 6, 1, 18, 30);
        engine::DeviceClock::SetClock(std::make_shared<engine::FixedLocalClock>(mNow));
    }
    // A reminder service that wakes with these messages ("T<i>" titles, "M<i>" texts).
    NotificationManager* Wake(int messages) {
        engine::GameObject* go = engine::GameObject::Create("Reminders");
        go->SetActive(false);
        auto* reminders = go->AddComponent<NotificationManager>();
        for (int i = 0; i < messages; ++i)
            reminders->mMessages.push_back({"T" + std::to_string(i), "M" + std::to_string(i)});
        go->SetActive(true);  // Awake schedules
        return reminders;
    }
    engine::UtcTime mNow;
};

TEST_F(RemindersTest, EveryWakeReplacesTheRemindersAtOneThreeAndFiveDays) {
    std::set<std::string> titlesUsed;
    for (int wake = 0; wake < 20; ++wake) {
        Wake(3);
        const std::vector<engine::LocalNotification> scheduled = LocalNotifications::Scheduled();
        ASSERT_EQ(scheduled.size(), 3u);
        const int days[] = {1, 3, 5};
        for (size_t i = 0; i < 3; ++i) {
            const engine::LocalNotification& n = scheduled[i];
            EXPECT_EQ(n.fireTime, mNow + std::chrono::days{days[i]});
            ASSERT_EQ(n.title.size(), 2u);
            EXPECT_EQ(n.title[0], 'T');
            EXPECT_EQ(n.text, "M" + n.title.substr(1));  // title and text of one entry
            EXPECT_EQ(n.smallIcon, "star");
            EXPECT_EQ(n.smallIconColor, (engine::Color{0, 0.6f, 1, 1}));
            titlesUsed.insert(n.title);
        }
    }
    // Every message of the list is drawn, the first one too.
    EXPECT_EQ(titlesUsed, (std::set<std::string>{"T0", "T1", "T2"}));
    // The schedule is the device's: it survives a restart.
    LocalNotifications::ForgetLoaded();
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 3u);
}

TEST_F(RemindersTest, ShortListsAndBadIds) {
    Wake(1);
    std::vector<engine::LocalNotification> scheduled = LocalNotifications::Scheduled();
    ASSERT_EQ(scheduled.size(), 3u);
    for (const engine::LocalNotification& n : scheduled)
        EXPECT_EQ(n.title, "T0");

    // An empty list cancels nothing and schedules nothing.
    Wake(0);
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 3u);

    NotificationManager* reminders = Wake(2);
    EXPECT_EQ(reminders->GetNumMessages(), 2);
    reminders->ScheduleNotification(2, 2);
    reminders->ScheduleNotification(2, -1);
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 3u);
    reminders->ClearNotifications();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
}

}  // namespace
