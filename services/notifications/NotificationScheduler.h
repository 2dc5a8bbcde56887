#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"

namespace Dev::Scripts::Utils {

/// Schedules the four daily local notifications at every start: asks for the notification permission (without
/// waiting), clears the notifications on display, registers the channel and schedules. Kept alive across scene
/// loads.
///
/// Each daily notification has its own stable identifier, so a start replaces the schedule the earlier start
/// made instead of adding a second copy.
class NotificationScheduler : public engine::Behaviour {
public:
    static constexpr const char* ChannelId = "default_channel";

    /// Asks for "android.permission.POST_NOTIFICATIONS" unless already granted.
    void GetPermissions();
    /// Registers "default_channel" ("Default Channel", "Generic notifications", importance 3).
    void CreateNotificationChannel();
    /// The four notifications, in the order 9:00, 12:00, 16:00, 20:00.
    void ScheduleDailyNotifications();
    /// Schedules one notification repeating every day at hour:minute, next today unless that time has passed
    /// (the very minute counts as not passed). With an identifier it replaces what was scheduled under it.
    void ScheduleNotification(const std::string& title, const std::string& text, int32_t hour, int32_t minute,
                              std::optional<int32_t> identifier = std::nullopt);

    void OnCreate() override;
    void OnStart() override;
};

} // namespace Dev::Scripts::Utils
