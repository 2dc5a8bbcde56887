#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/DateTime.h"
#include "engine/base/TimeSpan.h"
#include "engine/core/Engine.h"
#include "engine/sdk/RemoteConfigDefault.h"
#include "engine/sdk/RemoteConfigInfo.h"
#include "engine/sdk/RemoteConfigValue.h"
#include "engine/sdk/SdkTask.h"

namespace engine::sdk {

class AnswerQueue;
class SdkConfig;

/// The analytics SDK's remote-configuration service. The server is a JSON object of key to value in a file
/// (remote_config.json in the data directory, or the settings' remoteConfig.file), read at every fetch. Every
/// answer arrives after the settings' latency, never inside the call.
///
/// Fetch, by the settings' remoteConfig.fetch: success keeps the server's values for Activate; throttled fails
/// and refuses every fetch until the throttle end time (now + throttleSeconds); failure fails with the error
/// reason, as does being offline or a server file that is not a JSON object (logged); cancelled leaves the
/// status pending. A fetch younger than the cache age is answered from the cache. Reads see the activated
/// values, else the defaults, else the empty text.
class RemoteConfigService : public EngineService {
public:
    static constexpr const char* FileName = "remote_config.json";

    explicit RemoteConfigService(Engine& engine);
    static RemoteConfigService& Current() { return Engine::Current().GetService<RemoteConfigService>(); }

    /// The defaults join earlier ones (a key given again takes the new value) when the answer comes, before
    /// `done` runs.
    void SetDefaults(const std::map<std::string, RemoteConfigDefault>& defaults, std::function<void()> done = {});
    void Fetch(TimeSpan cacheAge, std::function<void(const SdkTask&)> done = {});
    /// Makes the last fetched values active; `done` gets whether anything new was activated.
    void Activate(std::function<void(bool activated)> done = {});

    RemoteConfigValue GetValue(const std::string& key) const;
    const RemoteConfigInfo& Info() const { return info_; }
    /// The server file.
    std::string ServerPath() const;

    /// Key to value text: strings as they are, other values as JSON text; null values are left out.
    using Values = std::map<std::string, std::string>;
    /// The values of a server file's text, or none with the reason logged naming `origin`.
    static std::optional<Values> ParseServer(std::string_view text, const std::string& origin);

private:
    /// The server's values, or none with the reason logged.
    std::optional<Values> ReadServer() const;

    Engine& engine_;
    SdkConfig& config_;
    AnswerQueue& queue_;
    RemoteConfigInfo info_;
    Values defaults_;
    Values active_;
    std::optional<Values> fetched_; // fetched and not yet activated
    std::optional<DateTime> lastSuccess_;
};

} // namespace engine::sdk
