#pragma once
#include <string>
#include <string_view>

namespace engine::sdk {

/// The form in which a secret (an SDK key) may appear in logs and records: "****" and, for a secret of at least
/// 16 characters, its last 4. Empty stays empty.
std::string MaskSecret(std::string_view secret);

} // namespace engine::sdk
