#pragma once
#include <optional>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/TimeSpan.h"

namespace engine::sdk {

/// One local notification to schedule. The fire time is local time.
struct LocalNotification {
    std::string title;
    std::string text;
    DateTime fireTime;
    /// None: it fires once.
    std::optional<TimeSpan> repeatInterval;
    /// Empty: the platform's default icons.
    std::string smallIcon;
    std::string largeIcon;

    friend bool operator==(const LocalNotification&, const LocalNotification&) = default;
};

} // namespace engine::sdk
