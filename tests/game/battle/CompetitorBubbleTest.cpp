/*
 * Builds a small bubble hierarchy in code and checks that the bubble starts hidden, and that
 * DoEnable puts its sprite on the second image and scales that image to fit. The counter-cases are
 * a bubble with one image and a bubble with no sprite, where nothing may change.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"
#include "game/battle/CompetitorBubble.h"
#include "tests/support/Fixture.h"

namespace {

using Dev::Scripts::GamePlay::Battle::CompetitorBubble;

class CompetitorBubbleTest : public testsupport::EngineTest {
protected:
    engine::Sprite& Wide() {
        auto& texture = engine::Engine::Current().CreateAsset<engine::Texture>("Wide");
        texture.SetPixels(engine::Image(260, 130, engine::PixelFormat::Rgba32));
        return engine::Sprite::Create(texture, {0, 0, 260, 130});
    }
    /// A bubble object with `images` images: its own backing first, then children.
    CompetitorBubble& Bubble(int images) {
        // CompetitorBubble goes on last, when the images already exist, so whatever it does on
        // creation meets a complete hierarchy. With images = 3 there is the root's own image and
        // two children.
        engine::GameObject& go = engine::GameObject::CreateWith<engine::RectTransform>("Bubble");
        for (int i = 0; i < images; ++i) {
            engine::GameObject& holder =
                i == 0 ? go : engine::GameObject::CreateWith<engine::RectTransform>("Image", &go.GetTransform());
            holder.AddComponent<engine::SpriteImage>();
        }
        return go.AddComponent<CompetitorBubble>();
    }
};

TEST_F(CompetitorBubbleTest, HidesItselfWhenCreated) {
    EXPECT_FALSE(Bubble(2).GetGameObject().ActiveSelf());
}

TEST_F(CompetitorBubbleTest, DoEnableFitsTheSecondImageTo65PixelsOnItsLongerSide) {
    engine::Sprite& wide = Wide();
    CompetitorBubble& bubble = Bubble(3);
    bubble.sprite = &wide;
    bubble.DoEnable();
    // Inactive objects are asked for as well, because the bubble hides itself on creation. The
    // root's own image comes first, so index 1 is the first child.
    const auto images = bubble.GetGameObject().GetComponentsInChildren<engine::SpriteImage>(true);
    EXPECT_EQ(images[0]->GetSprite(), nullptr) << "the backing keeps its picture";
    EXPECT_EQ(images[1]->GetSprite(), &wide);
    // The longer side is 260, so the scale is 65 / 260 = 0.25 and the picture shows at 65 by 32.5.
    EXPECT_FLOAT_EQ(images[1]->GetTransform().LocalScale().x, 0.25f);
    EXPECT_EQ(images[2]->GetSprite(), nullptr);
}

TEST_F(CompetitorBubbleTest, DoEnableDoesNothingWithoutASecondImageOrASprite) {
    engine::Sprite& wide = Wide();
    CompetitorBubble& lone = Bubble(1);
    lone.sprite = &wide;
    lone.DoEnable();
    EXPECT_EQ(lone.GetGameObject().GetComponent<engine::SpriteImage>()->GetSprite(), nullptr);
    CompetitorBubble& empty = Bubble(2);
    empty.DoEnable();
    const auto images = empty.GetGameObject().GetComponentsInChildren<engine::SpriteImage>(true);
    EXPECT_EQ(images[1]->GetSprite(), nullptr);
    // An unchanged scale shows that the fitting is skipped along with the sprite.
    EXPECT_FLOAT_EQ(images[1]->GetTransform().LocalScale().x, 1.0f);
}

} // namespace
