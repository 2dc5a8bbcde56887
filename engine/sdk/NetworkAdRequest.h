#pragma once
#include <string>
#include <vector>

namespace engine::sdk {

/// Targeting of one ad request of the second network; the game sends the default one.
struct NetworkAdRequest {
    std::vector<std::string> keywords;
};

} // namespace engine::sdk
