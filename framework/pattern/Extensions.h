#pragma once
#include <cstdint>
#include <string>

namespace engine {
class Transform;
}

namespace Root::Scripts::Pattern {

class Extensions {
public:
    Extensions() = delete;

    /// Destroys the object of every direct child at the end of the frame.
    static void Clear(engine::Transform& transform);
    /// Thousands grouping, no decimals, German conventions ("N0", "de"): 1234567 gives "1.234.567".
    static std::string FormatMoney(double value);
    static std::string FormatMoney(int32_t value);
};

} // namespace Root::Scripts::Pattern
