#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Camera;
class Canvas;
class Engine;
class Transform;
class GameObject;
class PageBook;
} // namespace engine
namespace Sorvane::Variables {
class BooleanVariable;
class IntegerVariable;
class ShortDoubleVariable;
} // namespace Sorvane::Variables
namespace Dev::Scripts::GamePlay {
class ChoosePrincessController;
class ClothesChosingController;
class FlipBook;
class GameManager;
class Item;
class MakeUpController;
class PrincessController;
} // namespace Dev::Scripts::GamePlay
namespace Dev::Scripts::UI::GameScene {
class Tutorial;
}

namespace content {
struct PlaySceneParts;
}

namespace content::dressup {

/// The variable assets the dress-up reads; the scene's frame owns them.
struct DressUpAssets {
    Sorvane::Variables::ShortDoubleVariable* money = nullptr;
    Sorvane::Variables::BooleanVariable* firstPlay = nullptr;
    Sorvane::Variables::IntegerVariable* princessValue = nullptr;
};

/// What the built dress-up holds, for the scene flows, the chapter holder and tests.
struct DressUp {
    engine::Camera* camera = nullptr;
    Dev::Scripts::GamePlay::PrincessController* princess = nullptr;
    Dev::Scripts::GamePlay::ClothesChosingController* clothes = nullptr;
    Dev::Scripts::GamePlay::MakeUpController* makeUp = nullptr;
    Dev::Scripts::GamePlay::FlipBook* clothesBook = nullptr;
    Dev::Scripts::GamePlay::FlipBook* makeUpBook = nullptr;
    /// One book per clothing category, in tab order.
    std::vector<engine::PageBook*> categoryBooks;
    engine::PageBook* makeUpPages = nullptr;
    Dev::Scripts::GamePlay::ChoosePrincessController* picker = nullptr;
    Dev::Scripts::UI::GameScene::Tutorial* tutorial = nullptr;
    engine::GameObject* brush = nullptr;
    /// Set by BuildStoryDressUp.
    Dev::Scripts::GamePlay::GameManager* manager = nullptr;
    engine::GameObject* gameStory = nullptr;
};

/// Where the dress-up goes in a scene's frame (whose counter shows the money); without one it makes its own canvas
/// and money bar at the root.
struct DressUpPlace {
    engine::Transform* root = nullptr;
    /// World-space parent of the camera, the room and the figure.
    engine::Transform* world = nullptr;
    /// The canvas the panels convert pointer positions with, and the layer they are built in.
    engine::Canvas* canvas = nullptr;
    engine::Transform* panels = nullptr;
};

/// The dress-up shared by the story and the contest scene: camera and room, the figure, the clothes panel with its
/// tabs and catalogue books, the make-up panel with its brush, and the money bar.
DressUp BuildDressUp(const DressUpAssets& assets, const DressUpPlace& place = {});

/// The story scene's dress-up: the shared part, the princess picker and the story flow. `gameStory` holds the
/// level's chapter; without one an empty holder "GameStory" is made.
DressUp BuildStoryDressUp(const DressUpAssets& assets, const DressUpPlace& place = {},
                          engine::GameObject* gameStory = nullptr);

/// A catalogue book of the given catalogue pictures ("figure/items/Dress_3", in order, four to a page), built hidden
/// in a book holder (the clothes panel's `FlipBook`, "ClothesChosing/Catalogue") for `FlipBook::CreateBook`; its
/// page groups are "<style>_1", "<style>_2" ... Pictures not in the catalogue are left out.
engine::PageBook& BuildStyleBook(Dev::Scripts::GamePlay::FlipBook& holder, const std::string& style,
                                 const std::vector<std::string>& pictures,
                                 Sorvane::Variables::ShortDoubleVariable* money);

/// Adds the dress-up to the story scene of the game's frame (the contest scene builds its own).
void RegisterDressUp(engine::Engine& engine);

/// The shared dress-up placed in a play scene's frame (the contest scene's own builder calls it).
DressUp BuildPlayDressUp(PlaySceneParts& parts);

/// A hidden catalogue book of catalogue pages, each named by its category and page group ("Dress", "dresses_1"),
/// in the book holder of `flipBook`, for `FlipBook::CreateBook`. Unknown pages are left out.
engine::PageBook& BuildStyleBook(Dev::Scripts::GamePlay::FlipBook& flipBook, const std::string& name,
                                 const std::vector<std::pair<std::string, std::string>>& pages,
                                 Sorvane::Variables::ShortDoubleVariable* money);

/// The items of a built panel, in catalogue order.
std::vector<Dev::Scripts::GamePlay::Item*> ItemsOf(const engine::GameObject& panel);

} // namespace content::dressup
