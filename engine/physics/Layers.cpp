/*
 * Keeps the 32 layer names and turns names into indices and bit masks.
 */
#include "engine/physics/Layers.h"

namespace engine {

Layers::Layers(Engine&) {
    names_[0] = "Default";
    names_[5] = "UI";
}

void Layers::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) {
        throw ArgumentOutOfRangeException("Layer index " + std::to_string(layer) + " is outside 0..31");
    }
    names_[layer] = std::move(name);
}

const std::string& Layers::LayerToName(int layer) const {
    // The result is a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    return layer >= 0 && layer < kCount ? names_[layer] : none;
}

int Layers::NameToLayer(std::string_view name) const {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first free one.
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < kCount; ++i) {
        if (names_[i] == name) {
            return i;
        }
    }
    return -1;
}

int32_t Layers::GetMask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer >= 0) {
            // "Default" and "UI" give 1 | 32 = 33; the unsigned type keeps bit 31 an ordinary bit.
            mask |= 1u << layer;
        }
    }
    return static_cast<int32_t>(mask);
}

} // namespace engine
