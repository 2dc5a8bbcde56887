#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine::sdk {

/// Where a remote-configuration value comes from.
enum class RemoteValueSource : int32_t {
    /// Neither a default nor a remote value: the empty text.
    Static = 0,
    Default = 1,
    Remote = 2,
};

/// One remote-configuration value, stored as text and read in the usual conversions.
class RemoteConfigValue {
public:
    RemoteConfigValue() = default;
    RemoteConfigValue(std::string text, RemoteValueSource source) : text_(std::move(text)), source_(source) {}

    const std::string& StringValue() const { return text_; }
    /// Invariant-culture number text; 0 otherwise.
    double DoubleValue() const;
    /// Integer text within 64 bits; 0 otherwise ("45.7" too).
    int64_t LongValue() const;
    /// True for "1", "true", "t", "yes", "y", "on" in any letter case; false for anything else.
    bool BooleanValue() const;
    /// The finite invariant-culture number the text holds, or nothing: tells "0" from text that is no number.
    std::optional<double> TryDoubleValue() const;
    /// True for BooleanValue's words, false for "0", "false", "f", "no", "n", "off" in any letter case, nothing
    /// for any other text.
    std::optional<bool> TryBooleanValue() const;
    RemoteValueSource Source() const { return source_; }

private:
    std::string text_;
    RemoteValueSource source_ = RemoteValueSource::Static;
};

} // namespace engine::sdk
