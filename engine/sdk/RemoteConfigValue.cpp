#include "engine/sdk/RemoteConfigValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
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

namespace {

constexpr std::array<std::string_view, 6> kTrue = {"1", "true", "t", "yes", "y", "on"};
constexpr std::array<std::string_view, 6> kFalse = {"0", "false", "f", "no", "n", "off"};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

bool RemoteConfigValue::BooleanValue() const {
    std::string lower = Lower(text_);
    return std::find(kTrue.begin(), kTrue.end(), lower) != kTrue.end();
}

std::optional<double> RemoteConfigValue::TryDoubleValue() const {
    double d = 0;
    if (TryParseDouble(text_, d, Culture::Invariant()) && std::isfinite(d)) {
        return d;
    }
    return std::nullopt;
}

std::optional<bool> RemoteConfigValue::TryBooleanValue() const {
    std::string lower = Lower(text_);
    if (std::find(kTrue.begin(), kTrue.end(), lower) != kTrue.end()) {
        return true;
    }
    if (std::find(kFalse.begin(), kFalse.end(), lower) != kFalse.end()) {
        return false;
    }
    return std::nullopt;
}

} // namespace engine::sdk
