/*
 * Derives four readings from one default text at construction. Afterwards they are independent
 * fields, so setting a new default text changes none of them until the matching Reset method runs.
 */
#include "services/analytics/remote_config/ConfigValue.h"

#include "engine/base/Culture.h"
#include "engine/base/Parse.h"

namespace Sorvane::RemoteConfig {

ConfigValue::ConfigValue(std::string defaultValue) : defaultValue_(std::move(defaultValue)) {
    ResetString();
    ResetDouble();
    ResetLong();
    ResetBoolean();
}

void ConfigValue::ResetString() {
    stringValue_ = defaultValue_;
}

void ConfigValue::ResetDouble() {
    // TryParse leaves 0 when the text does not parse.
    engine::TryParseDouble(defaultValue_, doubleValue_, engine::Culture::Invariant());
}

void ConfigValue::ResetLong() {
    engine::TryParseInt64(defaultValue_, longValue_);
}

void ConfigValue::ResetBoolean() {
    // Case and spaces count: "True" and "1" both read as false.
    booleanValue_ = defaultValue_ == "true";
}

} // namespace Sorvane::RemoteConfig
