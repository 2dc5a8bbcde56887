#include "framework/data_storage/GameData.h"

#include "engine/base/StaticReset.h"

namespace Sorvane::DataStorage {

namespace {
// A test starts from a closed facade, as a fresh process does.
const bool kResetRegistered = [] {
    engine::StaticReset::Register([] { GameData::Clear(); });
    return true;
}();
} // namespace

DataStorage& GameData::Storage() {
    if (!_storage) {
        // A failed opening throws before anything is kept; the next use tries again.
        _storage = std::make_unique<DataStorage>("data.dat");
    }
    return *_storage;
}

} // namespace Sorvane::DataStorage
