#include "engine/sdk/RemoteConfigValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "engine/base/Parse.h"

namespace engine::sdk {

double RemoteConfigValue::DoubleValue() const {
    double d = 0;
    return TryParseDouble(text_, d, Culture::Invariant()) ? d : 0;
}

int64_t RemoteConfigValue::LongValue() const {
    int64_t n = 0;
    return TryParseInt64(text_, n) ? n : 0;
}

bool RemoteConfigValue::BooleanValue() const {
    static constexpr std::array<std::string_view, 6> kTrue = {"1", "true", "t", "yes", "y", "on"};
    std::string lower = text_;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(kTrue.begin(), kTrue.end(), lower) != kTrue.end();
}

} // namespace engine::sdk
