/*
 * Opens, encodes and writes the tree behind one store file. Opening drains the write queue, then
 * reads the data file or its backup, and starts with an empty tree if neither gives one. Saving
 * turns the tree into bytes on the calling thread and queues them as a SaveJob, which has the
 * shared FileState replace the file in steps. Encoding and decoding are recursive mirrors of each
 * other, so a kind added to one side needs its counterpart on the other.
 */
#include "framework/data_storage/DataStorage.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Files.h"
#include "engine/platform/WriteQueue.h"
#include "framework/debug_utils/Sorvaner.h"

namespace Sorvane::DataStorage {

namespace {
// These names are written into the file and compared on reading, so changing one would make files
// saved earlier count as damaged.
constexpr const char* kNodeType = "Sorvane.DataStorage.PersistentData";
constexpr const char* kShortDoubleType = "Sorvane.DataType.ShortDouble";
constexpr const char* kVector2Type = "Sorvane.DataType.SVector2";
constexpr const char* kVector3Type = "Sorvane.DataType.SVector3";

using engine::GraphValue;

// Keeps the exact kind and width of the value: an int32_t 5 and an int64_t 5 are written
// differently and come back as different alternatives.
GraphValue EncodeValue(const PersistentValue& v) {
    struct Encoder {
        GraphValue operator()(std::monostate) const { return GraphValue::Null(); }
        GraphValue operator()(bool b) const { return GraphValue::Bool(b); }
        GraphValue operator()(int32_t i) const { return GraphValue::Int32(i); }
        GraphValue operator()(int64_t i) const { return GraphValue::Int64(i); }
        GraphValue operator()(float f) const { return GraphValue::Float32(f); }
        GraphValue operator()(double d) const { return GraphValue::Float64(d); }
        GraphValue operator()(const std::string& s) const { return GraphValue::String(s); }
        GraphValue operator()(const EnumValue& e) const { return GraphValue::Enum(e.typeName, e.value); }
        GraphValue operator()(const DataType::ShortDouble& s) const {
            return GraphValue::Record(kShortDoubleType, {{"value", GraphValue::Float64(s.value)}});
        }
        GraphValue operator()(const DataType::SVector2& s) const {
            return GraphValue::Record(kVector2Type, {{"x", GraphValue::Float32(s.x)}, {"y", GraphValue::Float32(s.y)}});
        }
        GraphValue operator()(const DataType::SVector3& s) const {
            return GraphValue::Record(kVector3Type, {{"x", GraphValue::Float32(s.x)},
                                                     {"y", GraphValue::Float32(s.y)},
                                                     {"z", GraphValue::Float32(s.z)}});
        }
        // Recurses through Encode, so nodes must not form a cycle. A null child is written as Null
        // and therefore comes back as an empty value, not as a node pointer.
        GraphValue operator()(const PersistentDataPtr& node) const {
            return node ? DataStorage::Encode(*node) : GraphValue::Null();
        }
        // Has a return type only so that the overloads below can return the call; it does nothing
        // but throw.
        GraphValue Unwritable(const std::string& type) const {
            throw engine::SerializationException("Type '" + type + "' is not marked as serializable.");
        }
        GraphValue operator()(const engine::Vector2&) const { return Unwritable("engine.Vector2"); }
        GraphValue operator()(const engine::Vector3&) const { return Unwritable("engine.Vector3"); }
        GraphValue operator()(const engine::Color&) const { return Unwritable("engine.Color"); }
        GraphValue operator()(const UnwritableValue& u) const { return Unwritable(u.typeName); }
    };
    return std::visit(Encoder{}, v);
}

// Checks the kind as well as the presence: a Float64 under the right name is refused too, with the
// same message.
float FieldFloat(const GraphValue& record, const char* name) {
    const GraphValue* f = record.Field(name);
    if (!f || f->GetKind() != GraphValue::Kind::Float32) {
        throw engine::SerializationException(std::string("Record field '") + name + "' is missing");
    }
    return f->AsFloat();
}

// Rebuilds the alternative that EncodeValue wrote. Whatever it does not know throws, and TryRead
// turns that into Damaged for the whole file, so one bad value rejects the tree instead of
// silently dropping out of it.
PersistentValue DecodeValue(const GraphValue& g) {
    switch (g.GetKind()) {
    case GraphValue::Kind::Null:
        return std::monostate{};
    case GraphValue::Kind::Bool:
        return g.AsBool();
    case GraphValue::Kind::Int32:
        // The cast selects the int32_t alternative of the variant, keeping this kind apart from
        // Int64, which is read through the same accessor.
        return static_cast<int32_t>(g.AsInt());
    case GraphValue::Kind::Int64:
        return g.AsInt();
    case GraphValue::Kind::Float32:
        return g.AsFloat();
    case GraphValue::Kind::Float64:
        return g.AsDouble();
    case GraphValue::Kind::String:
        return g.Text();
    case GraphValue::Kind::Enum:
        return EnumValue{g.Text(), static_cast<int32_t>(g.AsInt())};
    case GraphValue::Kind::Record:
        if (g.Text() == kShortDoubleType) {
            const GraphValue* f = g.Field("value");
            if (!f || f->GetKind() != GraphValue::Kind::Float64) {
                throw engine::SerializationException("Record field 'value' is missing");
            }
            return DataType::ShortDouble(f->AsDouble());
        }
        if (g.Text() == kVector2Type) {
            return DataType::SVector2(FieldFloat(g, "x"), FieldFloat(g, "y"));
        }
        if (g.Text() == kVector3Type) {
            DataType::SVector3 v;
            v.x = FieldFloat(g, "x");
            v.y = FieldFloat(g, "y");
            v.z = FieldFloat(g, "z");
            return v;
        }
        throw engine::SerializationException("Unknown record type '" + g.Text() + "'");
    case GraphValue::Kind::Map: {
        // The kind is already known to be Map, so a null result can only mean a foreign type name.
        PersistentDataPtr node = DataStorage::Decode(g);
        if (!node) {
            throw engine::SerializationException("Unknown map type '" + g.Text() + "'");
        }
        return node;
    }
    }
    throw engine::SerializationException("Unknown value kind");
}

// Also creates the directory, so that the first save has a place to put its files.
std::string GetDataPath(const std::string& name) {
    std::string dir = DataStorage::GetPersistentDataPath();
    engine::Files::CreateDirectories(dir);
    return engine::AppInfo::PathJoin(dir, name);
}

} // namespace

// Keeps two failures apart because the constructor answers them differently: bytes that cannot be
// fetched turn saving off, while bytes that make no tree allow a recovery from the backup. `cause`
// is filled only for Unreadable.
DataStorage::ReadResult DataStorage::TryRead(const std::string& file, PersistentDataPtr& out, std::string& cause) {
    std::vector<uint8_t> bytes;
    try {
        bytes = engine::Files::ReadAllBytes(file);
    } catch (const std::exception& e) {
        // Not damage: the file may be perfectly good behind a permission or a failing disk.
        cause = e.what();
        Sorvane::DebugUtils::Sorvaner::LogErrorFormat("Cannot read {0}: {1}", file, cause);
        return ReadResult::Unreadable;
    }
    try {
        // Parsing and rebuilding share one try block, so an exception from either ends as Damaged.
        engine::GraphValue root = engine::DecodeGraph(bytes);
        out = Decode(root);
        if (!out) {
            Sorvane::DebugUtils::Sorvaner::LogErrorFormat(
                "Exception deserialize {0}: its root is '{1}', not a store node", file, root.Text());
            return ReadResult::Damaged;
        }
        return ReadResult::Read;
    } catch (const engine::Exception& e) {
        // An expected, recovered failure: one line naming the file and the problem, no stack.
        Sorvane::DebugUtils::Sorvaner::LogErrorFormat("Exception deserialize {0}: {1} {2}", file, e.Message(), "");
    } catch (const std::exception& e) {
        Sorvane::DebugUtils::Sorvaner::LogErrorFormat("Exception deserialize {0}: {1} {2}", file, e.what(), "");
    }
    out = nullptr;
    return ReadResult::Damaged;
}

std::string DataStorage::GetPersistentDataPath() { return engine::Engine::Current().GetAppInfo().PersistentDataPath(); }

engine::GraphValue DataStorage::Encode(const PersistentData& node) {
    GraphValue::Entries entries;
    entries.reserve(node.Count());
    for (auto& [key, value] : node) {
        entries.emplace_back(key, EncodeValue(value));
    }
    return GraphValue::Map(kNodeType, std::move(entries));
}

// Returns none for a foreign root so that each caller can word its own error; a bad value inside a
// proper node still throws.
PersistentDataPtr DataStorage::Decode(const engine::GraphValue& root) {
    if (root.GetKind() != GraphValue::Kind::Map || root.Text() != kNodeType) {
        return nullptr;
    }
    auto node = std::make_shared<PersistentData>();
    for (auto& [key, value] : root.GetEntries()) {
        node->Set(key, DecodeValue(value));
    }
    return node;
}

// Prefers the data file; if it is absent the backup is renamed into its place, and if it proves
// damaged the backup is read where it lies. With a damaged "data.dat" and a good "data.dat-bak",
// the first TryRead gives Damaged, `recovering` turns true, the second TryRead supplies the tree,
// and dataFileDamaged makes the next write spare the backup.
DataStorage::DataStorage(const std::string& name) : path(GetDataPath(name)), file_(std::make_shared<FileState>()) {
    file_->path = path;
    // Saves still queued for these files would otherwise land after this read.
    Flush();
    const std::string backup = BackupPath();
    bool recovering = false;
    // Present means anything at the path, not only a readable file: a data file that cannot be looked at is
    // not missing, and must not be recovered over.
    if (!engine::Files::IsAbsent(backup) && engine::Files::IsAbsent(path)) {
        Sorvane::DebugUtils::Sorvaner::LogErrorFormat("Recover {0} from {1}", path, backup);
        try {
            engine::Files::Rename(backup, path);
        } catch (const engine::Exception& e) {
            // Read it where it is; the first save writes the data file and only then lets the backup go.
            Sorvane::DebugUtils::Sorvaner::LogErrorFormat("Cannot move {0} to {1}: {2}", backup, path, e.Message());
            recovering = true;
        }
    }
    std::string cause;
    // Skipped after a failed rename, when the surviving tree is still under the backup's name.
    if (!recovering && !engine::Files::IsAbsent(path)) {
        PersistentDataPtr loaded;
        switch (TryRead(path, loaded, cause)) {
        case ReadResult::Read:
            data = loaded;
            break;
        case ReadResult::Damaged:
            // Never saved over a good backup: the first save replaces this file and keeps the backup until then.
            file_->dataFileDamaged = true;
            // Without a backup the store starts empty, saving stays on, and the next successful
            // write replaces the damaged file.
            recovering = !engine::Files::IsAbsent(backup);
            break;
        case ReadResult::Unreadable:
            // `recovering` stays false here, so the backup is not consulted and the store starts
            // empty with saving off.
            DisableSaving_(path + " could not be read (" + cause + ")");
            break;
        }
    }
    if (recovering) {
        // The data file is damaged or missing but an earlier save survives beside it: take that rather than nothing.
        PersistentDataPtr fromBackup;
        switch (TryRead(backup, fromBackup, cause)) {
        case ReadResult::Read:
            // The other way into this branch, a failed rename, has already logged the recovery.
            if (file_->dataFileDamaged) {
                Sorvane::DebugUtils::Sorvaner::LogErrorFormat("Recover {0} from {1}", path, backup);
            }
            data = fromBackup;
            break;
        // The tree stays null and becomes an empty one below; saving stays on.
        case ReadResult::Damaged:
            break;
        case ReadResult::Unreadable:
            DisableSaving_(backup + " could not be read (" + cause + ")");
            break;
        }
    }
    // The accessors dereference `data` without a test, so it must not be null once construction
    // ends.
    if (!data) {
        data = std::make_shared<PersistentData>();
    }
}

// The reason is also the switch: Save tests it for being non-empty, so an empty reason would leave
// saving on.
void DataStorage::DisableSaving_(const std::string& reason) {
    savingDisabled_ = reason;
    Sorvane::DebugUtils::Sorvaner::LogErrorFormat(
        "Saving is disabled for this run: {0}; the files are left as they are", reason);
}

// An absent key and a stored null look the same in the result, because the outcome of the lookup
// is not passed on.
PersistentValue DataStorage::Get(const std::string& key) const {
    PersistentValue v;
    data->TryGetValue(key, v);
    return v;
}

// One queued write. It owns its bytes and shares the FileState, so it can still run after the
// store that queued it is gone.
class DataStorage::SaveJob : public engine::WriteQueue::Job {
public:
    // The base is initialized before the members, so file.get() is read while `file` still owns
    // the state that file_ then takes over.
    SaveJob(std::shared_ptr<FileState> file, std::vector<uint8_t> bytes)
        : Job(file.get()), file_(std::move(file)), bytes_(std::move(bytes)) {}
    void Run() override { file_->Write(bytes_); }
    // A later tree of the same file replaces one not yet written: nothing of another store lies between them.
    bool Absorb(Job& later) override {
        // The cast requires `later` to be a SaveJob for the same file. Each job holds a whole
        // tree, so the older bytes can be dropped: of three saves still waiting, only the third
        // need be written.
        bytes_ = std::move(static_cast<SaveJob&>(later).bytes_);
        return true;
    }

private:
    std::shared_ptr<FileState> file_;
    std::vector<uint8_t> bytes_;
};

// Encoding errors reach the caller, but a failed disk write shows up only in the log, because the
// job runs later.
void DataStorage::Save() {
    if (!savingDisabled_.empty()) {
        if (!savingDisabledWarned_) {
            savingDisabledWarned_ = true;
            engine::Log::Warning("Saving " + path + " skipped: " + savingDisabled_);
        }
        // A normal return therefore does not prove that anything was queued; SavingDisabled tells
        // the difference.
        return;
    }
    std::vector<uint8_t> bytes;
    try {
        // Encoded here so an unwritable value fails in the caller, and the writer gets a tree nobody changes.
        bytes = engine::EncodeGraph(Encode(*data));
    } catch (const engine::Exception& e) {
        Sorvane::DebugUtils::Sorvaner::LogErrorFormat("Saving {0} error {1} {2}", path, e.Message(), "");
        throw;
    }
    engine::Engine::Current().Writes().Submit(std::make_unique<SaveJob>(file_, std::move(bytes)));
}

void DataStorage::Flush() {
    engine::Engine::Current().Writes().Drain();
}

// With tree 1 on the disk and tree 2 to write: 2 goes to the temporary file, 1 is renamed to the
// backup, 2 is renamed to the data file, and the backup is deleted. A kill between the two renames
// leaves no data file but a backup holding 1, the state the constructor mends by renaming it back.
void DataStorage::FileState::Write(const std::vector<uint8_t>& bytes) {
    // Has to match the suffix in BackupPath, under which the constructor looks for this file.
    const std::string backup = path + "-bak";
    const std::string temporary = path + "-tmp";
    try {
        // The new tree is durable in the temporary file before any good file is moved, so a failure or a kill
        // at any point leaves a good tree on the disk: the data file, the backup or both.
        engine::Files::WriteAllBytes(temporary, bytes, true);
        // A damaged file is not moved, since that would replace the good backup with it; the
        // rename below overwrites it instead.
        if (!dataFileDamaged && !engine::Files::IsAbsent(path)) {
            engine::Files::Rename(path, backup); // replaces an old backup in the same step
        }
        engine::Files::Rename(temporary, path);
        // The renames change directory entries, which on POSIX systems need a sync of their own;
        // the backup may go only after it.
        engine::Files::SyncDirectory(engine::Files::DirectoryOf(path));
        // Cleared only when the new file is in place, so a write that failed earlier leaves the
        // flag set and the next one still spares the backup.
        dataFileDamaged = false;
        engine::Files::Delete(backup); // an absent backup is no error
    } catch (const engine::Exception& e) {
        Sorvane::DebugUtils::Sorvaner::LogErrorFormat("Saving {0} error {1} {2}", path, e.Message(), "");
        // A temporary file that cannot be deleted is tolerated, as the constructor never reads it.
        try {
            engine::Files::Delete(temporary);
        } catch (const engine::Exception&) {
        }
        // The failure ends here and is not retried; the next save brings a complete tree again.
        return;
    }
    Sorvane::DebugUtils::Sorvaner::LogFormat("Saving {0} successfully", path);
}

} // namespace Sorvane::DataStorage
