#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace engine::sdk {

/// Starts system screens by intent action. On the desktop nothing opens: the request is logged and kept. With
/// the settings' intents.throwOnStart it throws, as a device without the screen does.
class PlatformIntents : public EngineService {
public:
    static constexpr const char* ActionWifiSettings = "android.settings.WIFI_SETTINGS";

    explicit PlatformIntents(Engine& engine) : engine_(engine) {}
    static PlatformIntents& Current() { return Engine::Current().GetService<PlatformIntents>(); }

    /// Throws InvalidOperationException when the settings say the activity cannot be started.
    void StartActivity(std::string_view action);
    void OpenWifiSettings() { StartActivity(ActionWifiSettings); }
    /// Actions asked for, in order, those that threw included.
    const std::vector<std::string>& StartedActions() const { return started_; }

private:
    Engine& engine_;
    std::vector<std::string> started_;
};

} // namespace engine::sdk
