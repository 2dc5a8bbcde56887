#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

/// The named sorting layers of one engine, bottom to top. Every sprite of a higher layer draws above every
/// sprite of a lower one. "Default" is always there and ranks 0; layers below it rank negative, layers above it
/// positive. A name that is not in the table sorts as "Default".
class SortingLayers : public EngineService {
public:
    static constexpr std::string_view kDefault = "Default";

    explicit SortingLayers(Engine& engine);
    static SortingLayers& Current() { return Engine::Current().GetService<SortingLayers>(); }

    /// Replaces the table; "Default" is added on top when the list lacks it. Duplicate names throw
    /// ArgumentException.
    void SetLayers(std::vector<std::string> bottomToTop);
    /// Adds a layer above the others (no change when it is there already).
    void AddLayer(std::string name);
    const std::vector<std::string>& Names() const { return names_; }
    bool HasLayer(std::string_view name) const;
    /// Position relative to "Default".
    int32_t Rank(std::string_view name) const;

private:
    std::vector<std::string> names_{std::string(kDefault)};
};

} // namespace engine
