#pragma once
#include <memory>
#include <string>

#include "engine/base/BinaryGraph.h"
#include "framework/data_storage/PersistentData.h"

namespace Sorvane::DataStorage {

/// The file-backed store: one tree in memory, written whole to one data file through a temporary file and a
/// backup file. A damaged data file (or one whose root is not a store node) is recovered from the backup and
/// never moved over it; a file that cannot be read at all (permissions, a disk error, a directory in its place)
/// is left alone and saving is disabled for the run.
class DataStorage {
public:
    /// Opens the store on the file `name` in the persistent data directory (recovering from the backup).
    explicit DataStorage(const std::string& name);

    /// Takes a copy of the whole tree and hands it to the engine's writer thread, which makes it durable in the
    /// order of every store's saves and logs the outcome ("Saving ... successfully" or "Saving ... error").
    /// A value that cannot be written throws here, before anything is queued; with saving disabled it writes
    /// nothing and warns once.
    void Save();
    /// Waits until every save submitted so far is on the disk.
    static void Flush();
    /// Why saving is disabled for this run, or empty.
    const std::string& SavingDisabled() const { return savingDisabled_; }

    /// The stored value as it is, or an empty value for an absent key.
    PersistentValue Get(const std::string& key) const;
    void Set(const std::string& key, PersistentValue value) { data->Set(key, std::move(value)); }
    bool ContainsKey(const std::string& key) const { return data->ContainsKey(key); }
    void Remove(const std::string& key) { data->Remove(key); }
    void Clear() { data->Clear(); }
    template <class T> T Get(const std::string& key, T defaultValue) const {
        return data->Get<T>(key, std::move(defaultValue));
    }
    template <class T> void Set(const std::string& key, const T& value) { data->Set(key, MakeValue(value)); }
    void Load(IDataPersistent& persistentData, bool root) { data->Load(persistentData, root); }
    void Store(IDataPersistent& persistentData, bool root) { data->Store(persistentData, root); }

    static std::string GetPersistentDataPath();
    const std::string& Path() const { return path; }
    std::string BackupPath() const { return path + "-bak"; }
    PersistentData& Data() { return *data; }

    /// The data file's object graph of a tree; throws SerializationException for a value it cannot carry.
    static engine::GraphValue Encode(const PersistentData& node);
    /// The tree of a decoded graph, or none when its root is not a store node.
    static PersistentDataPtr Decode(const engine::GraphValue& root);

private:
    enum class ReadResult { Read, Damaged, Unreadable };
    /// Damaged: read and found not to be a store tree. Unreadable: not read at all; `cause` says why.
    static ReadResult TryRead(const std::string& file, PersistentDataPtr& out, std::string& cause);
    void DisableSaving_(const std::string& reason);

    /// What the writes need of the file; only the writer thread touches it once saves are queued.
    struct FileState {
        std::string path;
        /// The data file on the disk is damaged; the next save replaces it without making it the backup.
        bool dataFileDamaged = false;
        void Write(const std::vector<uint8_t>& bytes);
    };
    class SaveJob;

    std::string path;
    PersistentDataPtr data;
    std::shared_ptr<FileState> file_;
    std::string savingDisabled_;
    bool savingDisabledWarned_ = false;
};

} // namespace Sorvane::DataStorage
