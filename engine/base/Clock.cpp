/*
 * Decides what "now" means for the whole process: a fixed local time, a function that supplies
 * UTC, or the system clock, tried in that order. The calls share one ClockState, and setting one
 * kind of override drops the other. A fixed time is stored as local and a source gives UTC, so
 * utcOffset is subtracted in the first case and added in the second.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <ctime>

#include "engine/base/Exception.h"

namespace engine {

namespace {
struct ClockState {
    bool fixed = false;
    DateTime fixedLocal;
    std::function<DateTime()> utcSource;
    TimeSpan utcOffset;
};

ClockState& State() {
    static ClockState state;
    return state;
}

// Ticks of the system clock's epoch (1970-01-01) plus the 100 ns intervals since then.
int64_t SystemUtcTicks(std::time_t* seconds) {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    auto ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(since);
    if (seconds) {
        *seconds = static_cast<std::time_t>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
    }
    return DateTime::UnixEpoch().Ticks() + ticks.count();
}
} // namespace

DateTime Clock::SystemUtcNow() {
    return DateTime(SystemUtcTicks(nullptr));
}

DateTime Clock::SystemNow() {
    std::time_t seconds = 0;
    int64_t utc = SystemUtcTicks(&seconds);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is the zone's offset at this very second, daylight saving included: at UTC+2 it is
    // 7200, which adds 72,000,000,000 ticks.
    return DateTime(utc + static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

DateTime Clock::Now() {
    auto& s = State();
    if (s.fixed) {
        return s.fixedLocal;
    }
    if (s.utcSource) {
        return s.utcSource() + s.utcOffset;
    }
    return SystemNow();
}

DateTime Clock::UtcNow() {
    auto& s = State();
    if (s.fixed) {
        return s.fixedLocal - s.utcOffset;
    }
    if (s.utcSource) {
        return s.utcSource();
    }
    return SystemUtcNow();
}

void Clock::SetNowOverride(DateTime localNow, TimeSpan utcOffset) {
    auto& s = State();
    s.fixed = true;
    s.fixedLocal = localNow;
    s.utcSource = nullptr;
    s.utcOffset = utcOffset;
}

void Clock::Advance(TimeSpan span) {
    auto& s = State();
    if (!s.fixed) {
        throw InvalidOperationException("Clock::Advance needs a clock fixed with SetNowOverride.");
    }
    // The sum is range-checked before the assignment, so a step that throws leaves the clock where
    // it was.
    s.fixedLocal = s.fixedLocal + span;
}

void Clock::SetSource(std::function<DateTime()> utcNow, TimeSpan utcOffset) {
    auto& s = State();
    s.fixed = false;
    s.utcSource = std::move(utcNow);
    // Tests the stored function, since utcNow has been moved from. Without a source the offset is
    // dropped too.
    s.utcOffset = s.utcSource ? utcOffset : TimeSpan();
}

void Clock::ClearOverride() {
    State() = ClockState{};
}

bool Clock::IsOverridden() {
    return State().fixed || static_cast<bool>(State().utcSource);
}

} // namespace engine
