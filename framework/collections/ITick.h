#pragma once

namespace Sorvane::Collections {

/// Something a tick collection can hold.
class ITick {
public:
    virtual ~ITick() = default;
    virtual void EarlyTick() = 0;
    virtual void Tick() = 0;
    virtual void LateTick() = 0;
    virtual void FixedTick() = 0;
};

} // namespace Sorvane::Collections
