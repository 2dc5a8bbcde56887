#pragma once

namespace Sorvane::Utils {

/// Declared without members; abstract, so it is never made.
class AssetUtils {
public:
    virtual ~AssetUtils() = 0;
};

inline AssetUtils::~AssetUtils() {}

} // namespace Sorvane::Utils
