/*
 * Exercises scheduling, replacing, cancelling, firing and restarting of local notifications, then
 * the permission dialog that decides whether they are displayed. A channel must be registered
 * before a notification is sent on it, so most tests begin with RegisterDefaultChannel. Two clocks
 * are in play: Frames and Seconds step the engine, while Clock::Advance moves the calendar time
 * that fire times are compared with. What the service did is read back from its lists and from the
 * records it also writes to a file.
 */
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/Clock.h"
#include "engine/sdk/LocalNotifications.h"
#include "engine/sdk/RuntimePermissions.h"
#include "tests/engine/sdk/SdkTest.h"

using engine::Clock;
using engine::DateTime;
using engine::TimeSpan;
using engine::sdk::LocalNotification;
using engine::sdk::LocalNotifications;
using engine::sdk::NotificationChannel;
using engine::sdk::NotificationImportance;
using engine::sdk::PermissionResult;
using engine::sdk::PermissionState;
using engine::sdk::RuntimePermissions;
using nlohmann::json;

namespace {

const char* kChannel = "default_channel";

class LocalNotificationsTest : public sdktest::SdkTest {
protected:
    LocalNotifications& Service() { return LocalNotifications::Current(); }
    void RegisterDefaultChannel() {
        NotificationChannel c;
        c.id = kChannel;
        c.name = "Default Channel";
        c.description = "Generic notifications";
        c.importance = NotificationImportance::Default;
        Service().RegisterNotificationChannel(c);
    }
    // Builds a notification for 15 March 2025 at the given hour that repeats each day; TimeSpan(1,
    // 0, 0, 0) is one day. Tests change the returned copy where they need a one-shot or another
    // fire time.
    static LocalNotification Daily(const std::string& title, int hour) {
        LocalNotification n;
        n.title = title;
        n.text = title + " text";
        n.fireTime = DateTime(2025, 3, 15, hour, 0, 0);
        n.repeatInterval = TimeSpan(1, 0, 0, 0);
        return n;
    }
    // Gives "id:title" texts in the service's own order, so comparisons check the order of the
    // schedules as well as their content.
    std::vector<std::string> ScheduledTitles() {
        std::vector<std::string> out;
        for (auto& s : Service().ScheduledNotifications()) {
            out.push_back(std::to_string(s.id) + ":" + s.notification.title);
        }
        return out;
    }
};

TEST_F(LocalNotificationsTest, ChannelsAndSchedulesAreRecordedInNotificationsJsonl) {
    // The records carry the frame they were made in; after one frame that number is 1, which a
    // field left at zero would not match.
    Frames(1);
    RegisterDefaultChannel();
    const int32_t id = Service().SendNotification(Daily("Good Morning!", 9), kChannel);
    EXPECT_EQ(id, 1);
    Service().CancelAllDisplayedNotifications();

    // The keys may stand in any order, since nlohmann::json objects compare by key, but the
    // records themselves must come in order of the calls. The repeat interval of one day is
    // written in seconds: 24 * 3600 = 86400.
    const std::vector<json> expected = {
        {{"type", "channel"},
         {"id", "default_channel"},
         {"name", "Default Channel"},
         {"description", "Generic notifications"},
         {"importance", 3},
         {"group", ""},
         {"canBypassDnd", false},
         {"canShowBadge", false},
         {"enableLights", false},
         {"enableVibration", false},
         {"frame", 1}},
        {{"type", "schedule"},
         {"id", 1},
         {"channel", "default_channel"},
         {"title", "Good Morning!"},
         {"text", "Good Morning! text"},
         {"fireTime", "2025-03-15T09:00:00.0000000"},
         {"fireTicks", DateTime(2025, 3, 15, 9, 0, 0).Ticks()},
         {"repeatSeconds", 86400.0},
         {"replaced", false},
         {"frame", 1}},
        {{"type", "cancel_all_displayed"}, {"frame", 1}},
    };
    // The same list is checked twice, read back from the file and as held in memory, so the two
    // cannot drift apart.
    EXPECT_EQ(ReadRecords(LocalNotifications::FileName), expected);
    EXPECT_EQ(Service().Records(), expected);
    ASSERT_NE(Service().FindChannel(kChannel), nullptr);
    EXPECT_EQ(Service().FindChannel(kChannel)->importance, NotificationImportance::Default);
}

TEST_F(LocalNotificationsTest, SchedulingAgainUnderAnIdentifierReplacesTheEarlierSchedule) {
    RegisterDefaultChannel();
    EXPECT_EQ(Service().SendNotification(Daily("A", 9), kChannel), 1);
    EXPECT_EQ(Service().SendNotification(Daily("B", 12), kChannel, 7), 7);
    // An explicit identifier moves the automatic numbering on: after 1 and the given 7, the next
    // automatic one is 8.
    EXPECT_EQ(Service().SendNotification(Daily("C", 16), kChannel), 8);
    EXPECT_EQ(Service().SendNotification(Daily("B2", 20), kChannel, 7), 7);
    // Replacing removes the old entry and appends the new one, so 7 now stands behind 8 instead of
    // keeping its former place.
    EXPECT_EQ(ScheduledTitles(), (std::vector<std::string>{"1:A", "8:C", "7:B2"}));
    EXPECT_EQ(Service().Records().back()["replaced"], true);

    Service().CancelScheduledNotification(8);
    EXPECT_EQ(ScheduledTitles(), (std::vector<std::string>{"1:A", "7:B2"}));
    Service().CancelAllScheduledNotifications();
    EXPECT_TRUE(Service().ScheduledNotifications().empty());
}

TEST_F(LocalNotificationsTest, ANotificationOnAnUnregisteredChannelIsDroppedAndLogged) {
    // -1 stands for "not scheduled"; identifiers handed out start at 1, so the two cannot be
    // confused.
    EXPECT_EQ(Service().SendNotification(Daily("A", 9), "missing"), -1);
    EXPECT_TRUE(Service().ScheduledNotifications().empty());
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "missing"));
}

TEST_F(LocalNotificationsTest, SchedulesSurviveARestartAndEachStartAddsItsOwn) {
    RegisterDefaultChannel();
    Service().SendNotification(Daily("Daily", 9), kChannel);
    LocalNotification once = Daily("Once", 11);
    // Without a repeat interval the notification fires a single time and then leaves the schedule.
    once.repeatInterval.reset();
    Service().SendNotification(once, kChannel);
    Service().SendNotification(Daily("Cancelled", 12), kChannel);
    // The identifiers run 1, 2, 3 in order of sending, so 3 is "Cancelled".
    Service().CancelScheduledNotification(3);

    Clock::Advance(TimeSpan(2, 0, 0, 0)); // two days later: both fire times have passed
    Restart();
    ASSERT_NE(Service().FindChannel(kChannel), nullptr);
    ASSERT_EQ(ScheduledTitles(), (std::vector<std::string>{"1:Daily"})); // the one-shot is gone
    // The repeat moves on by whole days from 15 March 09:00 to 17 March 09:00, the first time not
    // yet past. It keeps its hour and does not count from the moment of the restart.
    EXPECT_EQ(Service().ScheduledNotifications()[0].notification.fireTime, DateTime(2025, 3, 17, 9, 0, 0));
    // Numbering goes on after a restart and does not reuse 3, although that schedule was cancelled
    // and is gone.
    EXPECT_EQ(Service().SendNotification(Daily("Next start", 9), kChannel), 4);
}

TEST_F(LocalNotificationsTest, ADueNotificationIsDisplayedOnlyWithThePermissionAndRepeatsOnItsInterval) {
    RegisterDefaultChannel();
    // The hour does not matter here, as the fire time is replaced on the next line.
    LocalNotification soon = Daily("Soon", 0);
    soon.fireTime = kStart; // equal to now: fires at once
    Service().SendNotification(soon, kChannel);
    Frames(1);
    EXPECT_TRUE(Service().DisplayedNotifications().empty()); // not yet granted
    // A firing without permission is lost and not saved up: nothing is displayed, yet the schedule
    // moves on by its interval as usual.
    EXPECT_EQ(Service().ScheduledNotifications()[0].notification.fireTime, kStart + TimeSpan(1, 0, 0, 0));

    RuntimePermissions::Current().SetState(RuntimePermissions::PostNotifications, PermissionState::Granted);
    // Exactly one day later the moved fire time equals the clock again, which is enough for it to
    // fire. Permission was granted first, so this firing is displayed.
    Clock::Advance(TimeSpan(1, 0, 0, 0));
    Frames(1);
    ASSERT_EQ(Service().DisplayedNotifications().size(), 1u);
    EXPECT_EQ(Service().DisplayedNotifications()[0].notification.title, "Soon");
    Service().CancelAllDisplayedNotifications();
    EXPECT_TRUE(Service().DisplayedNotifications().empty());
    // Clearing what is displayed leaves the schedules alone; the two lists are separate.
    EXPECT_EQ(Service().ScheduledNotifications().size(), 1u); // still scheduled
}

// One row of the permission test: `start` and `answerGranted` are configured beforehand, `result`
// is what the callback must receive and `after` is the state the permission must end in.
struct PermissionCase {
    const char* name;
    PermissionState start;
    bool answerGranted;
    PermissionResult result;
    PermissionState after;
};
void PrintTo(const PermissionCase& c, std::ostream* os) {
    *os << c.name;
}

class PermissionRequest : public sdktest::SdkTest, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(PermissionRequest, AnswersAfterTheLatencyAndLeavesThePermissionInItsNewState) {
    const auto& c = GetParam();
    Settings().permissions.state = c.start;
    Settings().permissions.answerGranted = c.answerGranted;
    auto& permissions = RuntimePermissions::Current();
    const char* name = RuntimePermissions::PostNotifications;
    EXPECT_EQ(permissions.HasUserAuthorizedPermission(name), c.start == PermissionState::Granted);
    std::optional<PermissionResult> result;
    permissions.RequestUserPermission(name, [&](PermissionResult r) { result = r; });
    // The answer never comes inside the call, not even in the row where the permission is already
    // granted.
    EXPECT_FALSE(result);
    EXPECT_EQ(permissions.State(name), c.start); // the dialog is still up
    Seconds(0.5);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, c.result);
    EXPECT_EQ(permissions.State(name), c.after);
    EXPECT_EQ(permissions.HasUserAuthorizedPermission(name), c.after == PermissionState::Granted);
    // The request is recorded in every row, including the one that had nothing left to ask for.
    EXPECT_EQ(permissions.Requests(), (std::vector<std::string>{name}));
}

// "DeniedThenGranted" shows that an earlier refusal can be asked about again.
// "GrantedStaysGranted" configures a refusing answer on purpose: a permission already held must
// ignore it and still report Granted.
INSTANTIATE_TEST_SUITE_P(Cases, PermissionRequest,
                         ::testing::Values(PermissionCase{"NotAskedThenGranted", PermissionState::NotAsked, true,
                                                          PermissionResult::Granted, PermissionState::Granted},
                                           PermissionCase{"NotAskedThenDenied", PermissionState::NotAsked, false,
                                                          PermissionResult::Denied, PermissionState::Denied},
                                           PermissionCase{"DeniedThenGranted", PermissionState::Denied, true,
                                                          PermissionResult::Granted, PermissionState::Granted},
                                           PermissionCase{"GrantedStaysGranted", PermissionState::Granted, false,
                                                          PermissionResult::Granted, PermissionState::Granted}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
