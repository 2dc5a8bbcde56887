#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class WriteQueue;

/// Typed key/value preferences (int, float, string) kept in memory and written to "prefs.sqlite" by Flush.
/// A key holds one kind at a time; reading it as another kind gives the default. Destroying the store without
/// Flush or Close drops unflushed changes, as a killed process would.
class PreferenceStore {
public:
    static constexpr const char* FileName = "prefs.sqlite";

    PreferenceStore() = default;
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// Closes any open file, creates the directory when missing and loads its store. A corrupted file is logged,
    /// moved aside as "prefs.sqlite.corrupt-N" and replaced by an empty store. False (logged) when no file can be
    /// written there; the store then works in memory only, starting empty.
    bool Open(const std::string& directory);
    /// Flushes, then releases the file; the values stay readable in memory.
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    /// The database file's path, empty before the first Open.
    const std::string& Path() const { return path_; }

    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// Hands the flushes' commits to `queue`'s writer thread (null: Flush commits on the calling thread). The
    /// queue must outlive the store; the store then touches its file only on that thread until Close.
    void SetWriteQueue(WriteQueue* queue) { queue_ = queue; }

    /// Writes every pending change in one transaction. False when nothing could be written (no file, or the
    /// commit failed); the changes then stay pending for the next flush. With a write queue the transaction is
    /// queued and true means it was; a failed commit is logged there and its changes go into the next flush.
    bool Flush();
    /// How often Flush ran, Close's included.
    int32_t FlushCount() const { return flushCount_; }

private:
    using Value = std::variant<int32_t, float, std::string>;
    /// Keys changed since the last flush; an empty optional is a deletion. `clear`: the table is emptied first.
    struct Changes {
        std::map<std::string, std::optional<Value>> keys;
        bool clear = false;
        void Over(Changes later);
    };
    class CommitJob;
    enum class OpenResult : int32_t { Ok = 0, Corrupted = 1, Unavailable = 2 };

    OpenResult OpenFile(std::string& error);
    int LoadAll();
    bool MoveCorruptFileAside(std::string& movedTo);
    bool WriteChanges(const Changes& changes, std::string& error);
    /// The writer thread's account of a queued commit: a failed one is kept for the next flush, a later
    /// success supersedes what it wrote.
    void CommitDone(const Changes& changes, bool ok);
    void ReleaseFile();
    void Set(const std::string& key, Value value);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;

    std::map<std::string, Value> values_;
    Changes pending_;
    int32_t flushCount_ = 0;
    WriteQueue* queue_ = nullptr;
    std::mutex failedMutex_;
    /// Queued commits that failed, to be written again by the next flush.
    Changes failed_;
};

} // namespace engine
