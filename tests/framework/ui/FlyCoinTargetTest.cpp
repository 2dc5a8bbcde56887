/*
 * Checks FlyCoinTarget, which bursts ten coins from a payer's position, flies them to a target
 * rect and then runs the request's callback. As the engine's generator is seeded, Draw can replay
 * the same numbers and predict each coin's path and landing time. Other tests move the target,
 * overlap two requests or interrupt the flight, and count the callbacks, which must come to one
 * per request. Positions are compared in the coordinates of Root, the coins' parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasScaler.h"
#include "framework/events/FlyCoinData.h"
#include "framework/events/FlyCoinEvent.h"
#include "framework/events/FlyCoinEventListener.h"
#include "framework/scripts/common/FlyCoinTarget.h"
#include "tests/framework/ui/CoinFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Sorvane::Events::FlyCoinData;
using Sorvane::Scripts::Common::FlyCoinTarget;
using uitest::Near;

/// Root (scaled canvas, the coins' container) > Panel > Target and Effect.
class FlyCoinTargetTest : public cointest::CoinTest {
protected:
    FlyCoinTargetTest() {
        // The authored scale of 2 lets the later check for scale 1 prove that the effect sets it,
        // and the canvas on each coin is needed for the sorting-layer check.
        RegisterCoin(true, 2);
        auto& canvas = MakeCanvas("Root");
        canvas.GetGameObject().AddComponent<engine::CanvasScaler>();
        root = &RectOf(canvas);
        auto& panel = MakeRect("Panel", root);
        target = &MakeRect("Target", &panel);
        target->SetAnchoredPosition({200, 600});
        auto& go = MakeRect("Effect", &panel).GetGameObject();
        go.SetActive(false);
        effect = &go.AddComponent<FlyCoinTarget>();
        effect->rect = target;
        effect->flyCoinPrefab = coinTemplate;
        go.SetActive(true);
        Frames();
    }
    Vector2 World(Vector2 local) const { return root->TransformPoint(Vector3(local)).xy(); }
    // The callback keeps the pointer, so the int must outlive the flight.
    FlyCoinData Request(int* calls) {
        return FlyCoinData(World(kStart), [calls] { ++*calls; });
    }
    /// Sets the seed and returns the ten coins' draws.
    std::vector<cointest::CoinDraws> Seeded(uint64_t seed) {
        // Has to run before the request, which draws from the same engine generator. The number of
        // coins is fixed, so no count is drawn ahead of them; equal bounds pin the delay to 0.2 s
        // while keeping its place in the draw order.
        Eng().GetRandom().Seed(seed);
        engine::Random expected(seed);
        return Draw(expected, 10, 0.2f, 0.2f);
    }

    static constexpr Vector2 kStart{-100, -400};
    engine::RectTransform* root = nullptr;
    engine::RectTransform* target = nullptr;
    FlyCoinTarget* effect = nullptr;
};

TEST_F(FlyCoinTargetTest, TenCoinsBurstInDrawOrderAndLandOnTheTargetBeforeOneCallback) {
    const auto draws = Seeded(5);
    int calls = 0;
    size_t landedAtCompletion = 0;
    effect->FlyCoin(FlyCoinData(World(kStart), [&] {
        ++calls;
        landedAtCompletion = landings.size();
    }));
    Frames();
    const double appeared = Eng().GameTime();
    auto coins = Coins(*root);
    ASSERT_EQ(coins.size(), 10u);
    EXPECT_EQ(effect->flyCoins.size(), 10u);
    for (auto* coin : coins) {
        EXPECT_TRUE(Near(coin->AnchoredPosition(), kStart));
        EXPECT_TRUE(Near(coin->LocalScale(), Vector3(1, 1, 1)));
        EXPECT_EQ(coin->GetGameObject().GetComponent<engine::Canvas>()->SortingLayerName(), "UI");
    }
    // Long enough for the 0.3 s burst but not for the 0.2 s delay after it, so each coin rests at
    // its circle point times 70.
    Frames(19);
    for (size_t i = 0; i < coins.size(); ++i) {
        EXPECT_TRUE(Near(coins[i]->AnchoredPosition(), kStart + draws[i].circle * 70, 1e-2f)) << "coin " << i;
    }
    int frames = FramesUntil([&calls] { return calls > 0; });
    // One of the 19 frames already fell after the burst, hence the + 1. If the longest flight
    // drawn is 0.9 s, the callback is due 0.2 + 0.9 = 1.1 s after the burst.
    double seconds = (frames + 1) / 60.0;
    EXPECT_GE(seconds, LongestLeg(draws) - 1e-4);
    EXPECT_LE(seconds, LongestLeg(draws) + 3.0 / 60);
    EXPECT_EQ(landedAtCompletion, 10u);
    for (const auto& landing : landings) {
        EXPECT_TRUE(Near(landing.position, {200, 600}, 1e-2f));
        const auto& d = draws[landing.index];
        EXPECT_NEAR(landing.time - appeared, 0.3 + d.delay + d.duration, 2.5 / 60) << "coin " << landing.index;
    }
    EXPECT_TRUE(effect->flyCoins.empty());
    Frames(120);
    EXPECT_EQ(calls, 1);
}

TEST_F(FlyCoinTargetTest, CoinsFollowTheTargetWhileItMoves) {
    int calls = 0;
    effect->FlyCoin(Request(&calls));
    // No coin can land before 0.3 + 0.2 + 0.5 = 1 s, so at 0.5 s all ten are still under way when
    // the target moves.
    Frames(30);
    target->SetAnchoredPosition({-300, 100});
    FramesUntil([&calls] { return calls > 0; });
    ASSERT_EQ(landings.size(), 10u);
    for (const auto& landing : landings) {
        EXPECT_TRUE(Near(landing.position, {-300, 100}, 1e-2f));
    }
}

TEST_F(FlyCoinTargetTest, ANewRequestReplacesTheRunningOneWhichCompletesAtOnceWhileItsCoinsStillLand) {
    // Through the authored wiring: a fly-coin listener bound to FlyCoin.
    auto& event = Eng().CreateAsset<Sorvane::Events::FlyCoinEvent>("FlyCoin");
    auto& go = engine::GameObject::Create("Listener");
    go.SetActive(false);
    auto& listener = go.AddComponent<Sorvane::Events::FlyCoinEventListener>();
    listener.event = &event;
    listener.response.AddAuthored(*effect, &FlyCoinTarget::FlyCoin);
    go.SetActive(true);

    int first = 0;
    int second = 0;
    event.Raise(Request(&first));
    Frames(20);
    event.Raise(Request(&second));
    // Checked without stepping a frame: the second request itself completes the first. The first
    // ten coins stay alive, which makes 20 one frame later.
    EXPECT_EQ(first, 1);
    Frames();
    EXPECT_EQ(Coins(*root).size(), 20u);
    FramesUntil([&second] { return second > 0; });
    Frames(120);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(landings.size(), 20u);
    EXPECT_TRUE(Coins(*root).empty());
    EXPECT_TRUE(effect->flyCoins.empty());
}

class FlyCoinTargetDisableTest : public FlyCoinTargetTest, public ::testing::WithParamInterface<int> {};

TEST_P(FlyCoinTargetDisableTest, DisablingDuringAFlightDestroysTheCoinsAndCompletesAtOnce) {
    int calls = 0;
    effect->FlyCoin(Request(&calls));
    Frames(GetParam());
    // The component alone: its routine survives a disable unless the disable step stops it.
    effect->SetEnabled(false);
    // The callback and the emptied list are due inside SetEnabled, while the coin objects are
    // checked one frame later. With 0 frames no coin exists yet, and that check shows that none
    // appears afterwards.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(effect->flyCoins.empty());
    Frames();
    EXPECT_TRUE(Coins(*root).empty());
    Frames(180);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Coins(*root).empty());

    // Enabled again, the stale handle is stopped harmlessly and a new request completes.
    effect->SetEnabled(true);
    effect->FlyCoin(Request(&calls));
    Frames(180);
    EXPECT_EQ(calls, 2);
}

// Before the coins appear (same frame as the request), and in mid-flight.
INSTANTIATE_TEST_SUITE_P(Frames, FlyCoinTargetDisableTest, ::testing::Values(0, 25));

enum class CutShort { DestroyTarget, DeactivatePanel, PauseTime };

class FlyCoinTargetCutShortTest : public FlyCoinTargetTest, public ::testing::WithParamInterface<CutShort> {};

TEST_P(FlyCoinTargetCutShortTest, AFlightCutShortCompletesExactlyOnce) {
    int calls = 0;
    effect->FlyCoin(Request(&calls));
    Frames(25);
    switch (GetParam()) {
    case CutShort::DestroyTarget:
        // Destroys the object carrying the effect, while the rect it aims at stays alive. `effect`
        // must not be used after this.
        engine::Destroy(&effect->GetGameObject());
        break;
    case CutShort::DeactivatePanel:
        // The panel holds both the target and the effect, so the effect goes inactive with it, but
        // the coins hang under Root and are not deactivated.
        target->Parent()->GetGameObject().SetActive(false);
        break;
    case CutShort::PauseTime:
        engine::Time::SetTimeScale(0);
        break;
    }
    Frames(2);
    EXPECT_EQ(calls, 1);
    // With time running again, a routine left over from the pause would have 3 s to call back a
    // second time.
    engine::Time::SetTimeScale(1);
    Frames(180);
    EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, FlyCoinTargetCutShortTest,
                         ::testing::Values(CutShort::DestroyTarget, CutShort::DeactivatePanel, CutShort::PauseTime));

} // namespace
