#pragma once
#include <string>

#include "framework/core/BaseSO.h"
#include "services/analytics/remote_config/ConfigValue.h"

namespace Sorvane::RemoteConfig {

/// One remote-configuration entry (asset menu "RemoteConfig/Config"): a key with its default as text and a
/// typed view of that default, rebuilt whenever the asset is loaded.
class Config : public Core::BaseSO {
public:
    std::string key;
    std::string defaultValue;

    const std::string& Key() const { return key; }
    const std::string& DefaultValue() const { return defaultValue; }
    const ConfigValue& Value() const { return value; }

    /// Does nothing: an entry's value is never replaced by a fetched one.
    void FetchValue() {}

    void OnBeforeSave() override {}
    /// value = a new ConfigValue of defaultValue.
    void OnAfterLoad() override;

private:
    ConfigValue value;
};

} // namespace Sorvane::RemoteConfig
