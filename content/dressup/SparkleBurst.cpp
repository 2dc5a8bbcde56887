/*
 * Polls the play count of the particle system on its own object at each update and answers a
 * change with eight sparkle children. Three tweens per sparkle run side by side for 0.6 seconds,
 * and the end of the fade destroys it.
 */
#include "content/dressup/SparkleBurst.h"

#include <cmath>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"

namespace content::dressup {

void SparkleBurst::OnUpdate() {
    auto* particles = GetComponent<engine::ParticleSystem>();
    if (!particles || particles->PlayCount() == seen_) {
        return;
    }
    // Several plays between two updates give one burst.
    seen_ = particles->PlayCount();
    constexpr int kCount = 8;
    for (int i = 0; i < kCount; ++i) {
        engine::GameObject& go = engine::GameObject::CreateWith<engine::RectTransform>("Sparkle", &GetTransform());
        auto& rt = dynamic_cast<engine::RectTransform&>(go.GetTransform());
        rt.SetSizeDelta({56, 56});
        rt.SetAnchoredPosition({0, 0});
        auto& image = go.AddComponent<engine::SpriteImage>();
        image.SetSprite(sparkle.Get());
        image.SetRaycastTarget(false);
        // Steps of 45 degrees; even sparkles stop at radius 150, odd ones at 190.
        const float a = 6.2831853f * static_cast<float>(i) / kCount;
        const float r = 150 + 40 * static_cast<float>(i % 2);
        engine::Tweens::AnchorPos(rt, {r * std::cos(a), r * std::sin(a)}, 0.6f).SetEase(engine::Ease::OutQuad);
        engine::Tweens::LocalRotate(rt, {0, 0, 180}, 0.6f);
        // The sparkle may be gone before its fade ends.
        engine::Ref<engine::GameObject> ref(&go);
        engine::Tweens::Fade(image, 0.0f, 0.6f).SetEase(engine::Ease::InQuad).OnComplete([ref] {
            if (ref) {
                engine::Destroy(ref.Get());
            }
        });
    }
}

} // namespace content::dressup
