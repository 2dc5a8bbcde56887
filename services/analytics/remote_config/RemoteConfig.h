#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/BaseMono.h"
#include "framework/events/Event.h"
#include "services/analytics/remote_config/Config.h"

namespace Sorvane::RemoteConfig {

/// Registers its entries' defaults, fetches and activates remote configuration, and raises an event once
/// the request is under way. Nothing in the game calls Fetch; an authored binding can.
class RemoteConfig : public Core::BaseMono {
public:
    engine::Ref<Events::Event> remoteConfigFetchedEvent;
    std::vector<engine::Ref<Config>> configs;

    /// Registers the defaults (two entries with one key throw ArgumentException), then fetches with a cache
    /// age of zero and activates after a successful fetch. Raises `remoteConfigFetchedEvent` at once, without
    /// waiting for the fetch.
    void Fetch();
};

} // namespace Sorvane::RemoteConfig
