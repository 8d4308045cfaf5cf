/*
 * Rebuilds the reminder schedule when the component wakes: what is pending is cancelled first, so
 * repeated launches do not pile up duplicates, then ScheduleNotification runs for each offset in
 * REMINDER_DAYS. Texts are looked up at scheduling time, so a later change of language reaches
 * them only at the next rebuild.
 */
#include "game/services/NotificationManager.hpp"

#include <chrono>

#include "engine/base/Log.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Random.hpp"
#include "engine/platform/LocalClock.hpp"
#include "engine/platform/LocalNotifications.hpp"
#include "engine/text/Localization.hpp"

void NotificationManager::Awake() {
    SetupNotifications();
}

void NotificationManager::SetupNotifications() {
    // An empty list returns before the cancel, so notifications scheduled earlier stay.
    if (mMessages.empty()) return;
    ClearNotifications();
    // The draws are independent, so two reminders can carry the same message.
    for (int days : REMINDER_DAYS)
        ScheduleNotification(days, engine::Random::Range(0, GetNumMessages()));
}

void NotificationManager::ScheduleNotification(int daysOut, int messageId) {
    if (messageId < 0 || messageId >= GetNumMessages()) return;
    const NOTIFY_MESSAGE& entry = mMessages[static_cast<size_t>(messageId)];
    engine::LocalNotification note;
    note.title = engine::Localization::Get(entry.title);
    note.text = engine::Localization::Get(entry.message);
    note.fireTime = engine::DeviceClock::Now() + std::chrono::days{daysOut};
    note.largeIcon = LARGE_ICON;
    note.smallIcon = SMALL_ICON;
    note.smallIconColor = engine::Color{0, 0.6f, 1, 1};
    // A result of 0 counts as failure; it is only logged, and the remaining offsets are still
    // tried.
    if (engine::LocalNotifications::Schedule(std::move(note)) == 0)
        engine::Log::Warning("NotificationManager: a reminder could not be scheduled");
}

void NotificationManager::ClearNotifications() {
    engine::LocalNotifications::CancelAll();
}

ENGINE_REGISTER_TYPE_AS(NotificationManager::NOTIFY_MESSAGE, "NOTIFY_MESSAGE", __COUNTER__) {
    type.ENGINE_FIELD(title).ENGINE_FIELD(message);
}

ENGINE_REGISTER_COMPONENT(NotificationManager) {
    type.ENGINE_FIELD(mMessages);
}
