/*
 * Plays the demo scenes from the outside: taps go in at fixed screen points, engine time is run
 * forward, and the outcome is read from the active scene, the popup stack and the money asset.
 * Every test begins with the launch and ends by checking that no exception was logged. A tap that
 * misses its button shows up as a wrong scene, popup or balance, so moving a button in the layout
 * means changing the coordinates here.
 */
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/scenes/DemoScenes.h"
#include "engine/platform/AppInfo.h"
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
    // Runs one frame after the tap so that a check on the next line already sees its immediate
    // effect.
    void Tap(engine::Vector2 at) {
        Input().InjectTap(at);
        Frames(1);
    }
    double Money() { return Eng().LoadAsset<Sorvane::Variables::ShortDoubleVariable>("money")->Value().Value(); }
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

TEST_F(DemoSceneTest, TheKitSheetOpensInTheDevicesLanguageAndClosesBackHome) {
    // Set before the launch, so the language is in place before any scene is loaded; the expected
    // scene name then ends in .ru.
    Eng().GetAppInfo().SetSystemLanguageOverride(engine::SystemLanguage::Russian);
    Start();
    Tap({540, 360});
    Frames(2);
    EXPECT_EQ(Eng().ActiveScene().Name(), "KitSheet.ru");
    Tap({990, 1850}); // the card's close button
    Frames(2);
    EXPECT_EQ(Eng().ActiveScene().Name(), content::kDemoHomeScene);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

} // namespace
