#pragma once
#include <string>

namespace Sorvane::DataStorage {

class PersistentData;

/// An object that keeps its state in a node of its own.
class IDataPersistent {
public:
    virtual ~IDataPersistent() = default;
    virtual std::string Key() const = 0;
    virtual void LoadData(PersistentData& data) = 0;
    virtual void StoreData(PersistentData& data) = 0;
};

} // namespace Sorvane::DataStorage
