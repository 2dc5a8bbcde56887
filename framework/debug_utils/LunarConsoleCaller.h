#pragma once
#include <cstdint>

#include "engine/ui/IPointerClickHandler.h"
#include "framework/core/BaseMono.h"

namespace Sorvane::DebugUtils {

/// Counts quick taps on itself, meant to open a developer console; nothing reads the count yet.
class LunarConsoleCaller : public Core::BaseMono, public engine::IPointerClickHandler {
public:
    /// Game clock at the last tap, in seconds.
    float lastTimeClick = 0;
    /// Quick taps in a row, 0 to 9.
    int32_t count = 0;

    /// Longest pause, in seconds of game time, that still counts as the same series.
    static constexpr float kQuickTap = 0.5f;
    static constexpr int32_t kWrap = 10;

    void OnPointerClick(const engine::PointerEventData& data) override;
    /// The console operation; empty.
    void Toggle() {}
};

} // namespace Sorvane::DebugUtils
