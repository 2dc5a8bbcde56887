/*
 * Records each requested intent action, then throws or logs it as the settings say.
 */
#include "engine/sdk/PlatformIntents.h"

#include "engine/base/Exception.h"
#include "engine/base/Log.h"
#include "engine/sdk/SdkConfig.h"

namespace engine::sdk {

void PlatformIntents::StartActivity(std::string_view action) {
    // Must come before the throw, or a failed start would leave no record.
    started_.emplace_back(action);
    if (engine_.GetService<SdkConfig>().Settings().intents.throwOnStart) {
        throw InvalidOperationException("No activity found to handle intent action " + std::string(action));
    }
    Log::Info("Intent started: " + std::string(action));
}

} // namespace engine::sdk
