#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/sdk/PermissionResult.h"
#include "engine/sdk/PermissionState.h"

namespace engine::sdk {

/// Runtime permissions the user grants or refuses. Every permission starts in the settings' state; a request
/// answers after the settings' latency: granted at once when already granted, else the settings' answer, which
/// then becomes the permission's state. State lives for the run; SetState changes it for tests.
class RuntimePermissions : public EngineService {
public:
    static constexpr const char* PostNotifications = "android.permission.POST_NOTIFICATIONS";

    explicit RuntimePermissions(Engine& engine);
    static RuntimePermissions& Current() { return Engine::Current().GetService<RuntimePermissions>(); }

    bool HasUserAuthorizedPermission(std::string_view permission) const;
    PermissionState State(std::string_view permission) const;
    void SetState(std::string permission, PermissionState state) { states_[std::move(permission)] = state; }
    /// Asks the user; `answer` (optional) receives the result on the main thread, never inside this call.
    void RequestUserPermission(std::string permission, std::function<void(PermissionResult)> answer = {});
    /// Permissions asked for, in order.
    const std::vector<std::string>& Requests() const { return requests_; }

private:
    Engine& engine_;
    std::map<std::string, PermissionState, std::less<>> states_;
    std::vector<std::string> requests_;
};

} // namespace engine::sdk
