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
};
/// A canvas above the popups with the top bar and its counter, the scene's one money text: the money bar's text
/// (K, M and B suffixes) on the coin counter, which the coins fly to and which slides in once the scene has
/// launched.
CoinBar BuildCoinBar(engine::GameObject& parent);

/// Registers the flying coin template "Coin".
void RegisterCoinTemplate(engine::Engine& engine);

} // namespace content
