#pragma once
#include <functional>

#include "engine/base/DateTime.h"
#include "engine/base/TimeSpan.h"

namespace engine {

/// The source of "now" for DateTime::Now() and UtcNow(). By default the system clock and the local time zone;
/// tests and the game can fix it. Process-wide, main thread only.
class Clock {
public:
    static DateTime Now();
    static DateTime UtcNow();

    /// From now on Now() gives localNow and UtcNow() gives localNow - utcOffset, until Advance or ClearOverride.
    static void SetNowOverride(DateTime localNow, TimeSpan utcOffset = TimeSpan());
    /// Moves an overridden clock forward (or back); InvalidOperationException without an override.
    static void Advance(TimeSpan span);
    /// Takes "now" in UTC from a function, local time being UTC + utcOffset. An empty function clears it.
    static void SetSource(std::function<DateTime()> utcNow, TimeSpan utcOffset = TimeSpan());
    /// Back to the system clock.
    static void ClearOverride();
    static bool IsOverridden();

    /// The system clock, whatever the override.
    static DateTime SystemUtcNow();
    static DateTime SystemNow();
};

} // namespace engine
