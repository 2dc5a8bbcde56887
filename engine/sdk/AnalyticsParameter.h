/*
 * Holds a name and one value tagged with its kind, which the chosen constructor fixes. Each kind
 * has its own field, and readers switch on GetKind() to pick the accessor that matches.
 */
#pragma once
#include <cstdint>
#include <string>

namespace engine::sdk {

/// One named value of an analytics event: a text, a 64-bit integer or a 64-bit float.
class AnalyticsParameter {
public:
    enum class Kind : int32_t { Text = 0, Integer = 1, Double = 2 };

    AnalyticsParameter(std::string name, std::string value)
        : name_(std::move(name)), kind_(Kind::Text), text_(std::move(value)) {}
    AnalyticsParameter(std::string name, const char* value) : AnalyticsParameter(std::move(name), std::string(value)) {}
    AnalyticsParameter(std::string name, int64_t value)
        : name_(std::move(name)), kind_(Kind::Integer), integer_(value) {}
    // Without this overload a plain int would be ambiguous, as it converts equally well to int64_t
    // and double.
    AnalyticsParameter(std::string name, int32_t value) : AnalyticsParameter(std::move(name), int64_t{value}) {}
    AnalyticsParameter(std::string name, double value) : name_(std::move(name)), kind_(Kind::Double), double_(value) {}

    const std::string& Name() const { return name_; }
    Kind GetKind() const { return kind_; }
    // The value accessors do not check the kind: the ones that don't match return an empty text or
    // 0.
    const std::string& TextValue() const { return text_; }
    int64_t IntegerValue() const { return integer_; }
    double DoubleValue() const { return double_; }

    // Compares the kind too, so integer 1 and double 1.0 under the same name differ.
    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;

private:
    std::string name_;
    Kind kind_;
    std::string text_;
    int64_t integer_ = 0;
    double double_ = 0;
};

} // namespace engine::sdk
