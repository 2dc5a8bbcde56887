#pragma once
#include <functional>
#include <string>

namespace engine {
class Sprite;
class Transform;
} // namespace engine
namespace Dev::Scripts::GamePlay {
class PrincessController;
}

namespace content::dressup {

/// Looks up a picture by its name ("figure/princess/body_0", "figure/princess/eyes_default"); none when it is missing.
using SpriteSource = std::function<engine::Sprite*(const std::string& name)>;

/// The physics layer of the figure's wearing positions.
inline constexpr int kPrincessLayer = 8;
/// World scale of the figure: its 640 x 1600 canvas at 100 pixels per unit, 60 % of that on the play scenes' world
/// (1 unit = 100 reference pixels), so that she stands 960 pixels tall.
inline constexpr float kFigureScale = 0.6f;

/// The princess figure: the body renderer, one slot per category in the drawing order of the look, the crop top
/// and underwear defaults, and a bubble per slot for the contest. The figure's origin is the canvas point
/// (320, 1560), between her soles.
Dev::Scripts::GamePlay::PrincessController& BuildFigure(engine::Transform* parent, const SpriteSource& art);

} // namespace content::dressup
