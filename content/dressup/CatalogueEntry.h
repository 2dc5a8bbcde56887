#pragma once
#include <cstdint>
#include <string>

#include "engine/base/Math.h"
#include "game/gameplay/EquipType.h"

namespace engine {
class Sprite;
class Transform;
} // namespace engine
namespace Sorvane::Variables {
class ShortDoubleVariable;
}
namespace Dev::Scripts::GamePlay {
class Item;
}

namespace content::dressup {

/// What a designer sets on one catalogue entry.
struct EntrySpec {
    Dev::Scripts::GamePlay::EquipType type = Dev::Scripts::GamePlay::EquipType::EquipSlot;
    engine::Sprite* icon = nullptr;
    engine::Sprite* worn = nullptr;
    int32_t price = 0;
    bool ads = false;
    bool ownKey = false;
};

/// Art of an entry's frame, price tag and ad icon.
struct EntryArt {
    engine::Sprite* frame = nullptr;
    engine::Sprite* priceTag = nullptr;
    engine::Sprite* adsIcon = nullptr;
};

/// One catalogue entry on a page: a button whose own image is the frame, the thumbnail as its second image, the
/// price tag with its text and the ad icon. `placement` is its square on the page (lower-left corner and size).
Dev::Scripts::GamePlay::Item& BuildEntry(engine::Transform& page, const std::string& name, engine::Rect placement,
                                         const EntrySpec& spec, const EntryArt& art,
                                         Sorvane::Variables::ShortDoubleVariable* money);

} // namespace content::dressup
