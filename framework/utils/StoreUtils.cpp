/*
 * Builds a market address from the current application's identifier and logs it; nothing is
 * launched here.
 */
#include "framework/utils/StoreUtils.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"

namespace Sorvane::Utils {

void StoreUtils::OpenStore() {
    engine::Log::Info("market://details?id=" + engine::Engine::Current().GetAppInfo().Identifier());
}

} // namespace Sorvane::Utils
