#pragma once

namespace Sorvane::Utils {

class StoreUtils {
public:
    StoreUtils() = delete;

    /// Opens the application's store page, "market://details?id=" + the application identifier. The engine
    /// cannot open addresses yet, so the address is written to the log at information level.
    static void OpenStore();
};

} // namespace Sorvane::Utils
