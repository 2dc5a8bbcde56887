#pragma once
#include <cstdint>

namespace Sorvane::Utils {

/// Which fields a look-up sees, with the values of the runtime the game was written for. A field is seen when
/// the flags hold its access (Public or NonPublic) and its storage (Instance or Static).
enum class BindingFlags : int32_t {
    Default = 0,
    Instance = 4,
    Static = 8,
    Public = 16,
    NonPublic = 32,
};

constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(BindingFlags flags, BindingFlags flag) {
    return (static_cast<int32_t>(flags) & static_cast<int32_t>(flag)) != 0;
}

} // namespace Sorvane::Utils
