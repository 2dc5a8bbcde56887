#pragma once
#include <cstdint>
#include <string_view>

namespace Dev::Scripts::GamePlay {

/// The item category shared by wearing positions, catalogue items and every question about the outfit. The name
/// of each value is also its text form in the unlock keys.
enum class EquipType : int32_t {
    EquipSlot = 0,
    Eyes = 1,
    EyeShadow = 2,
    Lip = 3,
    Blush = 4,
    Dress = 5,
    Skirt = 6,
    Hair = 7,
    Body = 8,
    Shoes = 9,
    LeftHandAccessory = 10,
    RightHandAccessory = 11,
    Necklace = 12,
    Glasses = 13,
    Sock = 14,
};

/// The value's name ("Dress"); a value outside the enumeration gives its number, as an enumeration's text form
/// does.
std::string_view ToString(EquipType type);
/// Every named value but `EquipSlot`, in value order.
inline constexpr EquipType kAllEquipTypes[] = {
    EquipType::Eyes,
    EquipType::EyeShadow,
    EquipType::Lip,
    EquipType::Blush,
    EquipType::Dress,
    EquipType::Skirt,
    EquipType::Hair,
    EquipType::Body,
    EquipType::Shoes,
    EquipType::LeftHandAccessory,
    EquipType::RightHandAccessory,
    EquipType::Necklace,
    EquipType::Glasses,
    EquipType::Sock,
};
/// Whether the category belongs to the make-up panel.
constexpr bool IsMakeUp(EquipType type) {
    return type == EquipType::Eyes || type == EquipType::EyeShadow || type == EquipType::Lip ||
           type == EquipType::Blush;
}

} // namespace Dev::Scripts::GamePlay
