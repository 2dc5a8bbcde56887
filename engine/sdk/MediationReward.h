#pragma once
#include <cstdint>
#include <string>

#include "engine/sdk/MediationAdInfo.h"

namespace engine::sdk {

/// The reward of a rewarded ad watched to its end.
struct MediationReward {
    std::string label;
    int32_t amount = 0;
    MediationAdInfo adInfo;
};

} // namespace engine::sdk
