#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/Files.h"
#include "framework/data_storage/DataStorage.h"
#include "framework/data_storage/GameData.h"
#include "tests/support/Fixture.h"

using namespace Sorvane::DataStorage;
using Sorvane::DataType::ShortDouble;
using engine::Files::Exists;
using engine::LogLevel;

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
        double money;            // expected tree
        bool recoverLogged;      // "Recover {0} from {1}"
        bool deserializeLogged;  // "Exception deserialize ..."
        bool backupStays;
    };
    const Case cases[] = {
        {"data file only", true, false, false, false, 1, false, false, false},
        {"backup only", false, true, false, false, 2, true, false, false},
        {"data and backup", true, true, false, false, 1, false, false, true},
        {"temporary beside data", true, false, true, false, 1, false, false, false},
        {"temporary only", false, false, true, false, -1, false, false, false},
        {"damaged data, good backup", true, true, false, true, 2, true, true, true},
        {"damaged data, no backup", true, false, false, true, -1, false, true, false},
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

TEST_F(DataStorageTest, AnUnwritableValueFailsTheSaveAndTheBackupKeepsTheLastGoodTree) {
    {
        DataStorage store("data.dat");
        store.Set("money", ShortDouble(50));
        store.Save();
        store.Set("where", engine::Vector3{1, 2, 3});
        EXPECT_THROW(store.Save(), engine::SerializationException);
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Saving " + DataPath() + " error "));
        EXPECT_FALSE(Exists(DataPath()));
        EXPECT_TRUE(Exists(BackupPath()));
        EXPECT_THROW(store.Save(), engine::SerializationException); // later saves fail the same way
        EXPECT_TRUE(Exists(BackupPath()));
    }
    DataStorage reopened("data.dat");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Recover " + DataPath() + " from " + BackupPath()));
    EXPECT_EQ(Money(reopened), 50);
}

TEST_F(DataStorageTest, TypedReadsConvertOrFailButNeverFallBackForAPresentKey) {
    DataStorage store("data.dat");
    store.Set<int32_t>("five", 5);
    store.Set<std::string>("letters", "abc");
    store.Set("money", ShortDouble(12));
    store.Set<double>("price", 12.0);
    store.Set("none", PersistentValue{});
    store.Set<Mood>("mood", Mood::Happy);
    EXPECT_EQ(store.Get<int32_t>("absent", 9), 9);
    EXPECT_EQ(static_cast<int32_t>(store.Get<Mood>("five", Mood::Calm)), 5); // unnamed value kept
    EXPECT_EQ(store.Get<Mood>("mood", Mood::Calm), Mood::Happy);
    EXPECT_THROW(store.Get<int32_t>("letters", 0), engine::FormatException);
    EXPECT_EQ(store.Get<ShortDouble>("money", ShortDouble(0)).value, 12);
    EXPECT_THROW(store.Get<ShortDouble>("price", ShortDouble(0)), engine::InvalidCastException);
    EXPECT_EQ(store.Get<std::string>("none", "default"), "");
    EXPECT_THROW(store.Get<int32_t>("none", 3), engine::InvalidCastException);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(store.Get("absent")));
    EXPECT_EQ(store.Get<double>("five", 0), 5.0);
    EXPECT_EQ(store.Get<std::string>("five", ""), "5");
}

TEST_F(DataStorageTest, ASavedTreeReadsBackEqual) {
    {
        DataStorage store("data.dat");
        store.Set<bool>("b", true);
        store.Set<int64_t>("l", 15000000);
        store.Set<float>("f", 0.25f);
        store.Set<std::string>("s", "xin ch\xC3\xA0o");
        store.Set<Mood>("m", Mood::Happy);
        store.Set("v", Sorvane::DataType::SVector2(1, 2));
        auto child = store.Data().GetOrCreate<PersistentDataPtr>("child");
        child->Set("inner", 7);
        store.Save();
    }
    DataStorage back("data.dat");
    EXPECT_TRUE(back.Get<bool>("b", false));
    EXPECT_EQ(back.Get<int64_t>("l", 0), 15000000);
    EXPECT_EQ(back.Get<float>("f", 0), 0.25f);
    EXPECT_EQ(back.Get<std::string>("s", ""), "xin ch\xC3\xA0o");
    EXPECT_EQ(back.Get<Mood>("m", Mood::Calm), Mood::Happy);
    EXPECT_EQ(back.Get<Sorvane::DataType::SVector2>("v", {}).y, 2);
    EXPECT_EQ(back.Get<PersistentDataPtr>("child", nullptr)->Get<int32_t>("inner", 0), 7);
    std::vector<std::string> order;
    for (auto& e : back.Data()) {
        order.push_back(e.first);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"b", "l", "f", "s", "m", "v", "child"}));
}

class Saver : public IDataPersistent {
public:
    std::string Key() const override { return "saver"; }
    void LoadData(PersistentData& d) override { loaded = d.Get<int32_t>("x", -1); }
    void StoreData(PersistentData& d) override {
        d.Set(first ? "a" : "b", 1);
        first = false;
    }
    bool first = true;
    int loaded = 0;
};

TEST_F(DataStorageTest, StoringUnderAKeyReplacesButStoringAsAChildKeepsEarlierEntries) {
    PersistentData root;
    Saver s1;
    root.Store("k", s1);
    root.Store("k", s1);
    EXPECT_FALSE(root.Get<PersistentDataPtr>("k", nullptr)->ContainsKey("a"));
    Saver s2;
    root.Store(s2, false);
    root.Store(s2, false);
    auto child = root.Get<PersistentDataPtr>("saver", nullptr);
    EXPECT_TRUE(child->ContainsKey("a"));
    EXPECT_TRUE(child->ContainsKey("b"));
    child->Set("x", 4);
    root.Load(s2, false);
    EXPECT_EQ(s2.loaded, 4);
}

TEST_F(DataStorageTest, ClearMaintainChildrenKeepsOnlyTheNodes) {
    PersistentData root;
    root.Set("a", 1);
    auto n = std::make_shared<PersistentData>();
    n->Set("b", 2);
    auto m = std::make_shared<PersistentData>();
    m->Set("c", 3);
    n->Set("m", m);
    root.Set("n", n);
    root.ClearMaintainChildren();
    EXPECT_FALSE(root.ContainsKey("a"));
    EXPECT_EQ(n->Count(), 1u);
    EXPECT_EQ(m->Count(), 0u);
    EXPECT_EQ(root.Get<PersistentDataPtr>("n", nullptr), n);
}

TEST_F(DataStorageTest, GetOrCreateStoresANewValueOnlyWhenAbsent) {
    PersistentData root;
    auto made = root.GetOrCreate<PersistentDataPtr>("node");
    EXPECT_EQ(root.GetOrCreate<PersistentDataPtr>("node"), made);
    root.Set("n", 5);
    EXPECT_EQ(root.GetOrCreate<int32_t>("n"), 5);
    EXPECT_EQ(root.GetOrCreate<int32_t>("fresh"), 0);
    EXPECT_TRUE(root.ContainsKey("fresh"));
}

// --- The facade ---------------------------------------------------------------------------------

TEST_F(DataStorageTest, FacadeDefaultsAndTickConversion) {
    EXPECT_EQ(GameData::GameSessionCount(), 0);
    EXPECT_EQ(GameData::TutScenario(), -1);
    EXPECT_TRUE(GameData::Music());
    EXPECT_TRUE(GameData::Sound());
    EXPECT_TRUE(GameData::Vibration());
    GameData::SetLastLoginTime(1.5);
    EXPECT_EQ(GameData::Get<int64_t>("LAST_LOGIN_TIME", 0), 15000000);
    EXPECT_DOUBLE_EQ(GameData::LastLoginTime(), 1.5);
}

TEST_F(DataStorageTest, FacadeClearForgetsUnsavedWrites) {
    GameData::SetGameSessionCount(1);
    GameData::Save();
    GameData::SetGameSessionCount(2);
    GameData::Clear();
    EXPECT_EQ(GameData::GameSessionCount(), 1);
    EXPECT_EQ(&GameData::Storage(), &GameData::Storage());
}

// --- Crash safety -----------------------------------------------------------------------------------

/// The tree saved as step `i`: its parts agree with one another, so a torn or mixed tree shows.
void FillStep(DataStorage& s, int i) {
    s.Set<int32_t>("step", i);
    s.Set<std::string>("payload", std::string(static_cast<size_t>(i % 700), 'x') + std::to_string(i));
    s.Set("money", ShortDouble(i * 1.5));
}

TEST_F(DataStorageTest, KilledMidSaveTheStoreOpensToASavedTree) {
    std::srand(7);
    int lastCompletedEver = -1;
    for (int round = 0; round < 60; ++round) {
        int pipefd[2];
        ASSERT_EQ(pipe(pipefd), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(pipefd[0]);
            try {
                DataStorage store("data.dat");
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
        usleep(static_cast<useconds_t>(200 + std::rand() % 4000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";
        int completed = -1, v;
        while (read(pipefd[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) {
            completed = v;
        }
        close(pipefd[0]);
        if (completed >= 0) {
            lastCompletedEver = completed;
        }
        log.Clear();
        DataStorage store("data.dat");
        int step = store.Get<int32_t>("step", -1);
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

} // namespace
