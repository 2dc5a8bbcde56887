/*
 * Turns an item category into text through a table indexed by its value.
 */
#include "game/gameplay/EquipType.h"

#include <array>
#include <string>

namespace Dev::Scripts::GamePlay {

std::string_view ToString(EquipType type) {
    // The order must match the enumeration: Dress is 5 and reads the sixth entry.
    static constexpr std::array<std::string_view, 15> kNames = {
        "EquipSlot",
        "Eyes",
        "EyeShadow",
        "Lip",
        "Blush",
        "Dress",
        "Skirt",
        "Hair",
        "Body",
        "Shoes",
        "LeftHandAccessory",
        "RightHandAccessory",
        "Necklace",
        "Glasses",
        "Sock",
    };
    const auto index = static_cast<int32_t>(type);
    if (index >= 0 && index < static_cast<int32_t>(kNames.size())) {
        return kNames[static_cast<size_t>(index)];
    }
    // Text forms of unnamed values are numbers; kept alive for the returned view.
    thread_local std::string number;
    // The next unnamed value on this thread overwrites the text, so a caller that keeps it must
    // copy it first.
    number = std::to_string(index);
    return number;
}

} // namespace Dev::Scripts::GamePlay
