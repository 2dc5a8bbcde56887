#pragma once

namespace Sorvane::Core {

/// Named component execution orders (a class carries one as `static constexpr int kExecutionOrder`).
/// Inside a component, name it `Core::ExecutionOrder`: the engine's `Component::ExecutionOrder()` hides it.
class ExecutionOrder {
public:
    ExecutionOrder() = delete;
    static constexpr int First = -3;
    static constexpr int Second = -2;
    static constexpr int Third = -1;
    static constexpr int Default = 0;
    static constexpr int Last = 100;
};

} // namespace Sorvane::Core
