#pragma once
#include <cstdint>
#include <string>

namespace engine::sdk {

/// How insistently a channel's notifications show; 3 is the platform's default level.
enum class NotificationImportance : int32_t {
    None = 0,
    Min = 1,
    Low = 2,
    Default = 3,
    High = 4,
};

/// A notification channel. Every field starts at its zero value, as the platform's own structure does.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::None;
    std::string group;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;

    friend bool operator==(const NotificationChannel&, const NotificationChannel&) = default;
};

} // namespace engine::sdk
