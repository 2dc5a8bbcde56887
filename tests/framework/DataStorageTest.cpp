#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/Files.h"
#include "framework/data_storage/DataStorage.h"
#include "framework/data_storage/GameData.h"
#include "tests/support/Fixture.h"

using namespace Sorvane::DataStorage;
using engine::LogLevel;
using engine::Files::Exists;
using Sorvane::DataType::ShortDouble;

namespace {

enum class Mood : int32_t { Calm = 0, Happy = 1 };

class DataStorageTest : public testsupport::EngineTest {
protected:
    std::string DataPath() const { return dataDir + "/data.dat"; }
    std::string BackupPath() const { return DataPath() + "-bak"; }
    std::string TempPath() const { return DataPath() + "-tmp"; }
    void WriteTree(const std::string& path, int money) {
        PersistentData node;
        node.Set("money", ShortDouble(money));
        engine::Files::WriteAllBytes(path, engine::EncodeGraph(DataStorage::Encode(node)));
    }
    double Money(DataStorage& s) { return s.Get<ShortDouble>("money", ShortDouble(-1)).value; }
};

TEST_F(DataStorageTest, OpeningWithNoFilesGivesAnEmptyTreeAndTheFirstSaveWritesOnlyTheDataFile) {
    DataStorage store("data.dat");
    EXPECT_EQ(store.Data().Count(), 0u);
    EXPECT_FALSE(Exists(DataPath()));
    store.Set<int32_t>("a", 1);
    store.Save();
    EXPECT_TRUE(Exists(DataPath()));
    EXPECT_FALSE(Exists(BackupPath()));
    EXPECT_FALSE(Exists(TempPath()));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Saving " + DataPath() + " successfully"));
}

TEST_F(DataStorageTest, OpeningSituations) {
    struct Case {
        const char* what;
        bool data, backup, temp, damagedData;
        bool foreignRoot;       // a valid data file whose root is not a store node
        double money;           // expected tree
        bool recoverLogged;     // "Recover {0} from {1}"
        bool deserializeLogged; // "Exception deserialize ..."
        bool backupStays;
    };
    const Case cases[] = {
        {"data file only", true, false, false, false, false, 1, false, false, false},
        {"backup only", false, true, false, false, false, 2, true, false, false},
        {"data and backup", true, true, false, false, false, 1, false, false, true},
        {"temporary beside data", true, false, true, false, false, 1, false, false, false},
        {"temporary only", false, false, true, false, false, -1, false, false, false},
        {"damaged data, good backup", true, true, false, true, false, 2, true, true, true},
        {"damaged data, no backup", true, false, false, true, false, -1, false, true, false},
        {"another root type, good backup", true, true, false, false, true, 2, true, true, true},
        {"another root type, no backup", true, false, false, false, true, -1, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        for (auto* p : {&c}) {
            (void)p;
        }
        engine::Files::Delete(DataPath());
        engine::Files::Delete(BackupPath());
        engine::Files::Delete(TempPath());
        if (c.data) {
            if (c.damagedData) {
                engine::Files::WriteAllBytes(DataPath(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
            } else if (c.foreignRoot) {
                engine::GraphValue other =
                    engine::GraphValue::Map("Other.Settings", {{"money", engine::GraphValue::Int32(9)}});
                engine::Files::WriteAllBytes(DataPath(), engine::EncodeGraph(other));
            } else {
                WriteTree(DataPath(), 1);
            }
        }
        if (c.backup) {
            WriteTree(BackupPath(), 2);
        }
        if (c.temp) {
            WriteTree(TempPath(), 3);
        }
        DataStorage store("data.dat");
        EXPECT_EQ(Money(store), c.money);
        EXPECT_EQ(log.Contains(LogLevel::Error, "Recover " + DataPath() + " from " + BackupPath()), c.recoverLogged);
        EXPECT_EQ(log.ContainsSubstring(LogLevel::Error, "Exception deserialize " + DataPath() + ": "),
                  c.deserializeLogged);
        EXPECT_EQ(Exists(BackupPath()), c.backupStays);
    }
}

TEST_F(DataStorageTest, TheFirstSaveAfterARecoveryKeepsTheGoodBackupUntilTheNewFileIsDurable) {
    engine::Files::WriteAllBytes(DataPath(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    WriteTree(BackupPath(), 2);
    {
        DataStorage store("data.dat");
        ASSERT_EQ(Money(store), 2);
        // The save fails where its new tree would go: a directory stands in the temporary file's place.
        engine::Files::CreateDirectories(TempPath());
        store.Set("money", ShortDouble(3));
        EXPECT_THROW(store.Save(), engine::IOException);
    }
    log.Clear();
    {
        DataStorage reopened("data.dat");
        EXPECT_EQ(Money(reopened), 2);
        EXPECT_FALSE(log.ContainsSubstring(LogLevel::Error, "Exception deserialize " + BackupPath()));
        std::filesystem::remove(TempPath());
        reopened.Set("money", ShortDouble(4));
        reopened.Save();
        EXPECT_FALSE(Exists(BackupPath()));
    }
    log.Clear();
    DataStorage saved("data.dat");
    EXPECT_EQ(Money(saved), 4);
    EXPECT_FALSE(log.ContainsSubstring(LogLevel::Error, ""));
}

TEST_F(DataStorageTest, AReadFailureThatIsNotDamageLeavesTheFilesAloneAndDisablesSaving) {
    // A directory in the data file's place: it exists but cannot be read as a file.
    engine::Files::CreateDirectories(DataPath());
    WriteTree(DataPath() + "/inside", 5);
    WriteTree(BackupPath(), 2);
    DataStorage store("data.dat");
    EXPECT_EQ(store.Data().Count(), 0u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Cannot read " + DataPath() + ": "));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Saving is disabled for this run: " + DataPath()));
    EXPECT_FALSE(log.ContainsSubstring(LogLevel::Error, "Exception deserialize"));
    EXPECT_FALSE(store.SavingDisabled().empty());

    store.Set("money", ShortDouble(7));
    EXPECT_NO_THROW(store.Save());
    EXPECT_NO_THROW(store.Save());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "Saving " + DataPath() + " skipped"));
    EXPECT_TRUE(std::filesystem::is_directory(DataPath()));
    EXPECT_TRUE(Exists(DataPath() + "/inside"));
    EXPECT_FALSE(Exists(TempPath()));
    DataStorage backupIntact("data.dat-bak");
    EXPECT_EQ(Money(backupIntact), 2);
}

TEST_F(DataStorageTest, TwoSavesEachLogSuccessAndLeaveOneFile) {
    DataStorage store("data.dat");
    store.Save();
    store.Save();
    EXPECT_EQ(std::count_if(log.Entries().begin(), log.Entries().end(),
                            [&](auto& e) { return e.text == "Saving " + DataPath() + " successfully"; }),
              2);
    EXPECT_TRUE(Exists(DataPath()));
    EXPECT_FALSE(Exists(BackupPath()));
}

TEST_F(DataStorageTest, AnUnwritableValueIsRefusedWhereItIsSetAndLaterSavesGoOn) {
    {
        DataStorage store("data.dat");
        store.Set("money", ShortDouble(50));
        store.Save();
        EXPECT_THROW(store.Set("where", engine::Vector3{1, 2, 3}), engine::SerializationException);
        EXPECT_THROW(store.Set("tint", engine::Color{1, 0, 0, 1}), engine::SerializationException);
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "'where': a value of kind 'engine.Vector3'"));
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "'tint': a value of kind 'engine.Color'"));
        EXPECT_FALSE(store.ContainsKey("where"));
        EXPECT_FALSE(store.ContainsKey("tint"));
        // A nested node refuses the same way.
        auto child = store.Data().GetOrCreate<PersistentDataPtr>("child");
        EXPECT_THROW(child->Set("at", engine::Vector2{1, 2}), engine::SerializationException);
        EXPECT_FALSE(child->ContainsKey("at"));

        store.Set("money", ShortDouble(60));
        EXPECT_NO_THROW(store.Save());
        EXPECT_FALSE(log.ContainsSubstring(LogLevel::Error, "Saving " + DataPath() + " error "));
    }
    DataStorage reopened("data.dat");
    EXPECT_EQ(Money(reopened), 60);
}

void FillStep(DataStorage& s, int i) {
    s.Set<int32_t>("step", i);
    s.Set<std::string>("payload", std::string(static_cast<size_t>(i % 700), 'x') + std::to_string(i));
    s.Set("money", ShortDouble(i * 1.5));
}

/// What a killed saving child reported: that it opened the store, and the last save it completed.
struct KilledChild {
    bool opened = false;
    int lastSave = -1;
};

/// Where the kill's delay counts from. It counts from a point the child reports, not from the fork: on a loaded
/// machine the child may not even have opened the store within a delay counted from the fork.
enum class KillAfter { Opening, OneSave };

/// Forks a child that opens the store and saves steps in a loop, reporting each; kills it `delay` after it
/// reported `from`.
KilledChild RunSavingChildAndKill(KillAfter from, useconds_t delay) {
    int pipefd[2];
    KilledChild result;
    if (pipe(pipefd) != 0) {
        ADD_FAILURE() << "pipe";
        return result;
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(pipefd[0]);
        try {
            DataStorage store("data.dat");
            int opened = -1;
            (void)!write(pipefd[1], &opened, sizeof opened);
            int start = store.Get<int32_t>("step", 0) + 1;
            for (int i = start;; ++i) {
                FillStep(store, i);
                store.Save();
                (void)!write(pipefd[1], &i, sizeof i);
            }
        } catch (...) {
        }
        _exit(3);
    }
    close(pipefd[1]);
    auto readReport = [&] {
        int v;
        if (read(pipefd[0], &v, sizeof v) != static_cast<ssize_t>(sizeof v)) {
            return false; // the child has gone
        }
        result.opened = true; // a save is reported only after opening
        if (v >= 0) {
            result.lastSave = v;
        }
        return true;
    };
    while ((from == KillAfter::Opening ? !result.opened : result.lastSave < 0) && readReport()) {
    }
    usleep(delay);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";
    while (readReport()) {
    }
    close(pipefd[0]);
    return result;
}

TEST_F(DataStorageTest, KilledMidSaveTheStoreOpensToASavedTree) {
    std::srand(7);
    int lastCompletedEver = -1;
    for (int round = 0; round < 60; ++round) {
        // Odd rounds may kill inside the first save after opening; even rounds let one save complete first, so
        // that saves are sure to complete whatever the machine's load.
        const KillAfter from = round % 2 == 0 ? KillAfter::OneSave : KillAfter::Opening;
        KilledChild child = RunSavingChildAndKill(from, static_cast<useconds_t>(std::rand() % 4000));
        ASSERT_TRUE(child.opened) << "round " << round;
        if (from == KillAfter::OneSave) {
            ASSERT_GE(child.lastSave, 0) << "round " << round;
        }
        if (child.lastSave >= 0) {
            lastCompletedEver = child.lastSave;
        }
        log.Clear();
        DataStorage store("data.dat");
        int step = store.Get<int32_t>("step", -1);
        // Every file a save leaves behind is whole: reading one never finds damage.
        EXPECT_FALSE(log.ContainsSubstring(LogLevel::Error, "Exception deserialize")) << "round " << round;
        if (lastCompletedEver >= 0) {
            // Never empty once a save has completed: the last completed tree, or the one being saved.
            ASSERT_GE(step, lastCompletedEver) << "round " << round;
            ASSERT_LE(step, lastCompletedEver + 1) << "round " << round;
            EXPECT_EQ(store.Get<std::string>("payload", ""),
                      std::string(static_cast<size_t>(step % 700), 'x') + std::to_string(step));
            EXPECT_DOUBLE_EQ(store.Get<ShortDouble>("money", ShortDouble(0)).value, step * 1.5);
        }
        lastCompletedEver = std::max(lastCompletedEver, step);
    }
    EXPECT_GT(lastCompletedEver, 0);
}

TEST_F(DataStorageTest, KilledInTheFirstSaveAfterARecoveryTheGoodBackupSurvives) {
    std::srand(11);
    int killedInFirstSave = 0;
    // At least 50 rounds, and more until one kill has landed inside the first save: where a kill lands depends
    // on the machine's load, what each round checks does not.
    for (int round = 0; round < 50 || (killedInFirstSave == 0 && round < 400); ++round) {
        // A damaged data file beside a good backup: the store opens from the backup and saves at once.
        const int good = 1000 + round;
        engine::Files::Delete(TempPath());
        engine::Files::WriteAllBytes(DataPath(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        {
            PersistentData node;
            DataStorage scratch("scratch.dat");
            FillStep(scratch, good);
            engine::Files::WriteAllBytes(BackupPath(), engine::EncodeGraph(DataStorage::Encode(scratch.Data())));
        }
        // Half the kills come soon after opening, inside the first save on most machines; the rest anywhere.
        const int spread = round % 2 == 0 ? 200 : 3000;
        KilledChild child = RunSavingChildAndKill(KillAfter::Opening, static_cast<useconds_t>(std::rand() % spread));
        if (child.opened && child.lastSave < 0) {
            ++killedInFirstSave;
        }
        log.Clear();
        DataStorage store("data.dat");
        int step = store.Get<int32_t>("step", -1);
        // The recovered tree, or a later one the child saved: never nothing.
        ASSERT_GE(step, good) << "round " << round;
        if (child.lastSave >= 0) {
            ASSERT_GE(step, child.lastSave) << "round " << round;
        }
        EXPECT_EQ(store.Get<std::string>("payload", ""),
                  std::string(static_cast<size_t>(step % 700), 'x') + std::to_string(step));
        // Where a good copy existed, reading it never fails.
        EXPECT_FALSE(log.ContainsSubstring(LogLevel::Error, "Exception deserialize " + BackupPath())) << round;
        EXPECT_FALSE(log.ContainsSubstring(LogLevel::Error, "Cannot read")) << round;
    }
    EXPECT_GT(killedInFirstSave, 0) << "no kill landed inside the first save";
}

} // namespace
