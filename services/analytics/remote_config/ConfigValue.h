#pragma once
#include <cstdint>
#include <string>

namespace Sorvane::RemoteConfig {

/// A remote-configuration default held as text, with its typed readings. Unparsable text reads as 0 (numbers)
/// or false, never as an error.
class ConfigValue {
public:
    /// No default text: every reading empty, 0 or false.
    ConfigValue() = default;
    /// Keeps the text and derives every typed reading from it.
    explicit ConfigValue(std::string defaultValue);

    const std::string& DefaultValue() const { return defaultValue_; }
    void SetDefaultValue(std::string value) { defaultValue_ = std::move(value); }
    const std::string& StringValue() const { return stringValue_; }
    void SetStringValue(std::string value) { stringValue_ = std::move(value); }
    double DoubleValue() const { return doubleValue_; }
    void SetDoubleValue(double value) { doubleValue_ = value; }
    int64_t LongValue() const { return longValue_; }
    void SetLongValue(int64_t value) { longValue_ = value; }
    bool BooleanValue() const { return booleanValue_; }
    void SetBooleanValue(bool value) { booleanValue_ = value; }

    /// StringValue = the default text.
    void ResetString();
    /// DoubleValue = the default text as an invariant-culture number, else 0.
    void ResetDouble();
    /// LongValue = the default text as a 64-bit integer, else 0 (also when out of range).
    void ResetLong();
    /// BooleanValue = whether the default text is exactly "true".
    void ResetBoolean();

private:
    std::string defaultValue_;
    std::string stringValue_;
    double doubleValue_ = 0;
    int64_t longValue_ = 0;
    bool booleanValue_ = false;
};

} // namespace Sorvane::RemoteConfig
