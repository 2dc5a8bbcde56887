#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "framework/data_type/ShortDouble.h"
#include "framework/events/FlyCoinCompletion.h"
#include "framework/events/FlyCoinData.h"

namespace Sorvane::UI {

/// The coin counter of the screen corner: shows the amount, slides in and out, and flies reward coins to
/// the middle of its left edge. Flights run side by side, each calling its own completion exactly once: when
/// its coins land, or at once when it is cut short (the counter disabled or destroyed, the time scale 0).
class CoinCorner : public engine::Behaviour {
public:
    /// Shows the amount.
    engine::Ref<engine::TextLabel> text;
    /// The counter; slides horizontally, and its left edge is the coins' destination.
    engine::Ref<engine::RectTransform> rect;
    /// One coin: an interface object with a rectangle transform.
    const engine::Template* flyCoinPrefab = nullptr;

    /// Starts hidden to the right (anchored x 400).
    void OnEnable() override;
    /// Completes every flight under way; their coins land on their own.
    void OnDisable() override;
    /// The amount in the short form "0.#", with the counter's layout rebuilt at once.
    void OnChanged(DataType::ShortDouble value);
    void Show();
    void Hide();
    /// Bound to a fly-coin listener; starts a flight alongside any running ones.
    void FlyCoin(const Events::FlyCoinData& data);

private:
    engine::Routine FlyRoutine_(Events::FlyCoinData data);
    void SlideTo_(float x);

    /// Completions of the flights under way.
    std::vector<std::shared_ptr<Events::FlyCoinCompletion>> flights_;
};

} // namespace Sorvane::UI
