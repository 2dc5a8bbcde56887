/*
 * Drives CoinCorner through whole flights of coins and checks where and when each coin ends, and
 * that the payer's callback runs exactly once however the flight ends. Expected values come from a
 * second random generator with the engine's seed, which replays the draws in the order the
 * component makes them. Coins report their own destruction to `landings`, so time and place can be
 * compared coin by coin. The remaining tests cover the amount text and the counter's slide in and
 * out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/TextLabel.h"
#include "framework/events/FlyCoinData.h"
#include "framework/events/FlyCoinEvent.h"
#include "framework/events/FlyCoinEventListener.h"
#include "framework/events/ShortDoubleEvent.h"
#include "framework/events/ShortDoubleEventListener.h"
#include "framework/ui/CoinCorner.h"
#include "tests/framework/ui/CoinFixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Sorvane::DataType::ShortDouble;
using Sorvane::Events::FlyCoinData;
using Sorvane::UI::CoinCorner;
using uitest::Near;

/// Canvas > Container > Bar > Corner: the coins live under the counter's grandparent, the container.
class CoinCornerTest : public cointest::CoinTest {
protected:
    CoinCornerTest() {
        // Comes first because it sets coinTemplate, which is handed to the corner below.
        RegisterCoin(false);
        auto& canvas = MakeCanvas("Canvas");
        container = &MakeRect("Container", &T(canvas));
        auto& bar = MakeRect("Bar", container);
        counter = &MakeRect("Corner", &bar);
        counter->SetSizeDelta({200, 80});
        counter->SetAnchoredPosition({300, 700});
        auto& go = counter->GetGameObject();
        // Kept inactive while the component is added and filled in, so that it is first enabled
        // with rect, text and prefab in place.
        go.SetActive(false);
        corner = &go.AddComponent<CoinCorner>();
        corner->rect = counter;
        corner->text = &go.AddComponent<engine::TextLabel>();
        corner->flyCoinPrefab = coinTemplate;
        go.SetActive(true);
        Frames();
    }
    /// A point given in the container's coordinates, as the world position a payer passes.
    Vector2 World(Vector2 local) const { return container->TransformPoint(Vector3(local)).xy(); }

    engine::RectTransform* container = nullptr;
    engine::RectTransform* counter = nullptr;
    CoinCorner* corner = nullptr;
};

/// The middle of the hidden counter's left edge: x 400 - 100, y 700.
const Vector2 kDestination{300, 700};

class CoinCornerSeedTest : public CoinCornerTest, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(CoinCornerSeedTest, CoinsBurstAndLandInDrawOrderAndTheCallbackRunsOnceAfterTheLast) {
    Eng().GetRandom().Seed(GetParam());
    // The count is drawn first, then circle point, delay and duration coin by coin; an additional
    // or reordered draw in the component would shift the expectations. The integer range excludes
    // its upper bound, giving 5 to 9 coins.
    engine::Random expected(GetParam());
    const int count = expected.Range(5, 10);
    const auto draws = Draw(expected, count, 0.3f, 0.7f);
    const Vector2 start{-200, -300};

    int completions = 0;
    size_t landedAtCompletion = 0;
    // Notes how many coins had landed at the moment of the call; the size read later could not
    // tell whether the callback came too early.
    corner->FlyCoin(FlyCoinData(World(start), [&] {
        ++completions;
        landedAtCompletion = landings.size();
    }));
    Frames();
    const double appeared = Eng().GameTime();
    auto coins = Coins(*container);
    // Fatal on a mismatch, since the loops below index coins and draws by the same number.
    ASSERT_EQ(static_cast<int>(coins.size()), count);
    EXPECT_GE(count, 5);
    EXPECT_LE(count, 9);
    for (auto* coin : coins) {
        EXPECT_TRUE(Near(coin->AnchoredPosition(), start));
    }

    Frames(19); // the 0.3 s burst is over; every delay is longer than the frame after it
    for (int i = 0; i < count; ++i) {
        EXPECT_TRUE(Near(coins[i]->AnchoredPosition(), start + draws[i].circle * 200, 1e-2f)) << "coin " << i;
    }

    int frames = FramesUntil([&] { return completions > 0; });
    // Nineteen frames are 0.317 s, one frame past the 0.3 s burst, hence the + 1. The slowest coin
    // decides the end: a delay of 0.5 s and a flight of 0.9 s make 1.4 s, with up to three frames
    // of slack.
    double seconds = (frames + 1) / 60.0; // counted from the end of the burst
    EXPECT_GE(seconds, LongestLeg(draws) - 1e-4);
    EXPECT_LE(seconds, LongestLeg(draws) + 3.0 / 60);
    EXPECT_EQ(landedAtCompletion, static_cast<size_t>(count));
    ASSERT_EQ(landings.size(), static_cast<size_t>(count));
    // A landing's index is the order of creation, which matches the draw order because `built`
    // starts at 0 in each test.
    for (const auto& landing : landings) {
        EXPECT_TRUE(Near(landing.position, kDestination, 1e-2f));
        // Burst, delay and flight of this very coin, from the frame the coins appeared.
        const auto& d = draws[landing.index];
        EXPECT_NEAR(landing.time - appeared, 0.3 + d.delay + d.duration, 2.5 / 60) << "coin " << landing.index;
    }
    Frames(120);
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CoinCornerSeedTest, ::testing::Values(1u, 7u, 42u, 1234u, 99991u));

TEST_F(CoinCornerTest, TwoRequestsRunSideBySideEachCallingItsOwnCallback) {
    // Through the authored wiring: a fly-coin listener bound to FlyCoin.
    auto& event = Eng().CreateAsset<Sorvane::Events::FlyCoinEvent>("FlyCoin");
    auto& go = GameObject::Create("Listener");
    go.SetActive(false);
    auto& listener = go.AddComponent<Sorvane::Events::FlyCoinEventListener>();
    listener.event = &event;
    listener.response.AddAuthored(*corner, &CoinCorner::FlyCoin);
    go.SetActive(true);

    int first = 0;
    int second = 0;
    event.Raise(FlyCoinData(World({0, 0}), [&first] { ++first; }));
    // The second request arrives after 0.083 s, while the first is still in its burst. The longest
    // flight takes 0.3 + 0.7 + 1.0 = 2 s, so 180 frames leave a second to spare.
    Frames(5);
    event.Raise(FlyCoinData(World({50, 0}), [&second] { ++second; }));
    Frames(180);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // Every coin built has also been destroyed, whatever numbers the two requests drew.
    EXPECT_EQ(static_cast<int>(landings.size()), built);
    EXPECT_TRUE(Coins(*container).empty());
}

TEST_F(CoinCornerTest, TheLandingPointIsFixedWhenTheCoinsAppear) {
    bool done = false;
    corner->FlyCoin(FlyCoinData(World({0, 0}), [&done] { done = true; }));
    // The coins have to appear before the counter moves, because the landing point is taken at
    // that moment.
    Frames();
    counter->SetAnchoredPosition({0, -500});
    FramesUntil([&done] { return done; });
    // FramesUntil also returns on reaching its limit of 600 frames, so its return alone does not
    // prove completion.
    ASSERT_TRUE(done);
    for (const auto& landing : landings) {
        EXPECT_TRUE(Near(landing.position, kDestination, 1e-2f));
    }
}

TEST_F(CoinCornerTest, AFlightCutShortStillCompletesExactlyOnce) {
    int hidden = 0;
    int destroyed = 0;
    corner->FlyCoin(FlyCoinData(World({0, 0}), [&hidden] { ++hidden; }));
    Frames(10);
    corner->GetGameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(hidden, 1) << "a counter switched off pays without waiting for its coins";
    corner->GetGameObject().SetActive(true);
    corner->FlyCoin(FlyCoinData(World({0, 0}), [&destroyed] { ++destroyed; }));
    Frames(10);
    // Leaves `corner` dangling, so from here on only the two local counts are read.
    engine::DestroyImmediate(corner);
    Frames(1);
    EXPECT_EQ(destroyed, 1);
    Frames(180);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(CoinCornerTest, ARequestWithoutCallbackCompletesSilently) {
    corner->FlyCoin(FlyCoinData(World({0, 0}), {}));
    Frames(180);
    EXPECT_EQ(static_cast<int>(landings.size()), built);
    EXPECT_FALSE(log.ContainsSubstring(engine::LogLevel::Exception, ""));
}

// The first two act on the component, DeactivateBar on the counter's parent object, and the last
// two on the engine as a whole.
enum class CutShort { DisableCounter, DestroyCounter, DeactivateBar, PauseTime, ChangeScene };

class CoinCornerCutShortTest : public CoinCornerTest, public ::testing::WithParamInterface<CutShort> {};

TEST_P(CoinCornerCutShortTest, FlightsCutShortCompleteAtOnceAndExactlyOnce) {
    int first = 0;
    int second = 0;
    corner->FlyCoin(FlyCoinData(World({0, 0}), [&first] { ++first; }));
    // At the interruption the first flight is 18 frames old, at the end of its 0.3 s burst, and
    // the second 8 frames, still inside it, so two phases are covered at once.
    Frames(10);
    corner->FlyCoin(FlyCoinData(World({50, 0}), [&second] { ++second; }));
    Frames(8);
    switch (GetParam()) {
    case CutShort::DisableCounter:
        corner->SetEnabled(false);
        break;
    case CutShort::DestroyCounter:
        engine::Destroy(corner);
        break;
    case CutShort::DeactivateBar:
        counter->Parent()->GetGameObject().SetActive(false);
        break;
    case CutShort::PauseTime:
        // Game time stands still from here, so completion within two frames cannot wait for a
        // scaled delay to run out.
        engine::Time::SetTimeScale(0);
        break;
    case CutShort::ChangeScene:
        Eng().RegisterScene("Next", [] {});
        Eng().LoadScene("Next");
        break;
    }
    Frames(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // Lets time run again, so that a leftover routine would have 4 s in which to call back a
    // second time.
    engine::Time::SetTimeScale(1);
    Frames(240);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, CoinCornerCutShortTest,
                         ::testing::Values(CutShort::DisableCounter, CutShort::DestroyCounter, CutShort::DeactivateBar,
                                           CutShort::PauseTime, CutShort::ChangeScene));

TEST_F(CoinCornerTest, AFailingFlightStillCompletes) {
    // No grandparent to hold the coins: the flight fails, the payment does not.
    counter->SetParent(nullptr);
    int calls = 0;
    corner->FlyCoin(FlyCoinData(World({0, 0}), [&calls] { ++calls; }));
    Frames(3);
    EXPECT_EQ(calls, 1);
    Frames(60);
    EXPECT_EQ(calls, 1);
}

struct AmountCase {
    double value;
    const char* text;
};

class CoinCornerAmountTest : public CoinCornerTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(CoinCornerAmountTest, OnChangedShowsTheShortFormAndResizesTheCounterAtOnce) {
    // Ties the counter's width to its text, which makes the layout update visible through
    // SizeDelta.
    counter->GetGameObject().AddComponent<engine::ContentSizeFitter>().SetHorizontalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    auto& money = Eng().CreateAsset<Sorvane::Events::ShortDoubleEvent>("Money");
    auto& go = GameObject::Create("MoneyListener");
    go.SetActive(false);
    auto& listener = go.AddComponent<Sorvane::Events::ShortDoubleEventListener>();
    listener.event = &money;
    listener.response.AddAuthored(*corner, &CoinCorner::OnChanged);
    go.SetActive(true);
    // A single digit gives the baseline width, narrower than the tested texts.
    money.Raise(ShortDouble(7));
    Frames();
    float before = counter->SizeDelta().x;
    money.Raise(ShortDouble(GetParam().value));
    EXPECT_EQ(corner->text->GetText(), GetParam().text);
    // Read before a frame has passed, so the resize must happen inside Raise; the equal value one
    // frame later shows that no later layout pass changes it.
    float now = counter->SizeDelta().x;
    EXPECT_GT(now, before);
    Frames();
    EXPECT_EQ(counter->SizeDelta().x, now);
}

// 1250 is the tie: 1.25 becomes 1.3k, so this half rounds up, whereas 1234 goes down to 1.2k. 999
// stays without a suffix.
INSTANTIATE_TEST_SUITE_P(Amounts, CoinCornerAmountTest,
                         ::testing::Values(AmountCase{1234, "1.2k"}, AmountCase{1250, "1.3k"}, AmountCase{999, "999"}));

TEST_F(CoinCornerTest, ItStartsHiddenAndSlidesInAndOut) {
    // Enabling has replaced the x of 300 set by the fixture with the hidden 400. A whole slide
    // fits into 19 frames, or 0.317 s.
    EXPECT_TRUE(Near(counter->AnchoredPosition(), Vector2(400, 700)));
    corner->Show();
    Frames(19);
    EXPECT_TRUE(Near(counter->AnchoredPosition(), Vector2(0, 700)));
    corner->Hide();
    Frames(19);
    EXPECT_TRUE(Near(counter->AnchoredPosition(), Vector2(400, 700)));
    // Re-enabling hides it again at once.
    corner->Show();
    Frames(19);
    corner->SetEnabled(false);
    corner->SetEnabled(true);
    EXPECT_TRUE(Near(counter->AnchoredPosition(), Vector2(400, 700)));
}

TEST_F(CoinCornerTest, HideRightAfterShowStopsTheSlideInWhereItWas) {
    corner->Show();
    Frames(6);
    float reached = counter->AnchoredPosition().x;
    EXPECT_LT(reached, 400.0f);
    corner->Hide();
    // Sliding in lowers x from 400 towards 0, so a slide that went on after Hide would take x
    // below the value reached. Each frame is sampled because the end position alone would not show
    // such a dip.
    float lowest = reached;
    for (int i = 0; i < 20; ++i) {
        Frames();
        lowest = std::min(lowest, counter->AnchoredPosition().x);
    }
    EXPECT_EQ(lowest, reached);
    EXPECT_TRUE(Near(counter->AnchoredPosition(), Vector2(400, 700)));
}

} // namespace
