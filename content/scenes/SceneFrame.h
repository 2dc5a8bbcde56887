#pragma once
// Pieces every main scene shares: its launcher, the coin counter over the popups, and the coin template.
#include <initializer_list>
#include <string>

namespace engine {
class Engine;
class GameObject;
class RectTransform;
} // namespace engine

namespace content {

/// The "GameLauncher" object of a play scene, launching the given templates in order.
void AddGameLauncher(std::initializer_list<const char*> templates);

struct CoinBar {
    engine::RectTransform& bar;
    /// Kept free for the money bar of the dress-up screens.
    engine::RectTransform& moneyBarSlot;
};
/// A canvas above the popups with the top bar: the coin counter (money listener, flights, and a slide-in
/// once the scene has launched) and a free slot beside it.
CoinBar BuildCoinBar(engine::GameObject& parent);

/// Registers the flying coin template "Coin".
void RegisterCoinTemplate(engine::Engine& engine);

} // namespace content
