/*
 * Keeps preferences in memory and mirrors them to an SQLite file. Open checks the file and loads
 * its rows into values_, which answers the reads; setters and deletes change values_ and note the
 * change in pending_. Flush writes the noted changes in one transaction, either directly or, when
 * queue_ is set, through a CommitJob. A failed job leaves its changes in failed_, guarded by
 * failedMutex_, and the next Flush sends them again beneath the newer ones. The queue has to be
 * drained before the file is closed, because jobs use the connection and its statements.
 */
#include "engine/platform/PreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/WriteQueue.h"

namespace engine {

namespace {

// Stored in the kind column; the numbers are the file format, never renumber them.
enum class ValueKind : int32_t { Int = 0, Float = 1, String = 2 };

// A game process is the file's only user, so waiting long for a lock would only hide a stuck flush.
constexpr int kBusyTimeoutMs = 200;

// The value column has no declared type, so SQLite keeps each bound value in its own storage
// class, which LoadAll checks against kind.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM preferences";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM preferences";

// Failures that say nothing about the file's content: it must not be moved aside for them.
bool IsEnvironmentFailure(int rc) {
    // Extended codes carry the primary code in the low byte: SQLITE_IOERR_READ is 266, and 266 &
    // 0xFF gives 10, SQLITE_IOERR. Codes outside the list, SQLITE_NOTADB among them, make OpenFile
    // report corruption.
    switch (rc & 0xFF) {
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_AUTH:
        return true;
    default:
        return false;
    }
}

// Runs one statement that needs no parameters and whose rows, if any, are not needed.
int Execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Steps a kept statement once and readies it for the next use; a failure's message goes to error.
bool StepDone(sqlite3_stmt* statement, std::string& error) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(sqlite3_db_handle(statement));
    }
    // Done after a failure too: a statement left mid-step could not be bound again for the next
    // flush.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

std::string KeyText(sqlite3_stmt* statement, int column) {
    // The text is fetched first, so that the byte count is that of its UTF-8 form. The explicit
    // length keeps embedded zero bytes, and a NULL column gives an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text != nullptr ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                           : std::string();
}

} // namespace

// Does not flush: pending changes reach the file only through Flush or Close, so one of them has
// to come first. The drain in ReleaseFile keeps queued jobs from outliving the store they refer
// to.
PreferenceStore::~PreferenceStore() {
    ReleaseFile();
}

bool PreferenceStore::Open(const std::string& directory) {
    if (queue_ != nullptr) {
        queue_->Drain(); // commits still queued for a file this may read
    }
    if (db_ != nullptr) {
        Close();
    }
    // Nothing may carry over from the previous file, or its unsaved changes would be written into
    // the new one. Values set before the first Open are dropped as well.
    values_.clear();
    pending_ = Changes{};
    failed_ = Changes{};
    path_ = (std::filesystem::path(directory) / FileName).string();

    std::error_code ignored; // an uncreatable directory shows up as the open failure below
    std::filesystem::create_directories(directory, ignored);

    std::string error;
    OpenResult result = OpenFile(error);
    if (result == OpenResult::Corrupted) {
        std::string movedTo;
        // OpenFile has already closed its connection, so this store no longer holds the file open
        // when it is renamed.
        if (!MoveCorruptFileAside(movedTo)) {
            Log::Error("Preference store " + path_ + " is corrupted (" + error +
                       ") and cannot be moved aside; preferences are kept in memory only");
            return false;
        }
        Log::Error("Preference store " + path_ + " is corrupted (" + error + "); moved it to " + movedTo +
                   " and started an empty store");
        result = OpenFile(error);
    }
    if (result != OpenResult::Ok) {
        Log::Error("Preference store " + path_ + " cannot be opened (" + error +
                   "); preferences are kept in memory only");
        return false;
    }
    return true;
}

PreferenceStore::OpenResult PreferenceStore::OpenFile(std::string& error) {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        // The message belongs to the connection and has to be copied before ReleaseFile closes it.
        // SQLite may give no connection at all when memory runs out.
        error = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        ReleaseFile();
        values_.clear();
        return IsEnvironmentFailure(code) ? OpenResult::Unavailable : OpenResult::Corrupted;
    };
    if (rc != SQLITE_OK) {
        return fail(rc);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // SQLite may open a write-protected file for reading only and still report success; without
    // this check the trouble would first show at a write.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        return fail(SQLITE_READONLY);
    }

    // The open itself reads nothing, so a damaged file shows up only here. Nothing is written before the checks,
    // so a file moved aside keeps the bytes it was found with.
    sqlite3_stmt* check = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr)) != SQLITE_OK) {
        return fail(rc);
    }
    std::string firstProblem;
    // A sound file yields the single row "ok", a damaged one yields rows describing problems.
    // Stepping to the end lets rc tell a finished check from one that broke off.
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
        const std::string line = KeyText(check, 0);
        if (line != "ok" && firstProblem.empty()) {
            firstProblem = line;
        }
    }
    // sqlite3_close refuses a connection that still has statements, so this comes before the exits
    // below.
    sqlite3_finalize(check);
    if (rc != SQLITE_DONE) {
        return fail(rc);
    }
    if (!firstProblem.empty()) {
        ReleaseFile();
        error = firstProblem;
        return OpenResult::Corrupted;
    }

    // A table of another shape (a foreign file under our name) fails to prepare and counts as corrupted.
    if ((rc = Execute(db_, kCreateTable)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin_, nullptr)) !=
            SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, "ROLLBACK", -1, SQLITE_PREPARE_PERSISTENT, &rollback_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, kDelete, -1, SQLITE_PREPARE_PERSISTENT, &delete_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, kDeleteAll, -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_, nullptr)) != SQLITE_OK) {
        return fail(rc);
    }
    // A scan that breaks off may have stored some rows already; fail clears them, so the store
    // does not start from half the data.
    if ((rc = LoadAll()) != SQLITE_OK) {
        return fail(rc);
    }

    // WAL with synchronous=NORMAL: a flush is a commit without an fsync, so the frequent flushes stay cheap and
    // a killed process loses nothing committed; only a power cut can lose the last commits.
    if ((rc = Execute(db_, "PRAGMA journal_mode=WAL")) != SQLITE_OK ||
        (rc = Execute(db_, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) {
        return fail(rc);
    }
    return OpenResult::Ok;
}

int PreferenceStore::LoadAll() {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const std::string key = KeyText(select, 0);
        const int64_t kind = sqlite3_column_int64(select, 1);
        const int type = sqlite3_column_type(select, 2);
        // Kind and storage class must agree. An Int of 3000000000 is past the int32_t maximum of
        // 2147483647 and is skipped with the warning below rather than wrapped.
        if (kind == static_cast<int64_t>(ValueKind::Int) && type == SQLITE_INTEGER &&
            sqlite3_column_int64(select, 2) >= std::numeric_limits<int32_t>::min() &&
            sqlite3_column_int64(select, 2) <= std::numeric_limits<int32_t>::max()) {
            values_[key] = static_cast<int32_t>(sqlite3_column_int64(select, 2));
        } else if (kind == static_cast<int64_t>(ValueKind::Float) && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            values_[key] = static_cast<float>(sqlite3_column_double(select, 2));
        } else if (kind == static_cast<int64_t>(ValueKind::Float) && type == SQLITE_NULL) {
            // SQLite stores a NaN as NULL.
            values_[key] = std::numeric_limits<float>::quiet_NaN();
        } else if (kind == static_cast<int64_t>(ValueKind::String) && type == SQLITE_TEXT) {
            values_[key] = KeyText(select, 2);
        } else {
            // One odd row is not worth losing the other preferences for.
            Log::Warning("Preference store " + path_ + ": skipped key \"" + key + "\" of unreadable kind " +
                         std::to_string(kind));
        }
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool PreferenceStore::MoveCorruptFileAside(std::string& movedTo) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (int n = 1; n <= 1000; ++n) {
        const std::string target = path_ + ".corrupt-" + std::to_string(n);
        // A taken name is passed over so that earlier copies survive: with 1 and 2 present, the
        // file gets ".corrupt-3". symlink_status counts a dangling link as taken too.
        if (fs::exists(fs::symlink_status(target, error))) {
            continue;
        }
        fs::rename(path_, target, error);
        if (error) {
            return false;
        }
        // A leftover journal would otherwise be replayed into the new, empty file.
        for (const char* companion : {"-wal", "-shm", "-journal"}) {
            if (fs::exists(fs::symlink_status(path_ + companion, error))) {
                // The suffix follows the new name, as in ".corrupt-1-wal", which keeps the journal
                // beside the database it belongs to.
                fs::rename(path_ + companion, target + companion, error);
                if (error) {
                    fs::remove(path_ + companion, error);
                }
            }
        }
        movedTo = target;
        return true;
    }
    return false;
}

void PreferenceStore::Close() {
    if (db_ == nullptr) {
        return;
    }
    // With a queue this only submits the commit, and the drain in ReleaseFile lets it run while
    // the connection is open. values_ is kept, so reads still work after closing.
    Flush();
    ReleaseFile();
}

void PreferenceStore::ReleaseFile() {
    if (queue_ != nullptr) {
        queue_->Drain(); // its commits use the connection
    }
    for (sqlite3_stmt** statement : {&begin_, &commit_, &rollback_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_ != nullptr) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

// The stored kind must match, as nothing is converted: after SetFloat("x", 1.0f), GetInt("x", 7)
// returns 7, just as for a missing key.
int32_t PreferenceStore::GetInt(const std::string& key, int32_t defaultValue) const {
    const auto it = values_.find(key);
    const auto* value = it != values_.end() ? std::get_if<int32_t>(&it->second) : nullptr;
    return value != nullptr ? *value : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = values_.find(key);
    const auto* value = it != values_.end() ? std::get_if<float>(&it->second) : nullptr;
    return value != nullptr ? *value : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    const auto* value = it != values_.end() ? std::get_if<std::string>(&it->second) : nullptr;
    return value != nullptr ? *value : defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int32_t value) {
    Set(key, value);
}
void PreferenceStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

void PreferenceStore::Set(const std::string& key, Value value) {
    // Copied before value is moved into values_; the other order would note an emptied string.
    // Setting a key again replaces its pending change, so only the last value is written.
    pending_.keys[key] = value;
    values_[key] = std::move(value);
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    // An empty optional stands for a deletion. An unknown key with no pending change adds nothing,
    // so it causes no write.
    if (values_.erase(key) != 0 || pending_.keys.count(key) != 0) {
        pending_.keys[key] = std::nullopt;
    }
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    // Earlier changes are moot once the table is emptied. Later ones gather beside the flag and
    // are written after the clear: set a, DeleteAll, set b leaves only b.
    pending_.keys.clear();
    pending_.clear = true;
}

void PreferenceStore::Changes::Over(Changes later) {
    // A later clear wipes out whatever came before, so it replaces this set whole. Otherwise the
    // keys are overlaid and an earlier clear stays: {clear, a=1} under {a deleted, b=2} gives
    // {clear, a deleted, b=2}.
    if (later.clear) {
        *this = std::move(later);
        return;
    }
    for (auto& [key, change] : later.keys) {
        keys[key] = std::move(change);
    }
}

class PreferenceStore::CommitJob : public WriteQueue::Job {
public:
    CommitJob(PreferenceStore& store, Changes changes) : Job(&store), store_(store), changes_(std::move(changes)) {}
    void Run() override {
        std::string error;
        const bool ok = store_.WriteChanges(changes_, error);
        if (!ok) {
            Log::Error("Preference store " + store_.path_ + " cannot be written (" + error +
                       "); the changes stay pending");
        }
        store_.CommitDone(changes_, ok);
    }
    // Lays the later job's changes over its own, so both flushes commit in one transaction. The
    // cast holds only for another CommitJob, and its store is not compared, so it must be the same
    // one.
    bool Absorb(Job& later) override {
        changes_.Over(std::move(static_cast<CommitJob&>(later).changes_));
        return true;
    }

private:
    PreferenceStore& store_;
    Changes changes_;
};

void PreferenceStore::CommitDone(const Changes& changes, bool ok) {
    std::lock_guard lock(failedMutex_);
    if (!ok) {
        failed_.Over(changes);
        return;
    }
    if (changes.clear) {
        failed_ = Changes{};
    }
    // If a=1 failed and a=2 was then written, keeping a=1 here would put the old value back at the
    // next Flush.
    for (const auto& [key, change] : changes.keys) {
        failed_.keys.erase(key);
    }
}

// Without a queue, true means committed or nothing to commit. With one it means handed over, and a
// later failure shows only in the log and in failed_. With no open file it returns false, and
// pending_ keeps collecting.
bool PreferenceStore::Flush() {
    ++flushCount_;
    if (db_ == nullptr) {
        return false;
    }
    if (queue_ != nullptr) {
        Changes changes;
        {
            std::lock_guard lock(failedMutex_);
            changes = std::exchange(failed_, Changes{});
        }
        changes.Over(std::exchange(pending_, Changes{}));
        if (!changes.keys.empty() || changes.clear) {
            queue_->Submit(std::make_unique<CommitJob>(*this, std::move(changes)));
        }
        return true;
    }
    if (pending_.keys.empty() && !pending_.clear) {
        return true;
    }
    std::string error;
    if (!WriteChanges(pending_, error)) {
        Log::Error("Preference store " + path_ + " cannot be written (" + error + "); the changes stay pending");
        return false;
    }
    pending_ = Changes{};
    return true;
}

bool PreferenceStore::WriteChanges(const Changes& changes, std::string& error) {
    // The changes share one transaction, so the file gets all of them or none. BEGIN IMMEDIATE
    // takes the write lock here, before anything is changed.
    bool ok = StepDone(begin_, error);
    if (ok && changes.clear) {
        ok = StepDone(deleteAll_, error);
    }
    for (auto it = changes.keys.begin(); ok && it != changes.keys.end(); ++it) {
        const std::string& key = it->first;
        const std::optional<Value>& change = it->second;
        if (!change) {
            sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            ok = StepDone(delete_, error);
            continue;
        }
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        ValueKind kind = ValueKind::String;
        if (const auto* i = std::get_if<int32_t>(&*change)) {
            kind = ValueKind::Int;
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (const auto* f = std::get_if<float>(&*change)) {
            kind = ValueKind::Float;
            // A float fits a double exactly, so the cast back in LoadAll restores the same value.
            sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
        } else {
            const auto& s = std::get<std::string>(*change);
            sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        sqlite3_bind_int(upsert_, 2, static_cast<int>(kind));
        ok = StepDone(upsert_, error);
    }
    if (ok) {
        ok = StepDone(commit_, error);
    }
    // Needed only while a transaction is open: BEGIN may have failed, or SQLite may have rolled
    // back by itself after an error. One left open would make the next BEGIN fail. The rollback
    // gets its own string, so error keeps the message of the first failure.
    if (!ok && sqlite3_get_autocommit(db_) == 0) {
        std::string ignored;
        StepDone(rollback_, ignored);
    }
    return ok;
}

} // namespace engine
