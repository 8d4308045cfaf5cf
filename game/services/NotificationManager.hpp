#pragma once
// NotificationManager: the reminders. Every time it wakes it replaces the app's scheduled local
// notifications with three reminders one, three and five days ahead, each with a message drawn
// at random from the whole list (title and text are localization terms).
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

class NotificationManager : public engine::Component {
public:
    struct NOTIFY_MESSAGE {
        std::string title;    // term of the title
        std::string message;  // term of the text
    };
    static constexpr int REMINDER_DAYS[] = {1, 3, 5};      // days ahead of each reminder
    static constexpr const char* LARGE_ICON = "app_icon";  // the app's icon
    static constexpr const char* SMALL_ICON = "star";      // the small icon

    std::vector<NOTIFY_MESSAGE> mMessages;  // editor-filled

    // With messages: cancels every scheduled notification of the app, then schedules the reminders.
    void SetupNotifications();
    // A notification daysOut days from now with message messageId; nothing for an id outside the list.
    void ScheduleNotification(int daysOut, int messageId);
    int GetNumMessages() const { return static_cast<int>(mMessages.size()); }
    void ClearNotifications();
    void RegisterForNotificationsIos() {}

    // Lifecycle hooks.
    void Awake() override;
};
