/*
 * Checks a key-value store that answers reads from memory and carries changes to a SQLite file
 * when it is flushed or closed. The fixture gives each test a new temporary directory and a log
 * sink. Tests usually write through one store, then open a second one on the same directory to see
 * what really reached the disk. Failures are provoked from outside the store: a second SQLite
 * connection holds the write lock, the file is damaged byte by byte, or the path is made
 * impossible to open. The captured log then shows whether the store reported them.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <limits>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WriteQueue.h"

using namespace engine;

namespace {

// Reads in binary so the bytes can be compared exactly. A file that cannot be opened gives an
// empty string rather than an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The temporary stream is closed at the end of the statement, so the
// bytes are in the file before the caller opens a store on it.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Compares representations, not values: -0.0f == 0.0f is true, but their sign bits differ and this
// returns false.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

/// A valid store file with enough rows to span several pages.
void WriteLargeStore(const std::string& directory) {
    PreferenceStore store;
    // A fatal assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(store.Open(directory));
    // The values alone take 300 * 100 = 30000 bytes, so there is plenty of file behind the first
    // 4096 bytes for the damage cases to cut off or overwrite.
    for (int i = 0; i < 300; ++i) {
        store.SetString("key_" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
    }
    // The rows are still pending until here. Closing writes them and lets go of the file, which
    // the callers then change directly.
    store.Close();
}

// Owns the directory and the log capture shared by all the store tests. Stores are locals of the
// tests, so they are gone before TearDown deletes their files.
class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place and returns the same buffer, so this must be
        // a writable local array and the result is copied into dir_.
        char pattern[] = "/tmp/prefs-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        dir_ = made;
        Log::AddSink(&log_);
    }
    void TearDown() override {
        // The sink was registered by address and must be unregistered before the fixture, and log_
        // with it, is destroyed.
        Log::RemoveSink(&log_);
        // With an error code, remove_all reports a failed cleanup here instead of throwing out of
        // TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // Must match the file name the store itself uses, because tests lock, damage and look for this
    // file without going through the store.
    std::string DbPath() const { return dir_ + "/prefs.sqlite"; }

    /// A store opened on the test directory, expected to open cleanly.
    std::unique_ptr<PreferenceStore> OpenStore() {
        auto store = std::make_unique<PreferenceStore>();
        // The ASSERT macros return without a value and cannot be used in a function that returns
        // one, so a failed open is recorded and the test carries on.
        EXPECT_TRUE(store->Open(dir_));
        return store;
    }

    std::string dir_;
    CaptureSink log_;
};

TEST_F(PreferenceStoreTest, FlushedValuesAreReadByANewStoreOnTheSameDirectory) {
    auto writer = OpenStore();
    writer->SetInt("Coin", 42);
    writer->SetFloat("Volume", 0.75f);
    writer->SetString("Language", "ko");
    EXPECT_TRUE(writer->Flush());
    EXPECT_EQ(writer->FlushCount(), 1);

    // The writer stays open: a flush alone must make the values durable.
    auto reader = OpenStore();
    EXPECT_EQ(reader->GetInt("Coin", 0), 42);
    EXPECT_EQ(reader->GetFloat("Volume", 0.0f), 0.75f);
    EXPECT_EQ(reader->GetString("Language", ""), "ko");
    // The count belongs to the store object: the writer's flush is not seen here, and opening does
    // not count as one.
    EXPECT_EQ(reader->FlushCount(), 0);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
}

TEST_F(PreferenceStoreTest, ChangesWithoutAFlushAreVisibleInMemoryButLostWithTheStore) {
    {
        auto store = OpenStore();
        store->SetInt("kept", 1);
        store->SetInt("gone", 5);
        store->Flush();
        // From here on nothing is flushed. Leaving the scope destroys the store without Close, so
        // the file must still hold the state of the flush above: kept = 1, gone = 5 and no "lost".
        store->SetInt("kept", 2);
        store->SetInt("lost", 3);
        store->DeleteKey("gone");
        EXPECT_EQ(store->GetInt("kept", 0), 2);
        EXPECT_EQ(store->GetInt("lost", 0), 3);
        EXPECT_FALSE(store->HasKey("gone"));
    }
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("kept", 0), 1);
    EXPECT_FALSE(reopened->HasKey("lost"));
    EXPECT_EQ(reopened->GetInt("gone", 0), 5);
}

TEST_F(PreferenceStoreTest, CloseFlushesAndKeepsTheValuesReadable) {
    auto store = OpenStore();
    store->SetString("LastClaimDate", "6/1/2024 9:30:00 AM");
    store->Close();
    EXPECT_FALSE(store->IsOpen());
    // Close does its write as a counted flush, so no explicit Flush is needed before it.
    EXPECT_EQ(store->FlushCount(), 1);
    EXPECT_EQ(store->GetString("LastClaimDate", ""), "6/1/2024 9:30:00 AM");

    EXPECT_EQ(OpenStore()->GetString("LastClaimDate", ""), "6/1/2024 9:30:00 AM");
}

TEST_F(PreferenceStoreTest, AKeyHoldsOneKindAndOtherKindsReadAsTheDefault) {
    struct Case {
        const char* what;
        // The lambdas in the table capture nothing, which is what lets them convert to this plain
        // function pointer.
        void (*write)(PreferenceStore&);
        int32_t asInt;
        float asFloat;
        const char* asString;
    };
    // Defaults used below: -1, -1.5f, "default".
    const Case cases[] = {
        {"int", [](PreferenceStore& s) { s.SetInt("k", 7); }, 7, -1.5f, "default"},
        {"float", [](PreferenceStore& s) { s.SetFloat("k", 2.5f); }, -1, 2.5f, "default"},
        {"string", [](PreferenceStore& s) { s.SetString("k", "7"); }, -1, -1.5f, "7"},
        {"int replaced by string",
         [](PreferenceStore& s) {
             // Both writes happen before the flush, so the later kind must replace the earlier one
             // in memory as well as in the file.
             s.SetInt("k", 5);
             s.SetString("k", "five");
         },
         -1, -1.5f, "five"},
        {"string replaced by float",
         [](PreferenceStore& s) {
             s.SetString("k", "x");
             s.SetFloat("k", 0.5f);
         },
         -1, 0.5f, "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto store = OpenStore();
        // The cases share one directory, so the "k" left by the previous case has to go first.
        store->DeleteAll();
        c.write(*store);
        store->Flush();
        auto reopened = OpenStore();
        // The same expectations are applied to the store that wrote the value and to one that
        // loaded it, so the kind must survive the file too.
        for (PreferenceStore* s : {store.get(), reopened.get()}) {
            EXPECT_TRUE(s->HasKey("k"));
            EXPECT_EQ(s->GetInt("k", -1), c.asInt);
            // Exact comparison is fine because 2.5, 0.5 and -1.5 have exact binary forms.
            EXPECT_EQ(s->GetFloat("k", -1.5f), c.asFloat);
            EXPECT_EQ(s->GetString("k", "default"), c.asString);
        }
    }
}

TEST_F(PreferenceStoreTest, AbsentKeysReadAsTheDefault) {
    auto store = OpenStore();
    EXPECT_FALSE(store->HasKey("none"));
    EXPECT_EQ(store->GetInt("none", 9), 9);
    EXPECT_EQ(store->GetFloat("none", 0.25f), 0.25f);
    EXPECT_EQ(store->GetString("none", "d"), "d");
}

TEST_F(PreferenceStoreTest, ValuesAndKeysRoundTripExactly) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const int32_t ints[] = {0, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    // Values that a detour through text or a careless conversion would change: 0.1f has no exact
    // binary form, -0.0f differs from zero only in its sign bit, 1e-45f is the smallest denormal,
    // and 16777217 is 2^24 + 1, which the literal already rounds to 16777216.
    const float floats[] = {0.1f, -0.0f, 1e-45f, std::numeric_limits<float>::max(), -kInf, 16777217.0f};
    const std::string strings[] = {"", "Tiếng Việt 한국어 中文", "it's'); DROP TABLE preferences; --",
                                   std::string("nul\0inside", 10), std::string(100000, 'x')};
    {
        auto store = OpenStore();
        for (size_t i = 0; i < std::size(ints); ++i) {
            store->SetInt("int_" + std::to_string(i), ints[i]);
        }
        for (size_t i = 0; i < std::size(floats); ++i) {
            store->SetFloat("float_" + std::to_string(i), floats[i]);
        }
        for (size_t i = 0; i < std::size(strings); ++i) {
            store->SetString(strings[i], strings[i]); // the odd texts as keys too
        }
        // Kept out of the table because a NaN has no single bit pattern to expect. Only its being
        // NaN is checked after reopening.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->Close();
    }
    auto store = OpenStore();
    for (size_t i = 0; i < std::size(ints); ++i) {
        // The default, 12345, is none of the stored values, so a lost key cannot pass as a correct
        // one.
        EXPECT_EQ(store->GetInt("int_" + std::to_string(i), 12345), ints[i]);
    }
    for (size_t i = 0; i < std::size(floats); ++i) {
        const float back = store->GetFloat("float_" + std::to_string(i), 12345.0f);
        EXPECT_TRUE(SameBits(back, floats[i])) << floats[i] << " came back as " << back;
    }
    for (const std::string& s : strings) {
        EXPECT_EQ(store->GetString(s, "missing"), s) << s.substr(0, 40);
    }
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 0.0f)));
    // The quote and the SQL in this key must be stored as plain data. Spliced unescaped into a
    // statement, the quote would end the literal early.
    EXPECT_TRUE(store->HasKey("it's'); DROP TABLE preferences; --"));
}

TEST_F(PreferenceStoreTest, DeletedKeysStayDeletedAfterReopening) {
    auto store = OpenStore();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->Flush();
    store->DeleteKey("a");
    // Deleting a key that was never set is allowed and must not create it.
    store->DeleteKey("never-set");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("never-set"));
    store->Flush();

    auto reopened = OpenStore();
    EXPECT_FALSE(reopened->HasKey("a"));
    EXPECT_EQ(reopened->GetInt("b", 0), 2);
}

TEST_F(PreferenceStoreTest, DeleteAllClearsTheFileButKeepsLaterWrites) {
    auto store = OpenStore();
    store->SetInt("a", 1);
    store->SetString("b", "x");
    store->Flush();
    // Leaves one change unflushed, so DeleteAll has to drop pending changes as well as the rows
    // already in the file.
    store->SetInt("pending", 3);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("pending"));
    // Order matters in the next flush: the clearing must take effect before this write, or "after"
    // would be wiped along with the old rows.
    store->SetInt("after", 4);
    store->DeleteKey("b");
    store->Flush();

    auto reopened = OpenStore();
    EXPECT_FALSE(reopened->HasKey("a"));
    EXPECT_FALSE(reopened->HasKey("b"));
    EXPECT_FALSE(reopened->HasKey("pending"));
    EXPECT_EQ(reopened->GetInt("after", 0), 4);
}

TEST_F(PreferenceStoreTest, AFailedFlushKeepsTheChangesForTheNextFlush) {
    auto store = OpenStore();
    store->SetInt("Coin", 10);

    // Another connection holding the write lock makes the commit fail.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write. Other
    // connections can then not commit until the ROLLBACK.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store->Flush());
    EXPECT_TRUE(log_.ContainsSubstring(LogLevel::Error, DbPath()));
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    EXPECT_TRUE(store->Flush());
    // Attempts are counted, not successes: the failed flush was the first and this one is the
    // second.
    EXPECT_EQ(store->FlushCount(), 2);
    EXPECT_EQ(OpenStore()->GetInt("Coin", 0), 10);
}

TEST_F(PreferenceStoreTest, AQueuedCommitThatFailsIsLoggedAndWrittenByTheNextFlush) {
    // Declared before the store so that it is destroyed after it, since the store is given its
    // address.
    WriteQueue queue;
    auto store = std::make_unique<PreferenceStore>();
    store->SetWriteQueue(&queue);
    ASSERT_TRUE(store->Open(dir_));
    store->SetInt("Coin", 10);
    store->SetInt("Level", 3);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Queued: the caller cannot know yet, the writer thread reports it.
    EXPECT_TRUE(store->Flush());
    // Waits for the queued commit to run while the other connection still holds the lock. Without
    // it, the ROLLBACK could come first and the commit might succeed.
    queue.Drain();
    EXPECT_TRUE(log_.ContainsSubstring(LogLevel::Error, DbPath() + " cannot be written"));
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(store->GetInt("Coin"), 10);

    // The failed changes go with the next flush, under the newer ones.
    store->SetInt("Coin", 12);
    EXPECT_TRUE(store->Flush());
    // The reader has no queue and loads the file directly, so the commit must be finished before
    // it opens.
    queue.Drain();
    auto reader = OpenStore();
    EXPECT_EQ(reader->GetInt("Coin", 0), 12);
    EXPECT_EQ(reader->GetInt("Level", 0), 3);
}

TEST_F(PreferenceStoreTest, AnEmptyFileIsAFreshStore) {
    WriteFile(DbPath(), "");
    auto store = OpenStore();
    EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
    // A file accepted as a new store must not be moved aside as damaged.
    EXPECT_FALSE(std::filesystem::exists(DbPath() + ".corrupt-1"));
    store->SetInt("a", 1);
    store->Flush();
    EXPECT_EQ(OpenStore()->GetInt("a", 0), 1);
}

// One way of damaging a store file. The name serves both as the test's suffix and as its printed
// parameter.
struct CorruptionCase {
    const char* name;
    /// Leaves a damaged file at path, the store's file in directory.
    void (*damage)(const std::string& directory, const std::string& path);
};

// GoogleTest finds this by argument-dependent lookup. Without it, the parameter would be printed
// as raw bytes.
void PrintTo(const CorruptionCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from the fixture.
class PreferenceStoreCorruptionTest : public PreferenceStoreTest,
                                      public ::testing::WithParamInterface<CorruptionCase> {};

TEST_P(PreferenceStoreCorruptionTest, DamagedFileIsMovedAsideAndAnEmptyStoreReplacesIt) {
    GetParam().damage(dir_, DbPath());
    // Taken before Open, which moves the file away. These bytes are the reference for the moved
    // copy.
    const std::string damaged = ReadFile(DbPath());

    PreferenceStore store;
    EXPECT_TRUE(store.Open(dir_));
    EXPECT_TRUE(store.IsOpen());
    EXPECT_TRUE(log_.ContainsSubstring(LogLevel::Error, "Preference store " + DbPath() + " is corrupted"));
    EXPECT_TRUE(log_.ContainsSubstring(LogLevel::Error, DbPath() + ".corrupt-1"));
    // Compared inside EXPECT_TRUE so that a failure prints the short message instead of kilobytes
    // of binary data.
    EXPECT_TRUE(ReadFile(DbPath() + ".corrupt-1") == damaged) << "the moved file differs from the damaged one";
    // The cases built from the large store once held key_0. The replacement starts empty, with
    // nothing salvaged from the old file.
    EXPECT_FALSE(store.HasKey("key_0"));

    store.SetInt("fresh", 1);
    store.Close();
    // The errors above were expected. Clearing them makes the count below speak for the reopening
    // alone.
    log_.Clear();
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("fresh", 0), 1);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, PreferenceStoreCorruptionTest,
    ::testing::Values(
        CorruptionCase{"GarbageBytes",
                       [](const std::string&, const std::string& path) {
                           std::string bytes(8192, '\0');
                           uint32_t x = 12345;
                           for (char& c : bytes) {
                               // Fixed seed and wrapping unsigned arithmetic give the same bytes
                               // on every run. The top byte is used because the low bits of such a
                               // generator repeat quickly. The first step gives x = 87628868,
                               // whose top byte is 5.
                               x = x * 1664525u + 1013904223u;
                               c = static_cast<char>(x >> 24);
                           }
                           WriteFile(path, bytes);
                       }},
        CorruptionCase{"PlainText",
                       [](const std::string&, const std::string& path) {
                           std::string text;
                           for (int i = 0; i < 200; ++i) {
                               text += "Coin=42\nLanguage=ko\n";
                           }
                           WriteFile(path, text);
                       }},
        CorruptionCase{"TruncatedToHalf",
                       [](const std::string& directory, const std::string& path) {
                           WriteLargeStore(directory);
                           std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
                       }},
        CorruptionCase{"TruncatedInsideTheHeader",
                       [](const std::string& directory, const std::string& path) {
                           WriteLargeStore(directory);
                           // Shorter than the 100-byte header with which every SQLite database
                           // begins.
                           std::filesystem::resize_file(path, 60);
                       }},
        CorruptionCase{"OverwrittenPages",
                       [](const std::string& directory, const std::string& path) {
                           WriteLargeStore(directory);
                           std::string bytes = ReadFile(path);
                           // Starts at 4096 so that the header stays intact and the damage lies
                           // only further in. A check of the header alone would miss it.
                           for (size_t i = 4096; i < bytes.size(); i += 7) {
                               bytes[i] = static_cast<char>(0xA5);
                           }
                           WriteFile(path, bytes);
                       }},
        CorruptionCase{"ForeignDatabase",
                       [](const std::string&, const std::string& path) {
                           sqlite3* db = nullptr;
                           sqlite3_open(path.c_str(), &db);
                           // A healthy SQLite file whose table has the expected name but other
                           // columns, so an integrity check alone would accept it.
                           sqlite3_exec(db, "CREATE TABLE preferences (name TEXT, data BLOB)", nullptr, nullptr,
                                        nullptr);
                           sqlite3_close(db);
                       }}),
    [](const ::testing::TestParamInfo<CorruptionCase>& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, ASecondCorruptionKeepsTheFirstMovedAsideFile) {
    // Takes the first free name beforehand. The new damage must go to number 2 and leave this file
    // as it is.
    WriteFile(DbPath() + ".corrupt-1", "first damage");
    WriteFile(DbPath(), std::string(4096, 'Z'));
    PreferenceStore store;
    EXPECT_TRUE(store.Open(dir_));
    EXPECT_EQ(ReadFile(DbPath() + ".corrupt-1"), "first damage");
    EXPECT_TRUE(ReadFile(DbPath() + ".corrupt-2") == std::string(4096, 'Z'));
}

TEST_F(PreferenceStoreTest, AnUnwritableLocationLeavesAWorkingInMemoryStore) {
    // A regular file used as a parent directory: nothing can be created below it, whoever runs the
    // test.
    WriteFile(dir_ + "/file", "not a directory");
    // As root no permission bit stops a write, so the locations fail for reasons that hold for everyone.
    struct Case {
        const char* what;
        std::string directory;
        std::string path;
    };
    std::filesystem::create_directory(dir_ + "/blocked");
    std::filesystem::create_directory(dir_ + "/blocked/prefs.sqlite");
    const Case cases[] = {
        {"below a regular file", dir_ + "/file/sub", dir_ + "/file/sub/prefs.sqlite"},
        {"store path is a directory", dir_ + "/blocked", dir_ + "/blocked/prefs.sqlite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log_.Clear();
        PreferenceStore store;
        EXPECT_FALSE(store.Open(c.directory));
        EXPECT_FALSE(store.IsOpen());
        EXPECT_TRUE(log_.ContainsSubstring(LogLevel::Error, "Preference store " + c.path + " cannot be opened"));
        // Failing to open is not corruption, so nothing may be moved aside.
        EXPECT_FALSE(std::filesystem::exists(c.path + ".corrupt-1"));

        store.SetInt("Coin", 3);
        store.SetString("Language", "vi");
        EXPECT_EQ(store.GetInt("Coin", 0), 3);
        EXPECT_EQ(store.GetString("Language", ""), "vi");
        EXPECT_FALSE(store.Flush());
        // The flush has nowhere to write and fails, yet it still counts as an attempt.
        EXPECT_EQ(store.FlushCount(), 1);
        EXPECT_EQ(store.GetInt("Coin", 0), 3);
    }
    // The directory in the way must be left where it was, neither renamed nor replaced by a file.
    EXPECT_TRUE(std::filesystem::is_directory(dir_ + "/blocked/prefs.sqlite"));
}

} // namespace
