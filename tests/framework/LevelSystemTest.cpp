/*
 * Checks how a level manager keeps, stores and reports progress: which level is current, how many
 * are completed, the play state and the attempts for each level id. The fixture builds a manager
 * over new level assets and connects listeners that write to one shared list, so the order across
 * different events can be compared. A test usually seeds stored values, initializes the manager,
 * calls an operation, and then checks both the manager and the data file. Initialization acts once
 * per load, so tests that need it again reload the asset or restart the engine. Parameter tables
 * cover level ends, the policies for a finished list, unlisted stored ids and duplicate ids.
 */
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/platform/WriteQueue.h"
#include "framework/data_storage/DataStorage.h"
#include "framework/data_storage/GameData.h"
#include "framework/events/DictionaryEvent.h"
#include "framework/events/Event.h"
#include "framework/level_system/LevelData.h"
#include "framework/level_system/LevelManager.h"
#include "tests/support/Fixture.h"

using engine::LogLevel;
using Sorvane::DataStorage::GameData;
using Store = Sorvane::DataStorage::DataStorage;
using Sorvane::Events::ObjectDictionary;
using Sorvane::LevelSystem::LevelData;
using Sorvane::LevelSystem::LevelManager;
using Sorvane::LevelSystem::PlayState;
using Sorvane::LevelSystem::RunOutOfLevel;
using testsupport::CallLog;

namespace {

/// One analytics record as raised, with its keys in their order.
struct Record {
    std::string kind;
    std::vector<std::string> keys;
    int32_t index = 0, name = 0, attemptNum = 0;
    std::string id;
};

class RecordListener : public Sorvane::Events::IEventListener<ObjectDictionary> {
public:
    std::string kind;
    // Shared with the other listeners, so it shows the order among different events. The contents
    // of each record go to `records`.
    CallLog* raised = nullptr;
    std::vector<Record>* records = nullptr;

    void OnEventRaised(const ObjectDictionary& d) override {
        raised->push_back(kind);
        Record r{kind, {}, 0, 0, 0, {}};
        // The keys are taken in iteration order, which lets a test check the order of the entries
        // as well as their values.
        for (const auto& [key, value] : d) {
            r.keys.push_back(key);
        }
        // The casts fail the test when an entry has another kind.
        r.index = std::any_cast<int32_t>(*d.Find("index"));
        r.name = std::any_cast<int32_t>(*d.Find("name"));
        r.id = std::any_cast<std::string>(*d.Find("id"));
        r.attemptNum = std::any_cast<int32_t>(*d.Find("attemptNum"));
        records->push_back(r);
    }
};

class EndedListener : public Sorvane::Events::IEventListener<> {
public:
    // The same list the record listeners use. This is how a test can see that "ended" comes before
    // "completed" or "failed".
    CallLog* raised = nullptr;
    void OnEventRaised() override { raised->push_back("ended"); }
};

class LevelSystemTest : public testsupport::EngineTest {
protected:
    // Gives each test a manager with three levels. A test that needs other levels or another
    // policy calls Build again, which replaces the manager and the list of levels.
    LevelSystemTest() { Build({"A", "B", "C"}); }

    /// A manager over new levels with these ids, wired to recording events.
    void Build(const std::vector<std::string>& ids, RunOutOfLevel policy = RunOutOfLevel::PlayFromBeginning) {
        manager = &Eng().CreateAsset<LevelManager>("LevelManager");
        manager->runOutOfLevel = policy;
        // Emptied first, so that after a second Build the positions in this list match the new
        // manager's levels again.
        levels.clear();
        for (const std::string& id : ids) {
            auto& level = Eng().CreateAsset<LevelData>(id);
            level.id = id;
            manager->levels.emplace_back(level);
            levels.push_back(&level);
        }
        // Three parallel arrays: position i ties together a listener, its label and the manager's
        // event slot. A further kind of record needs an entry in each of them and a higher loop
        // bound.
        RecordListener* listeners[] = {&start, &completed, &failed, &restart};
        const char* kinds[] = {"start", "completed", "failed", "restart"};
        engine::Ref<Sorvane::Events::DictionaryEvent>* slots[] = {
            &manager->analyticsLevelStartEvent, &manager->analyticsLevelCompletedEvent,
            &manager->analyticsLevelFailedEvent, &manager->analyticsLevelRestartEvent};
        for (int i = 0; i < 4; ++i) {
            auto& event = Eng().CreateAsset<Sorvane::Events::DictionaryEvent>(kinds[i]);
            listeners[i]->kind = kinds[i];
            listeners[i]->raised = &raised;
            listeners[i]->records = &records;
            event.AddListener(listeners[i]);
            *slots[i] = event;
        }
        auto& endedEvent = Eng().CreateAsset<Sorvane::Events::Event>("levelEnded");
        ended.raised = &raised;
        endedEvent.AddListener(&ended);
        manager->levelEndedEvent = endedEvent;
    }

    /// Stored progress as an application start would find it.
    static void Store(const std::string& levelId, PlayState state, int32_t completed) {
        // Sets the values in the open store without saving. A test that later reads the data file
        // for them has to call GameData::Save itself.
        GameData::Set<std::string>(LevelManager::LEVEL_ID_KEY, levelId);
        GameData::Set<PlayState>(LevelManager::PLAY_STATE_KEY, state);
        GameData::Set<int32_t>(LevelManager::COMPLETED_LEVEL_COUNT_KEY, completed);
    }

    /// The value in the data file: the open store is dropped and read again.
    template <class T> static T Saved(const std::string& key, T defaultValue) {
        // Clearing first forces a read from the file, so a value that was set but not saved comes
        // back as the default. Callers therefore pass a default that differs from the expected
        // value, such as -1 for a count.
        GameData::Clear();
        return GameData::Get<T>(key, defaultValue);
    }

    /// The information line of a successful save of the data file.
    std::string SaveLine() const {
        return "Saving " + (std::filesystem::path(dataDir) / "data.dat").string() + " successfully";
    }

    std::string CurrentId() {
        // GetCurrentLevel initializes a fresh manager, so this helper can change state. Tests that
        // look at stored progress before initialization must not call it.
        LevelData* current = manager->GetCurrentLevel();
        return current ? current->id : "<none>";
    }

    std::vector<int32_t> DisplayIndexes() const {
        std::vector<int32_t> out;
        for (LevelData* level : levels) {
            out.push_back(level->DisplayIndex());
        }
        return out;
    }

    LevelManager* manager = nullptr;
    std::vector<LevelData*> levels;
    RecordListener start, completed, failed, restart;
    EndedListener ended;
    CallLog raised;
    std::vector<Record> records;
};

// --- First run and starts -----------------------------------------------------------------------

TEST_F(LevelSystemTest, FreshInstallStartsPlayingTheFirstLevelAndSavesIt) {
    manager->Initialize();

    EXPECT_EQ(manager->State(), PlayState::Playing);
    EXPECT_EQ(manager->LevelID(), "A");
    // Saving is done by a writer in the background, so the queue is flushed before the file is
    // looked for. Before `::` only types and namespaces are considered, so `Store` means the alias
    // here and not the fixture's function of that name.
    Store::Flush();
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dataDir) / "data.dat"));
    EXPECT_EQ(Saved<std::string>(LevelManager::LEVEL_ID_KEY, ""), "A");
    // FirstTimePlay is the default here, so reading Playing shows that the state really was
    // written.
    EXPECT_EQ(Saved<PlayState>(LevelManager::PLAY_STATE_KEY, PlayState::FirstTimePlay), PlayState::Playing);
    // Enumerations are stored with their identity.
    auto stored = GameData::Storage().Get(LevelManager::PLAY_STATE_KEY);
    ASSERT_TRUE(std::holds_alternative<Sorvane::DataStorage::EnumValue>(stored));
    EXPECT_EQ(std::get<Sorvane::DataStorage::EnumValue>(stored).typeName, "Sorvane.LevelSystem.PlayState");

    EXPECT_EQ(manager->GetCurrentLevel(), levels[0]);
    // Nothing is completed and the first level is current, so the display indexes equal the
    // positions.
    EXPECT_EQ(DisplayIndexes(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(levels[2]->Index(), 2);
    EXPECT_EQ(manager->LevelCount(), 3);
    EXPECT_EQ(manager->LevelIndex(), 0);
}

TEST_F(LevelSystemTest, GetCurrentLevelInitializesAFreshManagerFirst) {
    // Has to be checked before CurrentId, whose call is what initializes the manager.
    EXPECT_FALSE(manager->Initialized());
    EXPECT_EQ(CurrentId(), "A");
    EXPECT_TRUE(manager->Initialized());
    EXPECT_EQ(manager->State(), PlayState::Playing);
}

TEST_F(LevelSystemTest, EveryStartCountsAnAttemptAndReportsItInTheRecord) {
    manager->Initialize();
    manager->OnLevelStart("A");
    manager->OnLevelStart("A");

    EXPECT_EQ(manager->GetLevelAttempt("A"), 2);
    // Attempts are stored under "attempt_" followed by the level id, one counter for each id.
    EXPECT_EQ(Saved<int32_t>("attempt_A", 0), 2);
    EXPECT_EQ(raised, (CallLog{"start", "start"}));
    ASSERT_EQ(records.size(), 2u);
    // The counter goes up before the record is raised, so the first start reports 1 and not 0.
    EXPECT_EQ(records[0].attemptNum, 1);
    const Record& second = records[1];
    EXPECT_EQ(second.keys, (std::vector<std::string>{"index", "name", "id", "attemptNum"}));
    // For level A at position 0, `index` is 1 while `name` is 0. The level end cases show the same
    // offset for B: 2 and 1.
    EXPECT_EQ(second.index, 1);
    EXPECT_EQ(second.name, 0);
    EXPECT_EQ(second.id, "A");
    EXPECT_EQ(second.attemptNum, 2);
    // Starting A leaves the counters of other ids alone, and an id that was never started reads as
    // 0.
    EXPECT_EQ(manager->GetLevelAttempt("B"), 0);
}

// --- Level ends -----------------------------------------------------------------------------------

struct EndCase {
    const char* name;
    /// Run after B has been made current (one level completed).
    void (*act)(LevelManager&);
    PlayState state;
    int32_t completed;
    // Expected information lines in order. "<save>" is a marker and not a logged text: it says
    // that a save must have been queued before the lines that follow it.
    std::vector<std::string> infoLines;
    CallLog raised;
};

/// The information lines other than saves, each marked with whether a write was queued when it was logged.
struct QueueAtLines : engine::LogSink {
    // The sink is registered for exactly as long as this object lives. The queue is held by
    // reference and must outlive it.
    explicit QueueAtLines(engine::WriteQueue& queue) : queue(queue) { engine::Log::AddSink(this); }
    ~QueueAtLines() override { engine::Log::RemoveSink(this); }
    void Write(LogLevel level, std::string_view text) override {
        // Lines that begin with "Saving " report the saves themselves and are checked separately.
        // Searching backwards from position 0 tests the prefix only.
        if (level == LogLevel::Info && text.rfind("Saving ", 0) != 0) {
            // The mark is decided at the moment of logging. It is reliable only while the test
            // keeps the writer from finishing its jobs.
            lines.push_back(std::string(text) + (queue.Outstanding() > 0 ? " (save queued)" : ""));
        }
    }
    engine::WriteQueue& queue;
    std::vector<std::string> lines;
};

class LevelEndTest : public LevelSystemTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(LevelEndTest, EndUpdatesAndSavesProgressThenLogsAndRaisesEndedBeforeTheRecord) {
    const EndCase& c = GetParam();
    manager->Initialize();
    // Makes B current with a completed count of 1, the starting point from which all the cases
    // count.
    manager->SetCurrentLevel(levels[1]);
    // Empties the queue of saves made by the setup. One of those still waiting would mark a line
    // as "save queued" even if the operation had not saved anything.
    Store::Flush();
    // Removes the setup's own save lines, so a save line found later belongs to the operation
    // under test.
    log.Clear();
    // The disk is held while the level ends, so what was saved before a log line is still queued at that line.
    std::atomic<bool> diskFree{false};
    // Holds each write job until the flag is set, which keeps a queued save outstanding during the
    // whole operation.
    Eng().Writes().SetBeforeJobHook([&] {
        while (!diskFree) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    QueueAtLines lines(Eng().Writes());

    c.act(*manager);

    // Released before the flush, because waiting for the queue while its job is still held would
    // not end.
    diskFree = true;
    Store::Flush();
    // The hook refers to a local flag, so it is removed before the test returns.
    Eng().Writes().SetBeforeJobHook(nullptr);
    EXPECT_EQ(manager->State(), c.state);
    EXPECT_EQ(manager->CompletedLevelCount(), c.completed);
    EXPECT_EQ(raised, c.raised);
    for (const Record& r : records) {
        EXPECT_EQ(r.id, "B");
        EXPECT_EQ(r.index, 2);
        EXPECT_EQ(r.name, 1);
    }
    // The save is handed to the writer before the log line.
    std::vector<std::string> expected;
    // Once a "<save>" has been met, each later line is expected with the mark, since nothing
    // leaves the queue while the disk is held. {"<save>", "Level 2 Completed"} becomes the single
    // line "Level 2 Completed (save queued)".
    bool savedBefore = false;
    for (const std::string& line : c.infoLines) {
        if (line == "<save>") {
            savedBefore = true;
        } else {
            expected.push_back(line + (savedBefore ? " (save queued)" : ""));
        }
    }
    EXPECT_EQ(lines.lines, expected);
    // A save line must be present exactly when the case contains a "<save>" marker.
    EXPECT_EQ(log.Contains(LogLevel::Info, SaveLine()), savedBefore);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Exception), 0u);
    EXPECT_EQ(Saved<int32_t>(LevelManager::COMPLETED_LEVEL_COUNT_KEY, -1), c.completed);
    EXPECT_EQ(Saved<PlayState>(LevelManager::PLAY_STATE_KEY, PlayState::FirstTimePlay), c.state);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelEndTest,
                         ::testing::Values(EndCase{"Completed",
                                                   [](LevelManager& m) { m.OnLevelCompleted("B"); },
                                                   PlayState::Completed,
                                                   2,
                                                   {"<save>", "Level 2 Completed"},
                                                   {"ended", "completed"}},
                                           EndCase{"Failed",
                                                   [](LevelManager& m) { m.OnLevelFailed("B"); },
                                                   PlayState::Failed,
                                                   1,
                                                   {"<save>", "Level 2 failed"},
                                                   {"ended", "failed"}},
                                           EndCase{"RestartAfterCompletionTakesTheCountBack",
                                                   [](LevelManager& m) {
                                                       // Completing B raises the count from 1 to 2, and the
                                                       // restart brings it back to 1, so a level that is
                                                       // played again is not counted twice.
                                                       m.OnLevelCompleted("B");
                                                       m.OnLevelRestart("B");
                                                   },
                                                   PlayState::Playing,
                                                   1,
                                                   {"<save>", "Level 2 Completed", "<save>"},
                                                   {"ended", "completed", "ended", "restart"}},
                                           EndCase{"RestartAfterFailureKeepsTheCount",
                                                   [](LevelManager& m) {
                                                       // A failure leaves the count at 1, so the restart
                                                       // has nothing to take back. Only a restart from the
                                                       // Completed state lowers the count.
                                                       m.OnLevelFailed("B");
                                                       m.OnLevelRestart("B");
                                                   },
                                                   PlayState::Playing,
                                                   1,
                                                   {"<save>", "Level 2 failed", "<save>"},
                                                   {"ended", "failed", "ended", "restart"}},
                                           EndCase{"RestartWhilePlayingKeepsTheCount",
                                                   [](LevelManager& m) { m.OnLevelRestart("B"); },
                                                   PlayState::Playing,
                                                   1,
                                                   {"<save>"},
                                                   {"ended", "restart"}}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(LevelSystemTest, CompletionThenNextLevelAdvancesTheLevelIndex) {
    manager->Initialize();
    manager->OnLevelCompleted("A");
    EXPECT_EQ(manager->CompletedLevelCount(), 1);
    // Completing a level raises the count but does not move on: A stays current until OnNextLevel
    // is called.
    EXPECT_EQ(manager->LevelIndex(), 0);
    EXPECT_EQ(CurrentId(), "A");

    manager->OnNextLevel();
    EXPECT_EQ(CurrentId(), "B");
    EXPECT_EQ(manager->State(), PlayState::Playing);
    EXPECT_EQ(manager->LevelIndex(), 1);
    EXPECT_EQ(Saved<std::string>(LevelManager::LEVEL_ID_KEY, ""), "B");
}

TEST_F(LevelSystemTest, ProgressSurvivesARestartAndACompletionTurnsIntoTheNextLevelAtTheNextLoad) {
    manager->Initialize();
    manager->OnLevelStart("A");
    manager->OnLevelCompleted("A");
    manager->Initialize(); // once per load: no advance yet
    EXPECT_EQ(manager->LevelID(), "A");

    Restart();
    Build({"A", "B", "C"});
    // Read before Initialize, so this is the state as stored. The restart itself does not advance
    // to the next level.
    EXPECT_EQ(manager->State(), PlayState::Completed);
    manager->Initialize();

    EXPECT_EQ(manager->LevelID(), "B");
    EXPECT_EQ(manager->State(), PlayState::Playing);
    // The advance to B happens during initialization and leaves the count alone, because the
    // completion had been counted when A ended.
    EXPECT_EQ(manager->CompletedLevelCount(), 1);
    EXPECT_EQ(manager->GetLevelAttempt("A"), 1);
    EXPECT_EQ(Saved<std::string>(LevelManager::LEVEL_ID_KEY, ""), "B");
}

// --- Next level once the list is done -----------------------------------------------------------

struct RunOutCase {
    const char* name;
    RunOutOfLevel policy;
    int levelCount;
    // Completed count stored before each load. The policy comes into play once it reaches
    // levelCount; below that the next position is taken, as with 1 of 3 leading to position 1.
    int completed;
    /// Position of the stored current level.
    int current;
    // Every position that may result, compared with all results seen. PlayFromBeginning wraps the
    // count: 3 of 3 gives position 0 and 4 of 3 gives 1. The random policy works in blocks of six:
    // with 18 levels, position 7 goes on to 8, while the block ends 5 and 17 jump to 6 or 12, the
    // starts of the later blocks.
    std::set<int> expected;
};

class LevelRunOutTest : public LevelSystemTest, public ::testing::WithParamInterface<RunOutCase> {};

TEST_P(LevelRunOutTest, NextLevelFollowsThePolicy) {
    const RunOutCase& c = GetParam();
    std::vector<std::string> ids;
    for (int i = 0; i < c.levelCount; ++i) {
        ids.push_back("L" + std::to_string(i));
    }
    Build(ids, c.policy);

    // Random draws are checked over many loads, each a fresh Initialize of the same stored progress.
    std::set<int> seen;
    // The set must match exactly, so a case with two possible results needs enough loads to meet
    // both of them.
    for (int run = 0; run < 40; ++run) {
        // Written again for each run, since initialization moves the stored progress on to the
        // next level and to Playing.
        Store(ids[c.current], PlayState::Completed, c.completed);
        // Reloading makes the manager fresh again. Without it the second Initialize would do
        // nothing and every run would show the first result.
        Eng().ReloadAsset(*manager);
        manager->Initialize();
        LevelData* current = manager->GetCurrentLevel();
        ASSERT_NE(current, nullptr);
        seen.insert(current->Index());
        EXPECT_EQ(manager->State(), PlayState::Playing);
    }
    EXPECT_EQ(seen, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Policies, LevelRunOutTest,
    ::testing::Values(RunOutCase{"NotYetDoneTakesTheNextPosition", RunOutOfLevel::PlayLastLevel, 3, 1, 0, {1}},
                      RunOutCase{"FromBeginning", RunOutOfLevel::PlayFromBeginning, 3, 3, 2, {0}},
                      RunOutCase{"FromBeginningSecondRound", RunOutOfLevel::PlayFromBeginning, 3, 4, 0, {1}},
                      RunOutCase{"LastLevel", RunOutOfLevel::PlayLastLevel, 3, 3, 2, {2}},
                      RunOutCase{"RandomEndOfFirstBlock", RunOutOfLevel::PlayRandomLevel, 18, 18, 5, {6, 12}},
                      RunOutCase{"RandomInsideABlock", RunOutOfLevel::PlayRandomLevel, 18, 18, 7, {8}},
                      RunOutCase{"RandomEndOfLastBlock", RunOutOfLevel::PlayRandomLevel, 18, 18, 17, {6, 12}},
                      RunOutCase{"RandomWrapsAtTheEndOfAPartialBlock", RunOutOfLevel::PlayRandomLevel, 8, 8, 7, {0}},
                      RunOutCase{"RandomOneBlockAndMoreJumpsToTheSecond", RunOutOfLevel::PlayRandomLevel, 7, 7, 5, {6}},
                      // Our choice: a single block of six has no block to jump to, so it starts over.
                      RunOutCase{"RandomExactlyOneBlockStartsOver", RunOutOfLevel::PlayRandomLevel, 6, 6, 5, {0}}),
    [](const ::testing::TestParamInfo<RunOutCase>& info) { return std::string(info.param.name); });

TEST_F(LevelSystemTest, RandomBlockJumpDrawsFromTheEngineRandomWithAnExclusiveUpperBound) {
    std::vector<std::string> ids;
    for (int i = 0; i < 24; ++i) {
        ids.push_back("L" + std::to_string(i));
    }
    Build(ids, RunOutOfLevel::PlayRandomLevel);
    for (uint64_t seed : {1u, 2u, 3u, 77u}) {
        // With 24 levels there are four blocks of six. L11 ends the second block, so the manager
        // has to draw a new block instead of taking the next position.
        Store("L11", PlayState::Completed, 24);
        Eng().ReloadAsset(*manager);
        Eng().GetRandom().Seed(seed);
        // A second generator with the same seed predicts the draw. The two agree only if the
        // manager takes its number from the engine's generator, as the first draw after seeding.
        engine::Random expected(seed);
        manager->Initialize();
        // Range(1, 4) gives 1, 2 or 3, so the result is 6, 12 or 18. An inclusive upper bound
        // could give 24, one past the last level.
        EXPECT_EQ(manager->GetCurrentLevel()->Index(), 6 * expected.Range(1, 4)) << "seed " << seed;
    }
}

TEST_F(LevelSystemTest, UnknownPolicyOrStoredStateIsAnOutOfRangeError) {
    // All three levels are completed, so the policy has to be consulted. With levels still open an
    // unknown policy would not be noticed.
    Store("C", PlayState::Completed, 3);
    manager->runOutOfLevel = static_cast<RunOutOfLevel>(7);
    EXPECT_THROW(manager->Initialize(), engine::ArgumentOutOfRangeException);

    Eng().ReloadAsset(*manager);
    // A valid policy again, so that the second error can come only from the stored state.
    manager->runOutOfLevel = RunOutOfLevel::PlayFromBeginning;
    // Written as a plain integer with a value that is no play state. The manager has to reject it
    // rather than carry on with it.
    GameData::Set<int32_t>(LevelManager::PLAY_STATE_KEY, 9);
    EXPECT_THROW(manager->Initialize(), engine::ArgumentOutOfRangeException);
}

// --- A stored level that is no longer listed ----------------------------------------------------

struct MissingCase {
    const char* name;
    // Decides only when the count has reached the three levels of the fixture. Below that the
    // level at the count is taken, whatever the policy.
    RunOutOfLevel policy;
    PlayState state;
    int completed;
    std::string expectedId;
    /// The id in the data file afterwards: the replacement is saved only when the state said to advance.
    std::string savedId;
};

class LevelMissingIdTest : public LevelSystemTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(LevelMissingIdTest, StoredIdNoLongerListedIsReplacedByTheNextLevel) {
    const MissingCase& c = GetParam();
    manager->runOutOfLevel = c.policy;
    Store("gone", c.state, c.completed);
    // Puts the unlisted id into the data file. The check at the end reads that file and must be
    // able to tell a kept "gone" from a missing entry.
    GameData::Save();

    manager->Initialize();

    // A count of 1 gives position 1, which is B. A count of 4 with three levels wraps to position
    // 1, again B, and a count of 3 with the last-level policy gives C.
    EXPECT_EQ(manager->LevelID(), c.expectedId);
    EXPECT_EQ(CurrentId(), c.expectedId);
    // The manager already uses the replacement in memory, but in the Playing and Failed cases the
    // file still holds "gone". Only the Completed case advances and thereby saves.
    EXPECT_EQ(Saved<std::string>(LevelManager::LEVEL_ID_KEY, ""), c.savedId);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelMissingIdTest,
    ::testing::Values(
        MissingCase{"PlayingTakesTheLevelAtTheCount", RunOutOfLevel::PlayFromBeginning, PlayState::Playing, 1, "B",
                    "gone"},
        MissingCase{"FailedListDoneLastLevel", RunOutOfLevel::PlayLastLevel, PlayState::Failed, 3, "C", "gone"},
        MissingCase{"ListDoneFromBeginning", RunOutOfLevel::PlayFromBeginning, PlayState::Playing, 4, "B", "gone"},
        // Our choice: a random policy with no current level to continue from starts at the first level.
        MissingCase{"ListDoneRandomStartsAtTheFirst", RunOutOfLevel::PlayRandomLevel, PlayState::Playing, 3, "A",
                    "gone"},
        MissingCase{"CompletedRandomAdvancesToTheFirstAndSaves", RunOutOfLevel::PlayRandomLevel, PlayState::Completed,
                    3, "A", "A"}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

// --- Display indexes and jumps ------------------------------------------------------------------

TEST_F(LevelSystemTest, DisplayIndexesCountFromTheCompletedLevelsAroundTheCurrentOne) {
    Build({"A", "B", "C", "D", "E"});
    // Five of five levels are completed, so playing from the beginning wraps 5 to position 0.
    Store("E", PlayState::Completed, 5);
    manager->Initialize(); // back to position 0 from the beginning

    EXPECT_EQ(CurrentId(), "A");
    // A display index is the completed count plus the distance from the current level. With 5
    // completed and position 0 current, position i shows 5 + i.
    EXPECT_EQ(DisplayIndexes(), (std::vector<int32_t>{5, 6, 7, 8, 9}));
    EXPECT_EQ(levels[0]->Index(), 0);

    manager->SetCurrentLevel(levels[3]);
    EXPECT_EQ(CurrentId(), "D");
    // The jump to D sets the count to its position, 3. Position i then shows 3 + i - 3, so the
    // numbering starts from 0 again.
    EXPECT_EQ(DisplayIndexes(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST_F(LevelSystemTest, SetCurrentLevelJumpsToAListedLevelAndRefusesAnUnlistedOne) {
    manager->Initialize();
    manager->SetCurrentLevel(levels[2]);
    EXPECT_EQ(manager->LevelID(), "C");
    // Jumping sets the count to the position of the target, as if all levels before it had been
    // completed.
    EXPECT_EQ(manager->CompletedLevelCount(), 2);
    EXPECT_EQ(manager->State(), PlayState::Playing);
    EXPECT_EQ(Saved<int32_t>(LevelManager::COMPLETED_LEVEL_COUNT_KEY, -1), 2);

    // Puts the manager into Failed first. A refused jump that still reset the state to Playing
    // would otherwise go unnoticed.
    manager->OnLevelFailed("C");
    auto& stray = Eng().CreateAsset<LevelData>("Stray");
    stray.id = "A"; // an id that is listed does not make the asset listed
    // Both casts are needed so that the braced list has one element type. The two entries cover an
    // asset outside the list and no asset at all.
    for (const LevelData* unlisted : {static_cast<const LevelData*>(&stray), static_cast<const LevelData*>(nullptr)}) {
        // Cleared in each round, so the second round cannot pass on the message of the first.
        log.Clear();
        manager->SetCurrentLevel(unlisted);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Drag level to LevelManager first!"));
        EXPECT_EQ(manager->LevelID(), "C");
        EXPECT_EQ(manager->CompletedLevelCount(), 2);
        EXPECT_EQ(manager->State(), PlayState::Failed);
    }
}

TEST_F(LevelSystemTest, GetLevelFindsTheFirstLevelWithTheIdOrByPosition) {
    // The id "A" occurs twice on purpose: a lookup by id stops at the first, and the third level
    // can be reached only by its position.
    Build({"A", "B", "A"});
    EXPECT_EQ(manager->GetLevel(std::string("A")), levels[0]);
    // Ids are compared with regard to case, and an unknown id gives null, whereas a position
    // outside the list throws.
    EXPECT_EQ(manager->GetLevel(std::string("a")), nullptr);
    EXPECT_EQ(manager->GetLevel(2), levels[2]);
    EXPECT_THROW(manager->GetLevel(3), engine::ArgumentOutOfRangeException);
}

// --- Ids ------------------------------------------------------------------------------------------

struct CheckIdCase {
    const char* name;
    std::vector<std::string> ids;
    // One line for each shared id, however often it occurs, in the order in which the ids first
    // appear in the list.
    std::vector<std::string> errors;
};

class LevelCheckIdTest : public LevelSystemTest, public ::testing::WithParamInterface<CheckIdCase> {};

TEST_P(LevelCheckIdTest, CheckIdLogsEachSharedIdOnceInFirstAppearanceOrder) {
    const CheckIdCase& c = GetParam();
    Build(c.ids);
    // Drops what building the levels may have logged, so only the lines of the check are
    // collected.
    log.Clear();

    manager->CheckId();

    std::vector<std::string> errors;
    for (const auto& e : log.Entries()) {
        if (e.level == LogLevel::Error) {
            errors.push_back(e.text);
        }
    }
    // For B, A, B, C, A, A the first line is B, because B appears first, and then A, once in spite
    // of its three uses. C is unique and is not reported.
    EXPECT_EQ(errors, c.errors);
    // The all-clear line and the errors exclude each other.
    EXPECT_EQ(log.Contains(LogLevel::Info, "No duplicate id"), c.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelCheckIdTest,
    ::testing::Values(CheckIdCase{"Unique", {"A", "B", "C"}, {}},
                      CheckIdCase{"Shared", {"B", "A", "B", "C", "A", "A"}, {"{ Id = B }", "{ Id = A }"}},
                      CheckIdCase{"EmptyIds", {"", "X", ""}, {"{ Id =  }"}}),
    [](const ::testing::TestParamInfo<CheckIdCase>& info) { return std::string(info.param.name); });

// Our choice: an event operation given an id that names no level keeps its progress change and save, logs
// an error in place of what needs the level's index, and still raises the level-ended event.
TEST_F(LevelSystemTest, EventOperationOnAnUnlistedIdKeepsProgressAndReportsNoRecord) {
    manager->Initialize();
    log.Clear();

    manager->OnLevelStart("ghost");
    EXPECT_EQ(manager->GetLevelAttempt("ghost"), 1);
    // The attempt is counted, but no start record is raised, since a record needs the index of a
    // listed level.
    EXPECT_TRUE(raised.empty());

    manager->OnLevelCompleted("ghost");
    EXPECT_EQ(Saved<int32_t>(LevelManager::COMPLETED_LEVEL_COUNT_KEY, -1), 1);
    EXPECT_EQ(Saved<PlayState>(LevelManager::PLAY_STATE_KEY, PlayState::FirstTimePlay), PlayState::Completed);
    EXPECT_EQ(Saved<int32_t>("attempt_ghost", 0), 1);
    // Only "ended" arrives. The "completed" record is left out for the same reason as the start
    // record.
    EXPECT_EQ(raised, (CallLog{"ended"}));
    // One error from the start and one from the completion.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Level id ghost is not in LevelManager!"));
    // The completion line, such as "Level 2 Completed", contains the level's number and so must be
    // absent. The error text also begins with "Level " but is logged as an error, so it does not
    // disturb this check.
    EXPECT_FALSE(log.ContainsSubstring(LogLevel::Info, "Level "));
    EXPECT_EQ(log.Count(LogLevel::Exception), 0u);
}

} // namespace
