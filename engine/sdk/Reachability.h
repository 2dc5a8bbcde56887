#pragma once
#include <optional>

#include "engine/core/Engine.h"
#include "engine/sdk/NetworkReachability.h"

namespace engine::sdk {

/// The device's internet reachability: from the settings' "reachability" unless set at run time (tests, a debug
/// key). The simulated SDKs consult it: offline, ad loads, fetches and consent updates fail.
class Reachability : public EngineService {
public:
    explicit Reachability(Engine& engine);
    static Reachability& Current() { return Engine::Current().GetService<Reachability>(); }

    NetworkReachability Get() const;
    /// Overrides the settings until ClearOverride.
    void Set(NetworkReachability reachability) { override_ = reachability; }
    void ClearOverride() { override_.reset(); }
    /// Reachable by carrier data or local network alike.
    bool IsReachable() const { return Get() != NetworkReachability::NotReachable; }

private:
    Engine& engine_;
    std::optional<NetworkReachability> override_;
};

} // namespace engine::sdk
