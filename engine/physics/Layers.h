#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"

namespace engine {

/// The engine's table of physics layer names, indices 0..31. "Default" (0) and "UI" (5) are built in;
/// content registers the rest (for instance "Princess") with SetLayerName.
class Layers : public EngineService {
public:
    static constexpr int kCount = 32;
    /// A mask with every layer in it.
    static constexpr int32_t kAllLayers = -1;

    explicit Layers(Engine& engine);
    /// The table of the current engine.
    static Layers& Current() { return Engine::Current().GetService<Layers>(); }

    /// Names a layer; an empty name frees it. Indices outside 0..31 throw ArgumentOutOfRangeException.
    void SetLayerName(int layer, std::string name);
    /// The layer's name, empty when it has none or the index is out of range.
    const std::string& LayerToName(int layer) const;
    /// Lowest index with that exact name, or -1.
    int NameToLayer(std::string_view name) const;
    /// Mask of the named layers; unknown names add nothing.
    int32_t GetMask(std::initializer_list<std::string_view> names) const;
    template <class... Names> int32_t GetMask(const Names&... names) const {
        return GetMask({std::string_view(names)...});
    }
    /// Whether `layer` (0..31) is in `mask`.
    static bool MaskContains(int32_t mask, int layer) {
        return layer >= 0 && layer < kCount && (static_cast<uint32_t>(mask) >> layer & 1u) != 0;
    }

private:
    std::array<std::string, kCount> names_;
};

} // namespace engine
