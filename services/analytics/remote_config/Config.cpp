/*
 * Parses an entry's default text into its typed value after loading.
 */
#include "services/analytics/remote_config/Config.h"

namespace Sorvane::RemoteConfig {

void Config::OnAfterLoad() {
    value = ConfigValue(defaultValue);
}

} // namespace Sorvane::RemoteConfig
