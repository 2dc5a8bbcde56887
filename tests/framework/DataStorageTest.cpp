#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/platform/Files.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WriteQueue.h"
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
    DataStorage::Flush();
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
        // The write fails on the writer thread: the caller goes on, the failure is the log line.
        EXPECT_NO_THROW(store.Save());
        DataStorage::Flush();
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Saving " + DataPath() + " error "));
        EXPECT_FALSE(log.Contains(LogLevel::Info, "Saving " + DataPath() + " successfully"));
    }
    log.Clear();
    {
        DataStorage reopened("data.dat");
        EXPECT_EQ(Money(reopened), 2);
        EXPECT_FALSE(log.ContainsSubstring(LogLevel::Error, "Exception deserialize " + BackupPath()));
        std::filesystem::remove(TempPath());
        reopened.Set("money", ShortDouble(4));
        reopened.Save();
        DataStorage::Flush();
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
    DataStorage::Flush();
    store.Save();
    DataStorage::Flush();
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
        DataStorage::Flush();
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
                DataStorage::Flush(); // reported as completed once it is on the disk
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

/// A disk that writes only when allowed: the writer thread waits before each job until the test grants one.
class GatedDisk {
public:
    explicit GatedDisk(engine::WriteQueue& queue) : queue_(queue) {
        queue_.SetBeforeJobHook([this] {
            std::unique_lock lock(mutex_);
            granted_.wait(lock, [this] { return permits_ > 0; });
            --permits_;
        });
    }
    ~GatedDisk() {
        Grant(1 << 20);
        queue_.Drain();
        queue_.SetBeforeJobHook(nullptr);
    }
    /// Lets `n` more jobs write and waits until the queue holds `left` outstanding jobs.
    void WriteAndWait(int n, size_t left) {
        Grant(n);
        while (queue_.Outstanding() > left) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    void Grant(int n) {
        {
            std::lock_guard lock(mutex_);
            permits_ += n;
        }
        granted_.notify_all();
    }
    engine::WriteQueue& queue_;
    std::mutex mutex_;
    std::condition_variable granted_;
    int permits_ = 0;
};

class QueuedSavesTest : public DataStorageTest {
protected:
    /// The money in the data file on the disk, -1 when there is none; read without waiting for the writer.
    double MoneyOnDisk() {
        if (!Exists(DataPath())) {
            return -1;
        }
        PersistentDataPtr tree = DataStorage::Decode(engine::DecodeGraph(engine::Files::ReadAllBytes(DataPath())));
        return tree ? tree->Get<ShortDouble>("money", ShortDouble(-1)).value : -1;
    }
    /// The key as stored in the preference file, read through a connection of its own.
    int32_t PrefOnDisk(const std::string& key) {
        engine::PreferenceStore reader;
        EXPECT_TRUE(reader.Open(dataDir));
        return reader.GetInt(key, -1);
    }
};

TEST_F(QueuedSavesTest, WritesReachTheDiskInSubmissionOrderAcrossStoresAndOnlyTheLastOfARunIsCoalesced) {
    engine::PreferenceStore& prefs = Eng().Prefs();
    DataStorage store("data.dat");
    {
        GatedDisk disk(Eng().Writes());
        // A purchase: the unlock key first, then the money paid for it.
        prefs.SetInt("unlock", 1);
        prefs.Flush();
        store.Set("money", ShortDouble(50));
        store.Save();
        // Saves of the data file right behind it fold into the queued one; none reaches the disk yet.
        store.Set("money", ShortDouble(40));
        store.Save();
        EXPECT_EQ(Eng().Writes().Outstanding(), 2u);
        // Reads answer from memory meanwhile.
        EXPECT_EQ(prefs.GetInt("unlock"), 1);
        EXPECT_EQ(Money(store), 40);
        // A preference flush behind the data file's save is not folded into the earlier one.
        prefs.SetInt("second", 2);
        prefs.Flush();
        EXPECT_EQ(Eng().Writes().Outstanding(), 3u);
        EXPECT_EQ(PrefOnDisk("unlock"), -1);
        EXPECT_EQ(MoneyOnDisk(), -1);

        disk.WriteAndWait(1, 2);
        EXPECT_EQ(PrefOnDisk("unlock"), 1);
        EXPECT_EQ(MoneyOnDisk(), -1) << "the money went no sooner than its unlock";
        disk.WriteAndWait(1, 1);
        EXPECT_EQ(MoneyOnDisk(), 40);
        EXPECT_EQ(PrefOnDisk("second"), -1);
        disk.WriteAndWait(1, 0);
        EXPECT_EQ(PrefOnDisk("second"), 2);
    }
    EXPECT_EQ(std::count_if(log.Entries().begin(), log.Entries().end(),
                            [&](auto& e) { return e.text == "Saving " + DataPath() + " successfully"; }),
              1);
}

TEST_F(QueuedSavesTest, PauseAndQuitWaitForEveryQueuedWrite) {
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "pause");
        Restart();
        std::filesystem::remove(DataPath());
        // A slow disk: each write takes a while, so the saves are still queued when the app goes away.
        Eng().Writes().SetBeforeJobHook([] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); });
        const int money = quit ? 70 : 60;
        Eng().Prefs().SetInt("unlock", money);
        Eng().Prefs().Flush();
        DataStorage store("data.dat");
        store.Set("money", ShortDouble(money));
        store.Save();
        ASSERT_GT(Eng().Writes().Outstanding(), 0u);
        if (quit) {
            Eng().Quit();
        } else {
            Eng().SetApplicationPaused(true);
        }
        EXPECT_EQ(Eng().Writes().Outstanding(), 0u);
        EXPECT_EQ(MoneyOnDisk(), money);
        EXPECT_EQ(PrefOnDisk("unlock"), money);
    }
}

TEST_F(QueuedSavesTest, KilledWithWritesQueuedNoPriceIsPaidWithoutItsUnlock) {
    std::srand(5);
    int killedWithQueue = 0;
    for (int round = 0; round < 30 || (killedWithQueue == 0 && round < 200); ++round) {
        int pipefd[2];
        ASSERT_EQ(pipe(pipefd), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(pipefd[0]);
            try {
                // A slow disk so that writes pile up behind the one being written.
                Eng().Writes().SetBeforeJobHook([] { usleep(300); });
                engine::PreferenceStore prefs;
                prefs.SetWriteQueue(&Eng().Writes());
                prefs.Open(dataDir);
                DataStorage store("data.dat");
                for (int i = store.Get<int32_t>("bought", 0) + 1;; ++i) {
                    prefs.SetInt("unlock_" + std::to_string(i), 1);
                    prefs.Flush();
                    store.Set<int32_t>("bought", i);
                    store.Set("money", ShortDouble(100000 - 50.0 * i));
                    store.Save();
                    const int queued = static_cast<int>(Eng().Writes().Outstanding());
                    (void)!write(pipefd[1], &queued, sizeof queued);
                }
            } catch (...) {
            }
            _exit(3);
        }
        close(pipefd[1]);
        int queued = 0;
        int reports = 0;
        // Kill after a few purchases were queued, at a random instant.
        while (reports < 3 && read(pipefd[0], &queued, sizeof queued) == static_cast<ssize_t>(sizeof queued)) {
            ++reports;
        }
        usleep(static_cast<useconds_t>(std::rand() % 3000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
        while (read(pipefd[0], &queued, sizeof queued) == static_cast<ssize_t>(sizeof queued)) {
        }
        close(pipefd[0]);
        killedWithQueue += queued > 1 ? 1 : 0;

        log.Clear();
        DataStorage store("data.dat");
        EXPECT_FALSE(log.ContainsSubstring(LogLevel::Error, "Exception deserialize")) << "round " << round;
        const int bought = store.Get<int32_t>("bought", 0);
        EXPECT_DOUBLE_EQ(Money(store), bought == 0 ? -1 : 100000 - 50.0 * bought) << "round " << round;
        engine::PreferenceStore prefs;
        ASSERT_TRUE(prefs.Open(dataDir));
        for (int i = 1; i <= bought; ++i) {
            ASSERT_EQ(prefs.GetInt("unlock_" + std::to_string(i)), 1) << "round " << round << ": paid " << i;
        }
    }
    EXPECT_GT(killedWithQueue, 0) << "no kill landed with writes queued";
}

} // namespace
