#include "engine/sdk/RuntimePermissions.h"

#include "engine/sdk/AnswerQueue.h"
#include "engine/sdk/SdkConfig.h"

namespace engine::sdk {

const char* ToString(PermissionState state) {
    switch (state) {
    case PermissionState::NotAsked:
        return "NotAsked";
    case PermissionState::Granted:
        return "Granted";
    case PermissionState::Denied:
        return "Denied";
    }
    return "Unknown";
}

const char* ToString(PermissionResult result) {
    switch (result) {
    case PermissionResult::Granted:
        return "Granted";
    case PermissionResult::Denied:
        return "Denied";
    }
    return "Unknown";
}

RuntimePermissions::RuntimePermissions(Engine& engine) : engine_(engine) {}

PermissionState RuntimePermissions::State(std::string_view permission) const {
    auto it = states_.find(permission);
    return it != states_.end() ? it->second : engine_.GetService<SdkConfig>().Settings().permissions.state;
}

bool RuntimePermissions::HasUserAuthorizedPermission(std::string_view permission) const {
    return State(permission) == PermissionState::Granted;
}

void RuntimePermissions::RequestUserPermission(std::string permission, std::function<void(PermissionResult)> answer) {
    requests_.push_back(permission);
    const auto& settings = engine_.GetService<SdkConfig>().Settings().permissions;
    const bool granted = State(permission) == PermissionState::Granted || settings.answerGranted;
    engine_.GetService<AnswerQueue>().Post(settings.latency, [this, permission, granted, answer] {
        states_[permission] = granted ? PermissionState::Granted : PermissionState::Denied;
        if (answer) {
            answer(granted ? PermissionResult::Granted : PermissionResult::Denied);
        }
    });
}

} // namespace engine::sdk
