#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/ui/TextLabel.h"
#include "framework/variables/ShortDoubleVariable.h"
#include "tests/game/scenario/GameFixture.h"

namespace {

using engine::Clock;

class MoneyDisplayScenarioTest : public gametest::GameTest {
protected:
    void TearDown() override {
        GameTest::TearDown();
        Clock::ClearOverride();
    }
    Sorvane::Variables::ShortDoubleVariable& Money() {
        return Asset<Sorvane::Variables::ShortDoubleVariable>(content::assets::kMoney);
    }
    /// The visible texts showing one of `forms`: the money written by the money bar ("1.2K") or in the
    /// counter's own short form ("1.3k").
    std::vector<std::string> Showing(const std::vector<std::string>& forms) {
        std::vector<std::string> out;
        for (engine::TextLabel* label : Eng().FindObjectsOfType<engine::TextLabel>()) {
            if (label->GetGameObject().ActiveInHierarchy() && label->Enabled() &&
                std::find(forms.begin(), forms.end(), label->GetText()) != forms.end()) {
                out.push_back(label->GetText());
            }
        }
        return out;
    }
};

TEST_F(MoneyDisplayScenarioTest, EveryMainSceneShowsTheMoneyOnceInOneForm) {
    Clock::SetNowOverride(engine::DateTime(2027, 3, 1, 10, 0, 0));
    Boot();
    // 1250 reads 1.2K in the money bar's rounding (ties to even) and 1.3k in the counter's own short form.
    Money().SetValue(Sorvane::DataType::ShortDouble(1250));
    for (const char* scene : {"GameScene", "BattleScene", "HomeScene"}) {
        Eng().LoadScene(scene);
        ASSERT_TRUE(WaitForScene(scene)) << scene;
        Eng().RunFor(1.0);
        EXPECT_EQ(Showing({"1.2K", "1.3k"}), std::vector<std::string>{"1.2K"}) << scene;
    }
    // At rest after the daily coins have landed the one text shows the new amount.
    Tap("DailyButton");
    Eng().RunFor(0.5);
    Tap("Day1");
    Eng().RunFor(3.0);
    ASSERT_EQ(Money().Value().Value(), 1260);
    EXPECT_EQ(Showing({"1.2K", "1.3K", "1.3k"}), std::vector<std::string>{"1.3K"});
}

} // namespace
