#pragma once
#include <functional>
#include <utility>

#include "engine/base/Math.h"

namespace Sorvane::Events {

/// A coin-flight request, carried by FlyCoinEvent.
class FlyCoinData {
public:
    FlyCoinData(engine::Vector2 position, std::function<void()> action)
        : Position(position), OnCompleted(std::move(action)) {}

    /// World position where the coins start.
    engine::Vector2 Position;
    /// Run once the coins have arrived; the raiser credits the money in it.
    std::function<void()> OnCompleted;
};

} // namespace Sorvane::Events
