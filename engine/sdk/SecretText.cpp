#include "engine/sdk/SecretText.h"

namespace engine::sdk {

std::string MaskSecret(std::string_view secret) {
    if (secret.empty()) {
        return {};
    }
    // The tail tells two keys apart; on a short secret it would give away too much of it.
    if (secret.size() >= 16) {
        return "****" + std::string(secret.substr(secret.size() - 4));
    }
    return "****";
}

} // namespace engine::sdk
