/*
 * Tests small scene components that pulse, rotate, play random clips, forward trigger contacts and
 * show a fetched picture. Where a component acts on being enabled, its object is mostly built
 * inactive, given its fields and then activated. Animations advance only by stepped frames, so
 * their values can be worked out from the elapsed time. The picture tests also talk to a test
 * server over real sockets, so they alternate waiting and stepping until the image reports an end
 * or a deadline passes.
 */
#include <chrono>
#include <deque>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/SphereTrigger.h"
#include "engine/platform/WebClient.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "engine/ui/TextureImage.h"
#include "framework/common/PlayAudioRandom.h"
#include "framework/common/PulseAnimation.h"
#include "framework/common/RandomImage.h"
#include "framework/common/Rotator.h"
#include "framework/common/Trigger.h"
#include "tests/framework/kit/KitFixture.h"
#include "tests/framework/kit/PictureServer.h"

namespace {

using namespace Sorvane::Common;
using engine::Vector3;
using kittest::CallLog;
using uitest::Near;

// --- PulseAnimation -------------------------------------------------------------------------------

class PulseAnimationTest : public kittest::KitTest {
protected:
    // Whether to draw a random duration is decided at enabling, so randomStart has to be set while
    // the object is still inactive.
    PulseAnimation& Make(bool randomStart = false) {
        engine::GameObject& go = engine::GameObject::Create("Pulse");
        go.SetActive(false);
        auto& pulse = go.AddComponent<PulseAnimation>();
        pulse.randomStart = randomStart;
        go.SetActive(true);
        return pulse;
    }
    static float ScaleOf(const PulseAnimation& p) { return p.GetTransform().LocalScale().x; }
};

TEST_F(PulseAnimationTest, TheDefaultPulseGrowsToOnePointTwoInAFifthOfASecondAndBackForever) {
    PulseAnimation& pulse = Make();
    // One frame of slack either way: the pulse moves 1/60 of its range per frame.
    const float slack = 0.2f / 12 + 1e-3f;
    Seconds(0.1);
    EXPECT_NEAR(ScaleOf(pulse), 1.1f, slack);
    Seconds(0.1);
    EXPECT_NEAR(ScaleOf(pulse), 1.2f, slack);
    Seconds(0.2);
    EXPECT_NEAR(ScaleOf(pulse), 1.0f, slack);
    // A full pulse takes 0.4 s, 0.2 s up and 0.2 s down. Two seconds are five whole pulses, so the
    // scale is back at its start, and another 0.2 s brings it to the top.
    Seconds(2.0);
    EXPECT_NEAR(ScaleOf(pulse), 1.0f, slack);
    Seconds(0.2);
    EXPECT_NEAR(ScaleOf(pulse), 1.2f, slack);
}

TEST_F(PulseAnimationTest, ThePulseStandsStillAtTimeScaleZero) {
    PulseAnimation& pulse = Make();
    Seconds(0.1);
    float at = ScaleOf(pulse);
    Eng().SetTimeScale(0);
    Seconds(0.5);
    // The scale holds exactly where it was, so the pulse runs on game time.
    EXPECT_FLOAT_EQ(ScaleOf(pulse), at);
}

TEST_F(PulseAnimationTest, StoppingLeavesTheScaleAndReenablingRestartsFromTheOriginalScale) {
    PulseAnimation& pulse = Make();
    Seconds(0.1);
    // Disabling stops the pulse but does not put the scale back, so the object stays partly grown.
    pulse.SetEnabled(false);
    float stopped = ScaleOf(pulse);
    EXPECT_GT(stopped, 1.05f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(ScaleOf(pulse), stopped);

    pulse.SetEnabled(true);
    EXPECT_FLOAT_EQ(ScaleOf(pulse), 1.0f);
    // The original scale must not be taken from the leftover one at enabling. Otherwise a pulse
    // stopped at 1.1 would restart from there, and the object would grow with every stop and
    // start.
    EXPECT_TRUE(Near(pulse.originalScale, Vector3::one(), 1e-6f));
    Seconds(0.2);
    EXPECT_GT(ScaleOf(pulse), 1.15f);

    // CleanUp stops the pulse while the component stays enabled, and like disabling it leaves the
    // scale as it is.
    pulse.CleanUp();
    float cleaned = ScaleOf(pulse);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(ScaleOf(pulse), cleaned);
}

TEST_F(PulseAnimationTest, ARandomStartDrawsANewDurationAtEachEnabling) {
    PulseAnimation& pulse = Make(true);
    std::set<float> durations;
    // Each pass checks the duration drawn by the latest enabling, the first one being that of
    // Make. Two draws may coincide, so only more than one distinct value among the four is asked
    // for.
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(pulse.duration, PulseAnimation::kRandomMin);
        EXPECT_LE(pulse.duration, PulseAnimation::kRandomMax);
        durations.insert(pulse.duration);
        pulse.SetEnabled(false);
        pulse.SetEnabled(true);
    }
    EXPECT_GT(durations.size(), 1u);
}

// --- Rotator --------------------------------------------------------------------------------------

class RotatorTest : public kittest::KitTest {};

TEST_F(RotatorTest, AQuarterTurnPerSecondOfRealTimeAlsoAtTimeScaleZero) {
    auto& rotator = engine::GameObject::Create("Rotator").AddComponent<Rotator>();
    rotator.speed = 90;
    rotator.axis = Vector3::up();
    Eng().SetTimeScale(0);
    Seconds(1.0);
    // 90 degrees per second for one second give 90. The next half second adds 45, which makes 135.
    // Both are reached at time scale zero, so real time drives the turn.
    EXPECT_NEAR(rotator.GetTransform().LocalEulerAngles().y, 90.0f, 0.01f);
    Seconds(0.5);
    EXPECT_NEAR(rotator.GetTransform().LocalEulerAngles().y, 135.0f, 0.01f);
}

// --- PlayAudioRandom ------------------------------------------------------------------------------

class PlayAudioRandomTest : public kittest::KitTest {
protected:
    // With playOnEnable set, the activation at the end already plays, so a record can exist before
    // this returns. The clips are named Clip0, Clip1 and so on, and the mixer's records are
    // matched by those names.
    PlayAudioRandom& Make(bool playOneTime, bool playOnEnable, int clips = 3) {
        engine::GameObject& go = engine::GameObject::Create("Sfx");
        go.SetActive(false);
        auto& source = go.AddComponent<engine::AudioSource>();
        // A volume other than full lets a test see that the source's own volume reaches the play
        // record.
        source.SetVolume(0.5f);
        auto& player = go.AddComponent<PlayAudioRandom>();
        player.audioSource = &source;
        for (int i = 0; i < clips; ++i) {
            auto& clip = Eng().CreateAsset<engine::AudioClip>("Clip" + std::to_string(i));
            clip.SetSamples(48000, 1, std::vector<float>(480, 0.1f));
            player.audioClips.emplace_back(&clip);
        }
        player.playOneTime = playOneTime;
        player.playOnEnable = playOnEnable;
        go.SetActive(true);
        return player;
    }
    static const std::deque<engine::AudioMixer::PlayRecord>& Plays() { return engine::AudioMixer::Current().Records(); }
};

TEST_F(PlayAudioRandomTest, PlayingOneTimeOnEnableHappensAtTheFirstEnablingOnly) {
    PlayAudioRandom& player = Make(true, true);
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].mode, engine::AudioMixer::PlayMode::OneShot);
    EXPECT_FLOAT_EQ(Plays()[0].volume, 0.5f);
    EXPECT_TRUE(player.played);

    player.GetGameObject().SetActive(false);
    player.GetGameObject().SetActive(true);
    // Once played is set, a direct call is refused as well, not just the play at enabling, so the
    // count stays at 1.
    player.PlayOneShot();
    EXPECT_EQ(Plays().size(), 1u);
}

TEST_F(PlayAudioRandomTest, EachPlayDrawsAnyClipOfTheList) {
    PlayAudioRandom& player = Make(false, false);
    EXPECT_TRUE(Plays().empty());
    std::set<std::string> heard;
    // If the draws are even, the chance that 40 of them miss one of the three clips is about 3 *
    // (2/3)^40, less than one in a million.
    for (int i = 0; i < 40; ++i) {
        player.PlayOneShot();
    }
    for (const auto& record : Plays()) {
        heard.insert(record.clip);
    }
    EXPECT_EQ(Plays().size(), 40u);
    EXPECT_EQ(heard, (std::set<std::string>{"Clip0", "Clip1", "Clip2"}));
}

TEST_F(PlayAudioRandomTest, AnEmptyListFailsThePlayInsteadOfReadingPastIt) {
    // The audio source is present and only the list is empty, so the failure comes from the
    // missing clip. The kind of exception is left open, but nothing may have been played.
    PlayAudioRandom& player = Make(false, false, 0);
    EXPECT_ANY_THROW(player.PlayOneShot());
    EXPECT_TRUE(Plays().empty());
}

// --- Trigger --------------------------------------------------------------------------------------

class TriggerTest : public kittest::KitTest {};

TEST_F(TriggerTest, VolumeContactsReachTheEventsWithTheOtherVolume) {
    engine::GameObject& a = engine::GameObject::Create("A");
    a.AddComponent<engine::SphereTrigger>();
    auto& trigger = a.AddComponent<Trigger>();
    engine::GameObject& b = engine::GameObject::Create("B");
    b.GetTransform().SetPosition({0.5f, 0, 0});
    b.AddComponent<engine::SphereTrigger>();
    CallLog calls;
    // Builds one listener per event. The label is captured by value because it is a parameter that
    // ends with this call, while the log is shared by reference so that the order across the three
    // events is kept.
    auto record = [&](const char* what) {
        return [&calls, what](engine::Collider3D& other) { calls.push_back(what + other.GetGameObject().Name()); };
    };
    trigger.OnTriggerEnterEvent.AddListener(record("enter:"));
    trigger.OnTriggerStayEvent.AddListener(record("stay:"));
    trigger.OnTriggerExitEvent.AddListener(record("exit:"));

    // The volumes are half a unit apart and overlap. Enter must be recorded first, with stay
    // following it while the contact lasts.
    Seconds(0.1);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "enter:B");
    EXPECT_EQ(calls[1], "stay:B");
    // At a distance of 5 the volumes no longer touch. Exit has to be the last entry, so no stay
    // may follow it.
    b.GetTransform().SetPosition({5, 0, 0});
    Seconds(0.1);
    EXPECT_EQ(calls.back(), "exit:B");
}

// --- RandomImage ----------------------------------------------------------------------------------

class RandomImageTest : public kittest::KitTest {
protected:
    // The address is static and shared by every RandomImage, so it is pointed at this test's own
    // server before any image can ask for a picture.
    void SetUp() override { RandomImage::ServiceAddress = server.Address(); }

    static std::string PictureBytes() {
        // The picture is not square and differs from the 300 by 250 rectangle, so swapped sides or
        // the rectangle's size taken for the picture's would show.
        engine::Image image(4, 3, engine::PixelFormat::Rgba32);
        std::vector<uint8_t> png = engine::PngWriter().Encode(image);
        return {png.begin(), png.end()};
    }
    /// A 300 x 250 image, its object inactive until Enable.
    RandomImage& Make() {
        engine::RectTransform& rt = MakeRectAt("Picture", T(Canvas()), {0, 0, 300, 250});
        // Enabling starts the fetch, so the object stays inactive while the test moves the clock
        // to the time it expects in the request.
        rt.GetGameObject().SetActive(false);
        texture = &rt.GetGameObject().AddComponent<engine::TextureImage>();
        return rt.GetGameObject().AddComponent<RandomImage>();
    }
    /// Steps frames until `done`, waiting on the sockets in between; false after 5 s of real time.
    bool RunUntil(const std::function<bool()>& done) {
        // Sockets do not follow the stepped game clock, so the limit is measured in real time.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            // The wait gives the network a chance to deliver, and the frame after it lets the
            // component take up the result. Each pass also moves the game clock on.
            engine::WebClient::Current().WaitForActivity(5);
            Frames(1);
        }
        return true;
    }
    // The image is black from enabling until the fetch ends, with or without a picture, so white
    // is the sign of completion. It reads texture, which is null until Make has run.
    bool White() const { return texture->GetColor() == engine::Color::white(); }

    kittest::PictureServer server;
    engine::TextureImage* texture = nullptr;
};

TEST_F(RandomImageTest, ItAsksForThePictureOfTheClockAndItsSizeAndShowsItInWhite) {
    server.Route("/seed/12.5/300/250", PictureBytes());
    RandomImage& image = Make();
    // The request is built from the clock and the rectangle: 12.5 s and 300 by 250 give
    // /seed/12.5/300/250, the route set above.
    Eng().Step(12.5);
    image.GetGameObject().SetActive(true);
    EXPECT_EQ(texture->GetColor(), engine::Color::black());
    EXPECT_EQ(texture->GetTexture(), nullptr);

    ASSERT_TRUE(RunUntil([&] { return White(); }));
    EXPECT_EQ(server.RequestedPaths(), (std::vector<std::string>{"/seed/12.5/300/250"}));
    ASSERT_NE(texture->GetTexture(), nullptr);
    EXPECT_EQ(texture->GetTexture()->Width(), 4);
    EXPECT_EQ(texture->GetTexture()->Height(), 3);

    // Every enabling asks again, with the clock of that moment (whole seconds have no decimals).
    image.GetGameObject().SetActive(false);
    // The waiting loop has stepped a number of frames that is not known beforehand, so only the
    // remainder up to 13 is added. A clock at 12.6, for example, is moved by 0.4.
    Eng().Step(13.0 - Eng().GameTime());
    image.GetGameObject().SetActive(true);
    EXPECT_EQ(texture->GetColor(), engine::Color::black());
    ASSERT_TRUE(RunUntil([&] { return White(); }));
    EXPECT_EQ(server.RequestedPaths().back(), "/seed/13/300/250");
}

enum class Failure { Offline, NotFound, NotAPicture };
void PrintTo(Failure f, std::ostream* os) {
    *os << (f == Failure::Offline ? "Offline" : f == Failure::NotFound ? "NotFound" : "NotAPicture");
}

class RandomImageFailureTest : public RandomImageTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(RandomImageFailureTest, AFailedFetchStillTurnsTheImageWhiteWithoutAPicture) {
    // Only NotAPicture gets a reply that is no image. In the other two cases a good picture is on
    // offer, so the failure must come from the connection or the address.
    server.Route("/seed/0.5/300/250", GetParam() == Failure::NotAPicture ? "hello" : PictureBytes());
    engine::WebClient::Current().SetOffline(GetParam() == Failure::Offline);
    if (GetParam() == Failure::NotFound) {
        // The prefix turns the request into /missing/seed/0.5/300/250, for which no route was set.
        RandomImage::ServiceAddress = server.Address() + "/missing";
    }
    RandomImage& image = Make();
    Eng().Step(0.5);
    image.GetGameObject().SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return White(); }));
    EXPECT_EQ(texture->GetTexture(), nullptr);
    // A failed fetch is an expected outcome, so it must not be logged as an error under the
    // component's name.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "RandomImage"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, RandomImageFailureTest,
                         ::testing::Values(Failure::Offline, Failure::NotFound, Failure::NotAPicture));

TEST_F(RandomImageTest, AFetchStopsWithItsObject) {
    // An offline client makes the fetch fail, which would turn an active image white. Staying
    // black over the next frames shows that deactivating the object ended the fetch before that
    // step.
    engine::WebClient::Current().SetOffline(true);
    RandomImage& image = Make();
    image.GetGameObject().SetActive(true);
    image.GetGameObject().SetActive(false);
    Frames(5);
    EXPECT_EQ(texture->GetColor(), engine::Color::black());
}

} // namespace
