/*
 * Covers two popup behaviours: a single GamePopupController holds the shared instance at a time,
 * and HomePopup sends its analytics before it asks for a scene. For the second, a listener on the
 * loading event records the request together with the number of events sent so far. Comparing that
 * number with the final list proves the order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "framework/events/LoadingScreenEvent.h"
#include "framework/variables/IntegerVariable.h"
#include "game/ui/GameScene/GamePopupController.h"
#include "game/ui/HomeScene/HomePopup.h"
#include "tests/support/Fixture.h"

namespace {

using Dev::Scripts::UI::GameScene::GamePopupController;
using engine::GameObject;

class PopupControllerTest : public testsupport::EngineTest {};

TEST_F(PopupControllerTest, OnlyTheFirstPlayControllerOfASceneKeepsItsComponent) {
    GameObject& first = GameObject::Create("First");
    auto& kept = first.AddComponent<GamePopupController>();
    GameObject& second = GameObject::Create("Second");
    // The returned reference is not kept, because the component it names is already gone when the
    // next checks run.
    second.AddComponent<GamePopupController>();
    EXPECT_EQ(GamePopupController::Instance(), &kept);
    EXPECT_EQ(second.GetComponent<GamePopupController>(), nullptr) << "its own component goes at once";
    EXPECT_TRUE(second.ActiveSelf()) << "its object stays";
    engine::DestroyImmediate(&first);
    EXPECT_EQ(GamePopupController::Instance(), nullptr) << "a destroyed controller counts as none";
    // The slot must be free again after the destruction, so that a later controller can claim it.
    auto& next = GameObject::Create("Next").AddComponent<GamePopupController>();
    EXPECT_EQ(GamePopupController::Instance(), &next);
}

/// Records what had been sent when each scene request was raised.
class RequestProbe : public Sorvane::Events::IEventListener<Sorvane::Events::LoadingScreenData> {
public:
    void OnEventRaised(const Sorvane::Events::LoadingScreenData& data) override {
        // std::to_string prints a floating-point value with six decimals, so a load time of 4 for
        // GameScene becomes "GameScene 4.000000 launching".
        scenes.push_back(data.Scene + " " + std::to_string(data.MinLoadTime) + (data.IsLaunching ? " launching" : ""));
        // Sampled inside the callback, since a count read after the button call could not tell
        // events sent before the request from those sent after it.
        sentBefore.push_back(engine::sdk::AnalyticsSdk::Current().Events().size());
    }
    std::vector<std::string> scenes;
    std::vector<size_t> sentBefore;
};

// One button press: the level and the button going in, then the events in sending order and the
// scene expected out.
struct EntryCase {
    int32_t level;
    bool contest;
    std::vector<std::string> events;
    const char* scene;
};
class HomeEntry : public PopupControllerTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(HomeEntry, SendsItsEventsBeforeTheSceneRequest) {
    engine::sdk::AnalyticsSdk::Current().SetAnalyticsCollectionEnabled(true);
    auto& event = Eng().CreateAsset<Sorvane::Events::LoadingScreenEvent>("loadingScreenEvent");
    auto& level = Eng().CreateAsset<Sorvane::Variables::IntegerVariable>("currentLevel");
    level.SetValue(GetParam().level);
    RequestProbe probe;
    event.AddListener(&probe);
    auto& popup = GameObject::Create("HomePopup").AddComponent<Dev::Scripts::UI::HomeScene::HomePopup>();
    // Both assets are wired before either Play method is called.
    popup.loadingScreenEvent = &event;
    popup.currentLevel = &level;
    GetParam().contest ? popup.PlayBattleGame() : popup.PlayGame();
    std::vector<std::string> sent;
    for (const auto& e : engine::sdk::AnalyticsSdk::Current().Events()) {
        sent.push_back(e.name);
    }
    EXPECT_EQ(sent, GetParam().events);
    EXPECT_EQ(probe.scenes, (std::vector<std::string>{std::string(GetParam().scene) + " 4.000000 launching"}));
    // A single entry equal to the full count means one request was raised and no event followed
    // it.
    EXPECT_EQ(probe.sentBefore, (std::vector<size_t>{GetParam().events.size()}));
    // The probe lives on the stack while the event is an engine asset, so it is removed before it
    // goes out of scope.
    event.RemoveListener(&probe);
}

// The battle event's number is the current level minus one: level 1 gives After_0 and level 6
// gives After_5. The story button sends one event without a number.
INSTANTIATE_TEST_SUITE_P(Buttons, HomeEntry,
                         ::testing::Values(EntryCase{1, false, {"Story_Mode"}, "GameScene"},
                                           EntryCase{1, true, {"Battle_Mode", "Choose_Battle_After_0"}, "BattleScene"},
                                           EntryCase{
                                               6, true, {"Battle_Mode", "Choose_Battle_After_5"}, "BattleScene"}));

} // namespace
