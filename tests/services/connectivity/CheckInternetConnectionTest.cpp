/*
 * Checks the component that watches the network and shows or hides the no-internet popup, using
 * simulated reachability and game time. The watch looks for the first time after five seconds,
 * then every five seconds while online and every second while offline. The fixture creates the
 * watcher and lets NoInternetPopup::Build attach the popup and its button, which the tests need
 * before the first frame. The last test uses a real local HTTP server instead, because the request
 * behind GetInternetConnection takes real time and not game time.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/WebClient.h"
#include "engine/sdk/PlatformIntents.h"
#include "engine/sdk/Reachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "services/connectivity/CheckInternetConnection.h"
#include "services/connectivity/NoInternetPopup.h"
#include "tests/engine/sdk/SdkTest.h"

using Dev::Scripts::AdsLib::CheckInternetConnection;
using Dev::Scripts::AdsLib::NoInternetPopup;
using engine::GameObject;
using engine::LogLevel;
using engine::sdk::NetworkReachability;
using engine::sdk::PlatformIntents;
using engine::sdk::Reachability;

namespace {

class CheckInternetConnectionTest : public sdktest::SdkTest {
protected:
    CheckInternetConnectionTest() {
        watcher = &GameObject::Create("Connection").AddComponent<CheckInternetConnection>();
        NoInternetPopup::Build(*watcher);
    }
    void Reach(NetworkReachability r) { Reachability::Current().Set(r); }
    bool PopupShown() const { return watcher->popup->ActiveSelf(); }
    /// Seconds of game time from now until the popup's state is `shown`, or -1 within `limit`.
    double SecondsUntilPopup(bool shown, double limit) {
        // Counts a frame as 1/60 s, so a limit of 8 allows 480 frames. The state is read before
        // each step, so a popup that is already in the wanted state gives 0.
        for (int frame = 0; frame < static_cast<int>(limit * 60); ++frame) {
            if (PopupShown() == shown) {
                return frame / 60.0;
            }
            Frames(1);
        }
        return -1;
    }
    const std::vector<std::string>& Intents() { return PlatformIntents::Current().StartedActions(); }
    /// The settings button's centre in screen pixels: the reference layout on the default 1080 x 1920 screen.
    static constexpr engine::Vector2 kButton{540, 790};

    // Set in the constructor and not owned here; the component belongs to its game object.
    CheckInternetConnection* watcher = nullptr;
};

TEST_F(CheckInternetConnectionTest, ThePopupIsAHiddenOverlayCanvasWhoseButtonOpensTheSettings) {
    EXPECT_EQ(CheckInternetConnection::Instance(), watcher);
    EXPECT_EQ(watcher->GetGameObject().GetScene(), Eng().KeepAliveScene());
    ASSERT_TRUE(watcher->popup);
    ASSERT_TRUE(watcher->button);
    EXPECT_FALSE(PopupShown());
    auto* canvas = watcher->popup->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortingOrder(), NoInternetPopup::SortingOrder);
    EXPECT_EQ(watcher->button->GetComponent<engine::Button>()->OnClick().AuthoredCount(), 1u);

    // The network has to be gone before the tap, because with a network the button just hides the
    // popup and opens no settings.
    Reach(NetworkReachability::NotReachable);
    Frames(1);
    // Shown after the first frame, since that frame hides the popup whatever its state was.
    watcher->popup->SetActive(true);
    Frames(1);
    Input().InjectTap(kButton);
    Frames(1);
    EXPECT_EQ(Intents(), (std::vector<std::string>{"android.settings.WIFI_SETTINGS"}));
}

TEST_F(CheckInternetConnectionTest, OfflineAtStartTheFirstFrameHidesThePopupAndTheFirstLookAfterFiveSecondsShowsIt) {
    Reach(NetworkReachability::NotReachable);
    watcher->popup->SetActive(true);
    Frames(1);
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(watcher->isConnection);

    const double shownAfter = SecondsUntilPopup(true, 8);
    // The tolerance of one and a half frames allows for the wait ending on a frame boundary next
    // to the five seconds.
    EXPECT_NEAR(shownAfter, 5.0, 1.5 / 60);
    EXPECT_FALSE(watcher->isConnection);
}

TEST_F(CheckInternetConnectionTest, ALostConnectionShowsWithinFiveSecondsAndItsReturnHidesWithinOne) {
    Frames(1);
    Seconds(6); // online at the first look, at 5 s; the next is at 10 s
    EXPECT_FALSE(PopupShown());
    Reach(NetworkReachability::NotReachable);
    // The loss comes about 6 s in, and the look at 10 s is the first to notice it, some 4 s later.
    // The lower bound of 3.5 s shows that the loss is found by that look and not at once.
    const double shownAfter = SecondsUntilPopup(true, 6);
    EXPECT_GT(shownAfter, 3.5);
    EXPECT_LE(shownAfter, 4.0 + 1.5 / 60);

    Seconds(2.5); // still offline: checked every second, stays up
    EXPECT_TRUE(PopupShown());
    Reach(NetworkReachability::ReachableViaLocalAreaNetwork);
    // While the popup is up the looks are a second apart, so the return is noticed within one
    // second, but not in the very frame it happens.
    const double hiddenAfter = SecondsUntilPopup(false, 3);
    EXPECT_GT(hiddenAfter, 0.0);
    EXPECT_LE(hiddenAfter, 1.0 + 1.5 / 60);
    EXPECT_TRUE(watcher->isConnection);
}

struct ReachCase {
    const char* name;
    NetworkReachability reachability;
    bool online;
};

void PrintTo(const ReachCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckInternetConnectionReach : public CheckInternetConnectionTest,
                                     public ::testing::WithParamInterface<ReachCase> {};

TEST_P(CheckInternetConnectionReach, AnyReachableNetworkCountsAsOnline) {
    Reach(GetParam().reachability);
    // Asks for the present state directly, without waiting for a look. Despite its name the method
    // is also true on mobile data.
    EXPECT_EQ(watcher->IsWifiTurnOn(), GetParam().online);
    Frames(1);
    // Half a second past the first look, so the flag and the popup reflect its result.
    Seconds(5.5);
    EXPECT_EQ(watcher->isConnection, GetParam().online);
    EXPECT_EQ(PopupShown(), !GetParam().online);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CheckInternetConnectionReach,
    ::testing::Values(ReachCase{"None", NetworkReachability::NotReachable, false},
                      ReachCase{"MobileData", NetworkReachability::ReachableViaCarrierDataNetwork, true},
                      ReachCase{"LocalNetwork", NetworkReachability::ReachableViaLocalAreaNetwork, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckInternetConnectionTest, AtTimeScaleZeroTheWaitsStandStill) {
    Reach(NetworkReachability::NotReachable);
    Frames(1);
    Seconds(4);
    Eng().SetTimeScale(0);
    // Four of the five seconds have passed, and these twenty add nothing because the wait runs on
    // scaled time. One second is left once the scale returns to 1.
    Seconds(20);
    EXPECT_FALSE(PopupShown());
    Eng().SetTimeScale(1);
    EXPECT_NEAR(SecondsUntilPopup(true, 3), 1.0, 1.5 / 60);
}

TEST_F(CheckInternetConnectionTest, TheButtonHidesThePopupWhenTheNetworkIsBackWithoutOpeningSettings) {
    Reach(NetworkReachability::NotReachable);
    Frames(1);
    Seconds(5.5);
    ASSERT_TRUE(PopupShown());
    Reach(NetworkReachability::ReachableViaCarrierDataNetwork);
    // Called with no frame in between, so it is this call that hides the popup and not the watch's
    // next look.
    watcher->OpenNetworkSettings();
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(Intents().empty());
}

TEST_F(CheckInternetConnectionTest, SettingsThatCannotOpenAreLoggedAsAnExceptionAndNothingElse) {
    Settings().intents.throwOnStart = true;
    Reach(NetworkReachability::NotReachable);
    Frames(1);
    Seconds(5.5);
    watcher->OpenNetworkSettings();
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
    // The attempt is recorded although starting it throws, so one entry here does not mean that
    // the settings opened.
    EXPECT_EQ(Intents().size(), 1u);
    EXPECT_TRUE(PopupShown());
    Seconds(2);
    EXPECT_TRUE(PopupShown()); // the watch goes on
}

/// Answers one GET on 127.0.0.1 with 200, then stops; gives up after a few seconds.
class OneShotServer {
public:
    // The address is zeroed, so the port is 0 and the system picks a free one; getsockname then
    // reads it back for Url(). Listening starts before the thread does, so a client that connects
    // early waits in the queue instead of being turned away.
    OneShotServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listener_, 1);
        socklen_t size = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &size);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] {
            pollfd p{listener_, POLLIN, 0};
            // Without this limit the thread would sit in accept for ever if no request came, and
            // the join in the destructor would never return.
            if (poll(&p, 1, 5000) <= 0) {
                return;
            }
            const int client = accept(listener_, nullptr, nullptr);
            char buffer[2048];
            pollfd c{client, POLLIN, 0};
            // Waits up to two seconds for the request to arrive; the answer is sent whether or not
            // it was read.
            if (poll(&c, 1, 2000) > 0) {
                (void)read(client, buffer, sizeof buffer);
            }
            // The length of 2 matches the body "ok", and the terminating zero of the array is left
            // out when it is written.
            const char answer[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            (void)write(client, answer, sizeof answer - 1);
            close(client);
        });
    }
    ~OneShotServer() {
        // The thread still uses the listening socket, so it has to finish before the socket is
        // closed. Destroying a std::thread that was not joined would end the program.
        thread_.join();
        close(listener_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int listener_ = -1;
    uint16_t port_ = 0;
    // Started at the end of the constructor, after the socket and the port are set.
    std::thread thread_;
};

TEST_F(CheckInternetConnectionTest, TheProbeSetsTheFlagFromOneRequestAndLogsIt) {
    Frames(1);
    size_t before = 0;
    // Starts the request as a routine and alternates real waiting, up to 10 ms a round, with
    // single frames that let the routine go on. It stops at the first new log line or after 400
    // rounds, about four seconds of waiting at most.
    auto runProbe = [&] {
        watcher->StartRoutine(watcher->GetInternetConnection());
        for (int i = 0; i < 400 && log.Entries().size() == before; ++i) {
            engine::WebClient::Current().WaitForActivity(10);
            Frames(1);
        }
    };

    before = log.Entries().size();
    // The flag starts opposite to the expected result, so the probe must have written it. The
    // second run begins with the false left by this one.
    watcher->isConnection = true;
    engine::WebClient::Current().SetOffline(true);
    runProbe();
    EXPECT_FALSE(watcher->isConnection);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "is Internet = False"));

    engine::WebClient::Current().SetOffline(false);
    OneShotServer server;
    watcher->probeUrl = server.Url();
    // Taken again so that the second run waits for its own line; with the old count the loop would
    // end before a single round.
    before = log.Entries().size();
    runProbe();
    EXPECT_TRUE(watcher->isConnection);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "is Internet = True"));
}

} // namespace
