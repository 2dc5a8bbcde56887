/*
 * Checks three small components on bare objects, without a game scene: a scale that depends on the
 * screen's shape, a pop animation that restarts on enable, and a money label fed by a variable's
 * change event. Each test builds its own object, and the order of setup matters, because the
 * components act when they are enabled or in their first frame.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextLabel.h"
#include "framework/pattern/GameUtils.h"
#include "framework/variables/ShortDoubleVariable.h"
#include "framework/variables/ShortDoubleVariableListener.h"
#include "game/ui/MoneyBar.h"
#include "game/ui/UICheckScale.h"
#include "game/utils/ZoomEffect.h"
#include "tests/support/Fixture.h"

namespace {

// One screen size, whether the panel should be scaled on it, and the text the log must contain.
struct AspectCase {
    int width, height;
    bool scaled;
    const char* line;
};
class AspectCheck : public testsupport::EngineTest, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(AspectCheck, OnlyASixteenByNineScreenTakesTheScale) {
    engine::Screen::Current().SetSize(GetParam().width, GetParam().height);
    auto& go = engine::GameObject::CreateWith<engine::RectTransform>("Panel");
    // The value is set after the component is added, so the scale has to be applied later, in the
    // frame that follows.
    go.AddComponent<Dev::Scripts::UI::UICheckScale>().scaleValue = 0.9f;
    Frames(1);
    EXPECT_EQ(go.GetTransform().LocalScale().x, GetParam().scaled ? 0.9f : 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, GetParam().line));
}

// The logged ratio is width over height: 1080 / 2400 gives 0.45 and 1920 / 1080 gives 1.78. The
// landscape screen therefore isn't scaled, although its sides are also 16 to 9.
INSTANTIATE_TEST_SUITE_P(Screens, AspectCheck,
                         ::testing::Values(AspectCase{1080, 1920, true,
                                                      "This device has a 16:9 aspect ratio (e.g., 1080x1920)."},
                                           AspectCase{1080, 2400, false, "Current aspect ratio: 0.45"},
                                           AspectCase{1920, 1080, false, "Current aspect ratio: 1.78"}));

class SmallEffectsTest : public testsupport::EngineTest {};

TEST_F(SmallEffectsTest, AZoomPopReplaysFromItsStartScaleOnEveryEnable) {
    auto& go = engine::GameObject::Create("Pop");
    go.AddComponent<Dev::Scripts::Utils::ZoomEffect>();
    // No frame has run yet, so the zero scale must be set as the component is added; otherwise the
    // object would flash at full size.
    EXPECT_EQ(go.GetTransform().LocalScale().x, 0.0f);
    // The pop overshoots to about 1.5 at 0.15 s and has settled at exactly 1 by 0.35 s.
    Eng().RunFor(0.15);
    EXPECT_NEAR(go.GetTransform().LocalScale().x, 1.5f, 0.05f);
    Eng().RunFor(0.2);
    EXPECT_FLOAT_EQ(go.GetTransform().LocalScale().x, 1.0f);
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(go.GetTransform().LocalScale().x, 0.0f);
    Eng().RunFor(0.4);
    EXPECT_FLOAT_EQ(go.GetTransform().LocalScale().x, 1.0f);
}

TEST_F(SmallEffectsTest, TheMoneyTextFollowsEveryChangeAtOnceWithItsSuffix) {
    auto& money = Eng().CreateAsset<Sorvane::Variables::ShortDoubleVariable>("money");
    money.isRaiseEvent = true;
    auto& go = engine::GameObject::CreateWith<engine::RectTransform>("MoneyBar");
    auto& text = go.AddComponent<engine::TextLabel>();
    auto& bar = go.AddComponent<Dev::Scripts::UI::MoneyBar>();
    bar.txt = &text;
    // The listener is added while the object is off, so that its event and response are in place
    // before it is first enabled.
    go.SetActive(false);
    auto& listener = go.AddComponent<Sorvane::Variables::ShortDoubleVariableListener>();
    listener.event = &money;
    listener.response.AddListener(bar, &Dev::Scripts::UI::MoneyBar::OnChange);
    go.SetActive(true);
    for (double value : {950.0, 1500.0, 2500000.0, 3200000000.0}) {
        money.SetValue(Sorvane::DataType::ShortDouble(value));
        // No frame runs between the change and this check, so the text must be updated within
        // SetValue. The expected string comes from the shared formatter, so this tests the wiring
        // more than the format.
        EXPECT_EQ(text.GetText(), Root::Scripts::Pattern::GameUtils::FormatMoneyK(value, 1));
    }
    // The label still shows the last value, 3.2 billion, whose suffix is B.
    EXPECT_NE(text.GetText().find('B'), std::string::npos);
}

} // namespace
