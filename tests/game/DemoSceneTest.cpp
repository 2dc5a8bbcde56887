#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/scenes/DemoScenes.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SliderFill.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/CoinCorner.h"
#include "framework/ui/popups/BasePopupController.h"
#include "framework/variables/ShortDoubleVariable.h"
#include "tests/support/Fixture.h"

namespace {

class DemoSceneTest : public testsupport::EngineTest {
protected:
    void Start() {
        Eng().LoadScene(content::RegisterContent(Eng()));
        Eng().RunFor(4.0); // the launching bar, then the home screen
    }
    void Tap(engine::Vector2 at) {
        Input().InjectTap(at);
        Frames(1);
    }
    template <class T> T* Named(const std::string& name, bool includeInactive = false) {
        for (T* t : Eng().FindObjectsOfType<T>(includeInactive)) {
            if (t->GetGameObject().Name() == name) {
                return t;
            }
        }
        return nullptr;
    }
    static engine::Vector2 Centre(const engine::RectTransform& rect) {
        engine::Vector3 c[4];
        rect.GetWorldCorners(c);
        return ((c[0] + c[2]) / 2).xy();
    }
    double Money() {
        return Eng().LoadAsset<Sorvane::Variables::ShortDoubleVariable>("money")->Value().Value();
    }
};

TEST_F(DemoSceneTest, TheHomeScreenOpensBehindTheLaunchingBar) {
    Start();
    EXPECT_EQ(Eng().ActiveScene().Name(), content::kDemoHomeScene);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

TEST_F(DemoSceneTest, ButtonsShowAPopupFlyCoinsAndChangeTheScene) {
    Start();
    auto* stack = Eng().FindFirstObjectOfType<Sorvane::UI::Popups::BasePopupController>();
    ASSERT_NE(stack, nullptr);
    Tap({540, 1080});
    ASSERT_NE(stack->Current(), nullptr);
    Eng().RunFor(0.5);
    Tap({540, 720}); // the popup's close button
    Eng().RunFor(0.5);
    EXPECT_EQ(stack->Current(), nullptr);

    Tap({540, 860});
    EXPECT_EQ(Money(), 0); // paid when the coins land, not at the tap
    Eng().RunFor(4.0);
    EXPECT_EQ(Money(), 100);

    Tap({540, 640});
    Eng().RunFor(4.0);
    EXPECT_EQ(Eng().ActiveScene().Name(), content::kDemoPlayScene);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

TEST_F(DemoSceneTest, TheLaunchingBarFillsAsTheLoadGoesOn) {
    Eng().LoadScene(content::RegisterContent(Eng()));
    std::vector<float> widths;
    for (double t : {0.1, 0.5, 1.0}) {
        Eng().RunFor(t - Eng().UnscaledTime());
        auto* fill = Named<engine::SliderFill>("Fill");
        ASSERT_NE(fill, nullptr);
        auto& rect = static_cast<engine::RectTransform&>(fill->GetTransform());
        widths.push_back(fill->FilledRect(rect.GetRect()).width);
    }
    EXPECT_GT(widths[0], 0);
    EXPECT_GT(widths[1], widths[0] + 200);
    EXPECT_GT(widths[2], widths[1] + 200);
    EXPECT_LE(widths[2], 800);
}

TEST_F(DemoSceneTest, TheCounterSlidesInAndCoinsSetOffFromTheButtonsCentre) {
    Start();
    auto* corner = Eng().FindFirstObjectOfType<Sorvane::UI::CoinCorner>();
    ASSERT_NE(corner, nullptr);
    EXPECT_FLOAT_EQ(corner->rect->AnchoredPosition().x, 0); // shown by the loading-done event

    auto* button = Named<engine::Button>("FlyCoins");
    ASSERT_NE(button, nullptr);
    engine::Vector2 from = Centre(static_cast<engine::RectTransform&>(button->GetTransform()));
    Tap(from);
    Frames(1); // the coins are made at the end of the tap's frame
    int coins = 0;
    for (auto* rect : Eng().FindObjectsOfType<engine::RectTransform>()) {
        if (rect->GetGameObject().Name() == "Coin(Clone)") {
            ++coins;
            engine::Vector2 at = Centre(*rect);
            EXPECT_NEAR(at.x, from.x, 30);
            EXPECT_NEAR(at.y, from.y, 30);
        }
    }
    EXPECT_GE(coins, 5);
}

// The logo of the scene-change cover, drawn: its box stays centred on the screen while it pulses.
TEST_F(DemoSceneTest, TheLoadingLogoScalesAboutItsCentre) {
    Start();
    auto& renderer = Eng().GetService<engine::SceneRenderer>();
    Tap({540, 640}); // change the scene
    struct Box {
        int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
    };
    std::vector<Box> boxes;
    for (double wait : {1.15, 0.3}) { // the cover is opaque and the logo pulses after one second
        Eng().RunFor(wait);
        renderer.RenderFrame();
        engine::Image frame = renderer.Frame().ReadPixels(renderer.Frame().Bounds());
        auto gold = [&](int x, int y) {
            engine::Color32 c = frame.GetPixel(x, y);
            return c.r > 200 && c.g > 140 && c.b < 110;
        };
        Box box;
        for (int x = 0; x < frame.Width(); ++x) {
            if (gold(x, frame.Height() / 2)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
            }
        }
        for (int y = 0; y < frame.Height(); ++y) {
            if (gold(frame.Width() / 2, y)) {
                box.bottom = std::min(box.bottom, y);
                box.top = std::max(box.top, y);
            }
        }
        boxes.push_back(box);
    }
    for (const Box& b : boxes) {
        ASSERT_GT(b.right, b.left);
        EXPECT_NEAR((b.left + b.right) / 2.0, 540, 2);
        EXPECT_NEAR((b.bottom + b.top) / 2.0, 960, 2);
    }
    EXPECT_GT(boxes[1].right - boxes[1].left, boxes[0].right - boxes[0].left + 4); // it grew in between
}

} // namespace
