#pragma once
#include <map>
#include <string>

#include "engine/base/Math.h"
#include "engine/sdk/BannerPosition.h"
#include "engine/sdk/MediationAdFormat.h"

namespace engine::sdk {

/// A banner or medium rectangle as a renderer needs it to draw its placeholder.
struct ViewAdState {
    std::string adUnitIdentifier;
    MediationAdFormat format = MediationAdFormat::Banner;
    /// Banners: where on the screen.
    BannerPosition position = BannerPosition::BottomCenter;
    /// Medium rectangles: the top-left corner in density-independent units.
    Vector2 pointDp;
    bool loaded = false;
    /// Asked to show; a renderer draws it only once it is also loaded.
    bool shown = false;
    std::map<std::string, std::string> extraParameters;
    Color backgroundColor{0, 0, 0, 1};
};

} // namespace engine::sdk
