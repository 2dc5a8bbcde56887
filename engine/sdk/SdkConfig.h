#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/sdk/SdkSettings.h"

namespace engine::sdk {

/// Loads the simulated SDKs' settings from sdk.json in the persistent data directory, or from the file set with
/// SetSettingsPath (the command line's --sdk-config). A missing file gives the defaults; a malformed one is
/// logged as an error and gives the defaults; a key of the wrong type or an unknown key is logged as a warning
/// and ignored. Tests and debug keys change Settings() directly.
class SdkConfig : public EngineService {
public:
    static constexpr const char* FileName = "sdk.json";

    explicit SdkConfig(Engine& engine);
    static SdkConfig& Current() { return Engine::Current().GetService<SdkConfig>(); }

    SdkSettings& Settings() { return settings_; }
    const SdkSettings& Settings() const { return settings_; }

    /// Reads settings from `path` from now on (empty: back to sdk.json in the data directory) and reloads.
    void SetSettingsPath(std::string path);
    /// The file the settings come from.
    std::string SettingsPath() const;
    /// Back to the defaults, then the file's values over them; programmatic changes are lost.
    void Reload();
    /// Parses settings text over the defaults; `origin` names it in log lines. False when it is not a JSON object.
    bool LoadFromText(const std::string& text, const std::string& origin);

    /// The persistent data directory, for the SDKs' record and server files.
    std::string DataPath(const std::string& fileName) const;

private:
    Engine& engine_;
    std::string path_;
    SdkSettings settings_;
};

} // namespace engine::sdk
