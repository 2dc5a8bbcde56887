#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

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

    /// Writes every pending change in one transaction. False when nothing could be written (no file, or the
    /// commit failed); the changes then stay pending for the next flush.
    bool Flush();
    /// How often Flush ran, Close's included.
    int32_t FlushCount() const { return flushCount_; }

private:
    using Value = std::variant<int32_t, float, std::string>;
    enum class OpenResult : int32_t { Ok = 0, Corrupted = 1, Unavailable = 2 };

    OpenResult OpenFile(std::string& error);
    int LoadAll();
    bool MoveCorruptFileAside(std::string& movedTo);
    bool WritePending(std::string& error);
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
    /// Keys changed since the last flush; an empty optional is a deletion.
    std::map<std::string, std::optional<Value>> pending_;
    /// DeleteAll ran since the last flush: the table is emptied before pending_ is applied.
    bool clearPending_ = false;
    int32_t flushCount_ = 0;
};

} // namespace engine
