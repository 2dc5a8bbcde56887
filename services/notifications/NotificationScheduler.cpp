/*
 * At the first frame, asks for the notification permission, clears the displayed notifications,
 * registers a channel and schedules one repeating notification for each row of a fixed table. The
 * channel is registered before scheduling because each notification is sent to it by its id.
 * Identifiers come from the time of day, so a later start sends the same ones again instead of
 * adding new ones.
 */
#include "services/notifications/NotificationScheduler.h"

#include "engine/base/DateTime.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/sdk/LocalNotifications.h"
#include "engine/sdk/RuntimePermissions.h"
#include "services/ads/RootManager.h"

namespace Dev::Scripts::Utils {

using engine::sdk::LocalNotifications;
using engine::sdk::RuntimePermissions;

namespace {

struct Daily {
    int32_t hour;
    int32_t minute;
    const char* title;
    const char* text;
};

constexpr Daily kDaily[] = {
    {9, 0, "Good Morning!", "Today's fashion challenge is live!"},
    {12, 0, "Good Noon!", "New Clothes has just arrived!"},
    {16, 0, "Good Afternoon!", "Join Fashion Glimmora now!"},
    {20, 0, "Good Evening!", "Lets outshine opponents with your style?"},
};

// Stable across starts and installs: the time of day, 900 for 9:00.
int32_t DailyIdentifier(const Daily& d) {
    // With minutes below 60 each time of day has its own number, 1600 for 16:00. Two rows with the
    // same time would share an identifier.
    return d.hour * 100 + d.minute;
}

} // namespace

void NotificationScheduler::OnCreate() {
    engine::KeepAlive(GetGameObject());
}

void NotificationScheduler::OnStart() {
    GetPermissions();
    LocalNotifications::Current().CancelAllDisplayedNotifications();
    CreateNotificationChannel();
    ScheduleDailyNotifications();
}

void NotificationScheduler::GetPermissions() {
    auto& permissions = RuntimePermissions::Current();
    // The request is not waited for: scheduling goes on whatever the user answers.
    if (!permissions.HasUserAuthorizedPermission(RuntimePermissions::PostNotifications)) {
        permissions.RequestUserPermission(RuntimePermissions::PostNotifications);
    }
}

void NotificationScheduler::CreateNotificationChannel() {
    engine::sdk::NotificationChannel channel;
    channel.id = ChannelId;
    channel.name = "Default Channel";
    channel.description = "Generic notifications";
    channel.importance = engine::sdk::NotificationImportance::Default;
    LocalNotifications::Current().RegisterNotificationChannel(channel);
}

void NotificationScheduler::ScheduleDailyNotifications() {
    for (const Daily& d : kDaily) {
        ScheduleNotification(d.title, d.text, d.hour, d.minute, DailyIdentifier(d));
    }
}

// RootManager::Instance must be set before this is called, because its flag is written on each
// call.
void NotificationScheduler::ScheduleNotification(const std::string& title, const std::string& text, int32_t hour,
                                                 int32_t minute, std::optional<int32_t> identifier) {
    const engine::DateTime now = engine::DateTime::Now();
    engine::DateTime target = now.Date().Add(engine::TimeSpan(hour, minute, 0));
    // A time already past today moves to tomorrow. At 10:15, 9:00 becomes tomorrow's, 22 hours 45
    // minutes away, while 12:00 stays today, 1 hour 45 minutes away. A target equal to now is not
    // moved.
    if (target < now) {
        target = target.AddDays(1);
    }
    const engine::TimeSpan delay = target - now;

    engine::sdk::LocalNotification notification;
    notification.title = title;
    notification.text = text;
    notification.fireTime = engine::DateTime::Now() + delay;
    // The one-day repeat carries the notification on to the following days, so a single call per
    // row is enough.
    notification.repeatInterval = engine::TimeSpan::FromDays(1);

    // Coming back from the permission dialog must not open an app-open ad.
    RootManager::Instance->isShowAoA = false;
    LocalNotifications::Current().SendNotification(notification, ChannelId, identifier);
    engine::Log::Info(engine::Format("Notification scheduled: {0} at {1}", title, target.ToString()));
}

} // namespace Dev::Scripts::Utils
