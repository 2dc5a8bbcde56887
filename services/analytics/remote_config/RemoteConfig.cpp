/*
 * Collects the entries' default texts by key, hands them to the SDK and chains fetch and
 * activation in callbacks. The event does not wait for that chain, so a listener cannot take it as
 * a sign that fetched values are active.
 */
#include "services/analytics/remote_config/RemoteConfig.h"

#include <map>
#include <string>

#include "engine/base/Exception.h"
#include "engine/sdk/RemoteConfigService.h"

namespace Sorvane::RemoteConfig {

void RemoteConfig::Fetch() {
    std::map<std::string, engine::sdk::RemoteConfigDefault> defaults;
    for (const auto& config : configs) {
        const Config& entry = *config;
        // emplace returns false for a key already present. The throw comes before any service
        // call, so a duplicate means no defaults, no fetch and no event.
        if (!defaults.emplace(entry.Key(), entry.Value().DefaultValue()).second) {
            throw engine::ArgumentException("An item with the same key has already been added. Key: " + entry.Key());
        }
    }

    auto& service = engine::sdk::RemoteConfigService::Current();
    service.SetDefaults(defaults, [] {
        engine::sdk::RemoteConfigService::Current().Fetch(engine::TimeSpan::Zero(), [](const engine::sdk::SdkTask&) {
            auto& s = engine::sdk::RemoteConfigService::Current();
            // A failure's reason is not acted on; only a success is activated.
            if (s.Info().lastFetchStatus == engine::sdk::LastFetchStatus::Success) {
                s.Activate();
            }
        });
    });

    for (const auto& config : configs) {
        config->FetchValue();
    }
    remoteConfigFetchedEvent->Raise();
}

} // namespace Sorvane::RemoteConfig
