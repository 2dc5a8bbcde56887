/*
 * Keeps an ordered list of layer names and turns a name into its signed distance from "Default".
 * Both ways of changing the list keep that entry in it, which Rank relies on for its zero point.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/base/Exception.h"

namespace engine {

SortingLayers::SortingLayers(Engine&) {}

void SortingLayers::SetLayers(std::vector<std::string> bottomToTop) {
    // Checked before names_ is touched, so a duplicate leaves the old table in place.
    for (size_t i = 0; i < bottomToTop.size(); ++i) {
        for (size_t j = i + 1; j < bottomToTop.size(); ++j) {
            if (bottomToTop[i] == bottomToTop[j]) {
                throw ArgumentException("Sorting layer '" + bottomToTop[i] + "' is listed twice");
            }
        }
    }
    if (std::find(bottomToTop.begin(), bottomToTop.end(), kDefault) == bottomToTop.end()) {
        bottomToTop.emplace_back(kDefault);
    }
    names_ = std::move(bottomToTop);
}

void SortingLayers::AddLayer(std::string name) {
    if (!HasLayer(name)) {
        names_.push_back(std::move(name));
    }
}

bool SortingLayers::HasLayer(std::string_view name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

int32_t SortingLayers::Rank(std::string_view name) const {
    auto index = [this](std::string_view n) {
        return static_cast<int32_t>(std::find(names_.begin(), names_.end(), n) - names_.begin());
    };
    const int32_t base = index(kDefault);
    const int32_t at = index(name);
    // A missing name gets the index one past the end. With Back, Default, Front: Back is -1, Front
    // 1, an unknown name 0.
    return at == static_cast<int32_t>(names_.size()) ? 0 : at - base;
}

} // namespace engine
