/*
 * Checks that the scheduler's start sets four daily notifications for 9:00, 12:00, 16:00 and
 * 20:00, each at its next occurrence, registers their channel, asks for the permission and turns
 * the app-open ad off. Each test goes through StartAt, which fixes the clock before the scheduler
 * exists, because the fire times depend on the current time. Results come from two views of the
 * notification service: its ordered records and the list of what is scheduled now. Schedules
 * survive a restart, so a test with two starts must note where the second one begins.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/LocalNotifications.h"
#include "engine/sdk/RuntimePermissions.h"
#include "services/ads/RootManager.h"
#include "services/notifications/NotificationScheduler.h"
#include "tests/engine/sdk/SdkTest.h"

using Dev::Scripts::Utils::NotificationScheduler;
using engine::Clock;
using engine::DateTime;
using engine::GameObject;
using engine::LogLevel;
using engine::sdk::LocalNotifications;
using engine::sdk::PermissionState;
using engine::sdk::RuntimePermissions;

namespace {

struct Expected {
    const char* title;
    const char* text;
    DateTime target;
};

class NotificationSchedulerTest : public sdktest::SdkTest {
protected:
    /// Starts the game at `now`: the ad switches (app-open allowed) and the scheduler, one frame.
    void StartAt(DateTime now) {
        // Must come first: the scheduler works out its targets from this time in the frame run
        // below.
        Clock::SetNowOverride(now);
        // The scheduler switches this flag off on the RootManager instance, so the instance has to
        // exist before the frame. Beginning with true makes the change visible.
        GameObject::Create("RootManager").AddComponent<RootManager>().isShowAoA = true;
        GameObject::Create("Notifications").AddComponent<NotificationScheduler>();
        Frames(1);
    }
    /// The "schedule" records of the service's file, in order, from the record `from` on.
    std::vector<nlohmann::json> Schedules(size_t from = 0) {
        std::vector<nlohmann::json> out;
        const std::vector<nlohmann::json> records = LocalNotifications::Current().Records();
        // A `from` equal to the number of records gives an empty list, not an error.
        for (size_t i = from; i < records.size(); ++i) {
            if (records[i]["type"] == "schedule") {
                out.push_back(records[i]);
            }
        }
        return out;
    }
    // Picks the scheduler's lines out of the captured log by level and prefix, in logging order,
    // so that other info lines do not disturb the comparison.
    std::vector<std::string> ScheduledLines() {
        std::vector<std::string> lines;
        for (const auto& e : log.Entries()) {
            if (e.level == LogLevel::Info && e.text.starts_with("Notification scheduled: ")) {
                lines.push_back(e.text);
            }
        }
        return lines;
    }
};

struct TargetCase {
    const char* name;
    DateTime start;
    // Needs four entries in this order, because the test pairs index 0 to 3 with the titles from
    // morning to evening.
    std::vector<DateTime> targets; // 9:00, 12:00, 16:00, 20:00
};

void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << c.name;
}

class NotificationTargets : public NotificationSchedulerTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(NotificationTargets, EachDailyNotificationIsSetForItsNextTimeOfDayAndLogged) {
    const TargetCase& c = GetParam();
    StartAt(c.start);

    const Expected rows[] = {
        {"Good Morning!", "Today's fashion challenge is live!", c.targets[0]},
        {"Good Noon!", "New Clothes has just arrived!", c.targets[1]},
        {"Good Afternoon!", "Join Fashion Glimmora now!", c.targets[2]},
        {"Good Evening!", "Lets outshine opponents with your style?", c.targets[3]},
    };
    const auto schedules = Schedules();
    // Fatal, since the loop below indexes four records.
    ASSERT_EQ(schedules.size(), 4u);
    std::vector<std::string> expectedLines;
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(schedules[i]["title"], rows[i].title);
        EXPECT_EQ(schedules[i]["text"], rows[i].text);
        EXPECT_EQ(schedules[i]["channel"], "default_channel");
        // Ticks cover date and time together, so a notification at the right hour of the wrong day
        // fails.
        EXPECT_EQ(schedules[i]["fireTicks"], rows[i].target.Ticks()) << rows[i].title;
        // 86400 s = 24 * 60 * 60, one day.
        EXPECT_EQ(schedules[i]["repeatSeconds"], 86400);
        expectedLines.push_back(std::string("Notification scheduled: ") + rows[i].title + " at " +
                                rows[i].target.ToString());
    }
    // The whole list is compared, which also catches a missing, doubled or reordered line.
    EXPECT_EQ(ScheduledLines(), expectedLines);
}

// A time of day that has passed moves to the next day, the others stay. At 10:30 on the 14th only
// 9:00 has passed and goes to the 15th; just after noon 12:00 follows it; at 21:00 all four have
// passed, and from 31 March they land on 1 April.
INSTANTIATE_TEST_SUITE_P(
    StartTimes, NotificationTargets,
    ::testing::Values(TargetCase{"At1030",
                                 DateTime(2025, 3, 14, 10, 30, 0),
                                 {DateTime(2025, 3, 15, 9, 0, 0), DateTime(2025, 3, 14, 12, 0, 0),
                                  DateTime(2025, 3, 14, 16, 0, 0), DateTime(2025, 3, 14, 20, 0, 0)}},
                      // The very time is not earlier than now: today, firing at once.
                      TargetCase{"AtNoonSharp",
                                 DateTime(2025, 3, 14, 12, 0, 0),
                                 {DateTime(2025, 3, 15, 9, 0, 0), DateTime(2025, 3, 14, 12, 0, 0),
                                  DateTime(2025, 3, 14, 16, 0, 0), DateTime(2025, 3, 14, 20, 0, 0)}},
                      TargetCase{"JustAfterNoon",
                                 DateTime(2025, 3, 14, 12, 0, 0, 1),
                                 {DateTime(2025, 3, 15, 9, 0, 0), DateTime(2025, 3, 15, 12, 0, 0),
                                  DateTime(2025, 3, 14, 16, 0, 0), DateTime(2025, 3, 14, 20, 0, 0)}},
                      // Tomorrow crosses the month end.
                      TargetCase{"At2100",
                                 DateTime(2025, 3, 31, 21, 0, 0),
                                 {DateTime(2025, 4, 1, 9, 0, 0), DateTime(2025, 4, 1, 12, 0, 0),
                                  DateTime(2025, 4, 1, 16, 0, 0), DateTime(2025, 4, 1, 20, 0, 0)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotificationSchedulerTest, StartClearsTheDisplayedOnesRegistersTheChannelAndBlocksTheAppOpenAd) {
    StartAt(DateTime(2025, 3, 14, 10, 30, 0));

    std::vector<std::string> types;
    for (const auto& r : LocalNotifications::Current().Records()) {
        types.push_back(r["type"]);
    }
    // Order counts here: the channel has to be there before the notifications that name it.
    // Comparing the full list also shows that the start records nothing else.
    EXPECT_EQ(types, (std::vector<std::string>{"cancel_all_displayed", "channel", "schedule", "schedule", "schedule",
                                               "schedule"}));
    // Fields not set here keep their defaults, so the comparison also notices when the scheduler
    // sets something beyond these four.
    engine::sdk::NotificationChannel expected;
    expected.id = "default_channel";
    expected.name = "Default Channel";
    expected.description = "Generic notifications";
    expected.importance = engine::sdk::NotificationImportance::Default;
    const auto* channel = LocalNotifications::Current().FindChannel("default_channel");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(*channel, expected);
    // Android's own constant for default importance is 3, so the enum's number must match, not
    // just its name.
    EXPECT_EQ(static_cast<int>(channel->importance), 3);

    // StartAt set this to true, so it was turned off during the start.
    EXPECT_FALSE(RootManager::Instance->isShowAoA);
}

struct PermissionCase {
    const char* name;
    PermissionState state;
    // An earlier denial does not stop the scheduler from asking again; only a granted permission
    // does.
    bool asks;
};

void PrintTo(const PermissionCase& c, std::ostream* os) {
    *os << c.name;
}

class NotificationPermission : public NotificationSchedulerTest,
                               public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(NotificationPermission, AsksUnlessGrantedAndSchedulesWithoutWaitingForTheAnswer) {
    // Has to be set before StartAt, because the scheduler looks at the permission in its first
    // frame.
    Settings().permissions.state = GetParam().state;
    StartAt(DateTime(2025, 3, 14, 10, 30, 0));
    const auto& requests = RuntimePermissions::Current().Requests();
    if (GetParam().asks) {
        // Comparing the whole list means asked exactly once, and for this permission alone.
        EXPECT_EQ(requests, (std::vector<std::string>{"android.permission.POST_NOTIFICATIONS"}));
    } else {
        EXPECT_TRUE(requests.empty());
    }
    // The request answers after its latency; the four are scheduled in the first frame all the same.
    EXPECT_EQ(LocalNotifications::Current().ScheduledNotifications().size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(States, NotificationPermission,
                         ::testing::Values(PermissionCase{"NotAsked", PermissionState::NotAsked, true},
                                           PermissionCase{"Denied", PermissionState::Denied, true},
                                           PermissionCase{"Granted", PermissionState::Granted, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs the scheduler twice on the same stored data and checks that ids, titles and times are those
// of four notifications, not eight.
TEST_F(NotificationSchedulerTest, ALaterStartReplacesTheEarlierScheduleInsteadOfAddingToIt) {
    StartAt(DateTime(2025, 3, 14, 10, 30, 0));
    std::vector<int32_t> firstIds;
    for (const auto& s : LocalNotifications::Current().ScheduledNotifications()) {
        // The ids are copied out now, as they are compared only after the engine has been
        // replaced.
        firstIds.push_back(s.id);
    }

    Restart(); // the service replays what the first run scheduled
    ASSERT_EQ(LocalNotifications::Current().ScheduledNotifications().size(), 4u);
    // Marks the end of the records present before the second start, so that Schedules(firstRun)
    // returns only what that start adds.
    const size_t firstRun = LocalNotifications::Current().Records().size();
    // At 18:00 on the 15th the times 9:00, 12:00 and 16:00 have passed and go to the 16th, while
    // 20:00 stays on the 15th.
    StartAt(DateTime(2025, 3, 15, 18, 0, 0));

    const auto& scheduled = LocalNotifications::Current().ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 4u);
    std::vector<int32_t> secondIds;
    std::vector<std::string> titles;
    for (const auto& s : scheduled) {
        secondIds.push_back(s.id);
        titles.push_back(s.notification.title);
    }
    // Both lists are sorted because the order of the scheduled notifications is not part of what
    // is checked.
    std::sort(firstIds.begin(), firstIds.end());
    std::sort(secondIds.begin(), secondIds.end());
    // Stable ids are what lets a new schedule take the place of the old one; fresh ids would leave
    // the earlier four beside it.
    EXPECT_EQ(secondIds, firstIds);
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string>{"Good Afternoon!", "Good Evening!", "Good Morning!", "Good Noon!"}));
    const auto second = Schedules(firstRun);
    ASSERT_EQ(second.size(), 4u);
    for (const auto& r : second) {
        EXPECT_EQ(r["replaced"], true) << r["title"];
    }
    // The second start's times stand: the evening one is today's, the morning one tomorrow's.
    for (const auto& s : scheduled) {
        // The first start had set the evening for the 14th and the morning for the 15th, so a time
        // left over from it would fail here.
        if (s.notification.title == "Good Evening!") {
            EXPECT_EQ(s.notification.fireTime, DateTime(2025, 3, 15, 20, 0, 0));
        }
        if (s.notification.title == "Good Morning!") {
            EXPECT_EQ(s.notification.fireTime, DateTime(2025, 3, 16, 9, 0, 0));
        }
    }
}

} // namespace
