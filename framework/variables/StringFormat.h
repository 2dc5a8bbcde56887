#pragma once
#include <string>

#include "engine/base/Format.h"
#include "framework/core/BaseSO.h"

namespace Sorvane::Scripts::DataType {

/// A format text asset.
class StringFormat : public ::Sorvane::Core::BaseSO {
public:
    std::string format;
    /// The composite format of `format` with `value` as argument 0.
    std::string Format(const engine::FormatArg& value) const { return engine::Format(format, value); }
};

} // namespace Sorvane::Scripts::DataType
