#pragma once

namespace Dev::Scripts::Controller {

/// The gate of haptic requests: the vibration setting closes it. A desktop has no haptic device, so an
/// allowed request does nothing more than count.
class Vibration {
public:
    Vibration() = delete;
    static bool Allowed();
    static void SetAllowed(bool allowed);
    /// A short buzz when allowed; returns whether it was let through.
    static bool Request();
};

} // namespace Dev::Scripts::Controller
