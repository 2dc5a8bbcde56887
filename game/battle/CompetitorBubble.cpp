/*
 * Hides an opponent's item bubble on creation, until FashionScore activates its object, and scales
 * the item picture to a fixed size.
 */
#include "game/battle/CompetitorBubble.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/SpriteImage.h"

namespace Dev::Scripts::GamePlay::Battle {

void CompetitorBubble::OnCreate() {
    GetGameObject().SetActive(false);
}

void CompetitorBubble::DoEnable() {
    const auto images = GetGameObject().GetComponentsInChildren<engine::SpriteImage>(true);
    if (images.size() < 2 || !sprite) {
        return;
    }
    engine::SpriteImage& image = *images[1];
    image.SetSprite(sprite.Get());
    image.SetNativeSize();
    const engine::Rect rect = sprite->GetRect();
    const float larger = std::max(rect.width, rect.height);
    if (larger > 0) {
        // One factor for both sides keeps the proportions: a 130 by 260 sprite gets 65 / 260 =
        // 0.25 and shows at 32.5 by 65.
        const float k = 65.0f / larger;
        image.GetTransform().SetLocalScale({k, k, k});
    }
}

} // namespace Dev::Scripts::GamePlay::Battle
