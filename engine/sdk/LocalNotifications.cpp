#include "engine/sdk/LocalNotifications.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/sdk/RuntimePermissions.h"
#include "engine/sdk/SdkConfig.h"

namespace engine::sdk {

namespace {

nlohmann::json ChannelJson(const NotificationChannel& c) {
    return {{"type", "channel"},
            {"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"importance", static_cast<int32_t>(c.importance)},
            {"group", c.group},
            {"canBypassDnd", c.canBypassDnd},
            {"canShowBadge", c.canShowBadge},
            {"enableLights", c.enableLights},
            {"enableVibration", c.enableVibration}};
}

NotificationChannel ChannelFrom(const nlohmann::json& j) {
    NotificationChannel c;
    c.id = j.value("id", "");
    c.name = j.value("name", "");
    c.description = j.value("description", "");
    c.importance = static_cast<NotificationImportance>(j.value("importance", 0));
    c.group = j.value("group", "");
    c.canBypassDnd = j.value("canBypassDnd", false);
    c.canShowBadge = j.value("canShowBadge", false);
    c.enableLights = j.value("enableLights", false);
    c.enableVibration = j.value("enableVibration", false);
    return c;
}

} // namespace

LocalNotifications::LocalNotifications(Engine& engine)
    : engine_(engine), file_(engine.GetService<SdkConfig>().DataPath(FileName)) {
    Replay();
    engine.AddPhaseHook(FramePhase::Update, [this] { Fire(); });
}

void LocalNotifications::Append(nlohmann::json record) {
    record["frame"] = engine_.FrameCount();
    file_.Append(record);
}

void LocalNotifications::CatchUp(LocalNotification& n, DateTime now) {
    const int64_t step = n.repeatInterval ? n.repeatInterval->Ticks() : 0;
    if (step <= 0 || n.fireTime > now) {
        return;
    }
    const int64_t behind = (now - n.fireTime).Ticks() / step + 1;
    n.fireTime = n.fireTime.AddTicks(behind * step);
}

void LocalNotifications::Replay() {
    for (const auto& r : RecordFile::ReadAll(file_.Path())) {
        const std::string type = r.value("type", "");
        if (type == "channel") {
            NotificationChannel c = ChannelFrom(r);
            auto it = std::find_if(channels_.begin(), channels_.end(), [&](auto& x) { return x.id == c.id; });
            if (it != channels_.end()) {
                *it = c;
            } else {
                channels_.push_back(c);
            }
        } else if (type == "schedule") {
            Scheduled s;
            s.id = r.value("id", 0);
            s.channelId = r.value("channel", "");
            s.notification.title = r.value("title", "");
            s.notification.text = r.value("text", "");
            try {
                s.notification.fireTime = DateTime(r.value("fireTicks", int64_t{0}));
            } catch (const std::exception&) {
                continue; // a damaged line
            }
            if (r.contains("repeatSeconds") && r["repeatSeconds"].is_number()) {
                s.notification.repeatInterval = TimeSpan::FromSeconds(r["repeatSeconds"].get<double>());
            }
            std::erase_if(scheduled_, [&](const Scheduled& x) { return x.id == s.id; });
            scheduled_.push_back(s);
            nextId_ = std::max(nextId_, s.id + 1);
        } else if (type == "cancel") {
            const int32_t id = r.value("id", 0);
            std::erase_if(scheduled_, [id](const Scheduled& x) { return x.id == id; });
        } else if (type == "cancel_all_scheduled") {
            scheduled_.clear();
        }
    }
    // What came due while the game was not running was shown then, or not at all.
    const DateTime now = DateTime::Now();
    std::erase_if(scheduled_, [now](const Scheduled& s) {
        return s.notification.fireTime <= now && !s.notification.repeatInterval;
    });
    for (auto& s : scheduled_) {
        CatchUp(s.notification, now);
    }
}

void LocalNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](auto& c) { return c.id == channel.id; });
    if (it != channels_.end()) {
        *it = channel;
    } else {
        channels_.push_back(channel);
    }
    Append(ChannelJson(channel));
}

const NotificationChannel* LocalNotifications::FindChannel(const std::string& id) const {
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](auto& c) { return c.id == id; });
    return it == channels_.end() ? nullptr : &*it;
}

int32_t LocalNotifications::SendNotification(const LocalNotification& notification, const std::string& channelId,
                                             std::optional<int32_t> id) {
    if (!FindChannel(channelId)) {
        Log::Error("Notification channel \"" + channelId + "\" is not registered; the notification is dropped");
        return -1;
    }
    const int32_t useId = id ? *id : nextId_;
    nextId_ = std::max(nextId_, useId + 1);
    const auto before = scheduled_.size();
    std::erase_if(scheduled_, [useId](const Scheduled& s) { return s.id == useId; });
    const bool replaced = scheduled_.size() != before;
    scheduled_.push_back(Scheduled{useId, channelId, notification});

    nlohmann::json repeat = nullptr;
    if (notification.repeatInterval) {
        repeat = notification.repeatInterval->TotalSeconds();
    }
    Append({{"type", "schedule"},
            {"id", useId},
            {"channel", channelId},
            {"title", notification.title},
            {"text", notification.text},
            {"fireTime", notification.fireTime.ToString("o")},
            {"fireTicks", notification.fireTime.Ticks()},
            {"repeatSeconds", repeat},
            {"replaced", replaced}});
    return useId;
}

void LocalNotifications::CancelScheduledNotification(int32_t id) {
    std::erase_if(scheduled_, [id](const Scheduled& s) { return s.id == id; });
    Append({{"type", "cancel"}, {"id", id}});
}

void LocalNotifications::CancelAllScheduledNotifications() {
    scheduled_.clear();
    Append({{"type", "cancel_all_scheduled"}});
}

void LocalNotifications::CancelAllDisplayedNotifications() {
    displayed_.clear();
    Append({{"type", "cancel_all_displayed"}});
}

void LocalNotifications::Fire() {
    if (scheduled_.empty()) {
        return;
    }
    const DateTime now = DateTime::Now();
    const bool allowed =
        engine_.GetService<RuntimePermissions>().HasUserAuthorizedPermission(RuntimePermissions::PostNotifications);
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        if (it->notification.fireTime > now) {
            ++it;
            continue;
        }
        if (allowed) {
            displayed_.push_back(*it);
        }
        if (it->notification.repeatInterval && it->notification.repeatInterval->Ticks() > 0) {
            CatchUp(it->notification, now);
            ++it;
        } else {
            it = scheduled_.erase(it);
        }
    }
}

} // namespace engine::sdk
