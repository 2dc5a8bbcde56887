#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/sdk/LocalNotification.h"
#include "engine/sdk/NotificationChannel.h"
#include "engine/sdk/RecordFile.h"

namespace engine::sdk {

/// The platform's local-notification service. Channels and schedules are appended to notifications.jsonl in the
/// persistent data directory; the service replays that file when it starts, so what was scheduled in an earlier
/// run stays scheduled, as on a device:
///   {"type":"channel","id":...,"name":...,"description":...,"importance":3,"group":"","canBypassDnd":false,
///    "canShowBadge":false,"enableLights":false,"enableVibration":false,"frame":n}
///   {"type":"schedule","id":1,"channel":...,"title":...,"text":...,"fireTime":"2024-05-01T09:00:00.0000000",
///    "fireTicks":t,"repeatSeconds":86400 or null,"replaced":false,"frame":n}
///   {"type":"cancel","id":1,...}, {"type":"cancel_all_scheduled",...}, {"type":"cancel_all_displayed",...}
/// A notification fires once the engine clock (local time) reaches its fire time: it is displayed if the
/// notification permission is granted, and a repeating one moves on to its next time. One whose time passed
/// while the game was not running, at a replay, is not displayed.
class LocalNotifications : public EngineService {
public:
    static constexpr const char* FileName = "notifications.jsonl";

    struct Scheduled {
        int32_t id = 0;
        std::string channelId;
        LocalNotification notification;
    };

    explicit LocalNotifications(Engine& engine);
    static LocalNotifications& Current() { return Engine::Current().GetService<LocalNotifications>(); }

    /// Registers or updates a channel.
    void RegisterNotificationChannel(const NotificationChannel& channel);
    const NotificationChannel* FindChannel(const std::string& id) const;
    const std::vector<NotificationChannel>& Channels() const { return channels_; }

    /// Schedules on a registered channel and returns the notification's id: `id` when given (replacing what was
    /// scheduled under it), else a new one. On an unregistered channel nothing is scheduled (logged) and -1
    /// is returned, as the platform drops it.
    int32_t SendNotification(const LocalNotification& notification, const std::string& channelId,
                             std::optional<int32_t> id = std::nullopt);
    void CancelScheduledNotification(int32_t id);
    void CancelAllScheduledNotifications();
    void CancelAllDisplayedNotifications();

    const std::vector<Scheduled>& ScheduledNotifications() const { return scheduled_; }
    const std::vector<Scheduled>& DisplayedNotifications() const { return displayed_; }
    std::vector<nlohmann::json> Records() const { return file_.Records(); }
    const std::string& FilePath() const { return file_.Path(); }

private:
    void Replay();
    void Fire();
    void Append(nlohmann::json record);
    static void CatchUp(LocalNotification& n, DateTime now);

    Engine& engine_;
    RecordFile file_;
    std::vector<NotificationChannel> channels_;
    std::vector<Scheduled> scheduled_;
    std::vector<Scheduled> displayed_;
    int32_t nextId_ = 1;
};

} // namespace engine::sdk
