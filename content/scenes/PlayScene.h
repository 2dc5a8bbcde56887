#pragma once
// The shared frame of the two play scenes ("GameScene", "BattleScene") and the hooks through which the
// dress-up, chapter and contest content add their own parts, each from its own file:
//
//     void RegisterDressUp(engine::Engine& engine) {
//         content::PlaySceneHooks& hooks = content::Hooks(engine);
//         hooks.Add(content::PlayKind::Story, [](content::PlaySceneParts& parts) { ... });
//         hooks.SetChapter([](engine::Transform& level, int chapter) { ... });
//     }
//
// and one call of that function in RegisterContent (content/Content.cpp).
#include <functional>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {
class Canvas;
class Engine;
class GameObject;
class RectTransform;
class Transform;
} // namespace engine

namespace Sorvane::Variables {
class ShortDoubleVariable;
class BooleanVariable;
class IntegerVariable;
} // namespace Sorvane::Variables

namespace Dev::Scripts::UI::GameScene {
class GamePopupController;
}

class LevelRoot;

namespace content {

inline constexpr const char* kGameScene = "GameScene";
inline constexpr const char* kBattleScene = "BattleScene";

enum class PlayKind : int32_t { Story = 0, Battle = 1 };

/// The objects every play scene has, handed to the hooks while the scene's main template is being built
/// (activation held: the hooks' components are created, enabled and initialised by the scene launcher
/// together with the frame's own).
struct PlaySceneParts {
    PlayKind kind;
    /// The scene's main object (the launcher's template root); scene-wide components go on it.
    engine::GameObject& root;
    /// World-space root for sprites (the princess figure and her wearing positions); the scene's
    /// "Main Camera" (orthographic, size 9.6, at z -10) frames it, and its "Background" sprite sits at
    /// sorting order -1000.
    engine::Transform& world;
    /// The scene canvas (overlay, sorting order 0), above the world: it holds `panels`.
    engine::Canvas& canvas;
    /// Full-frame layer for the dress-up panels, pickers and the contest's pictures.
    engine::RectTransform& panels;
    /// The bar at the top, on a canvas above the popups (order 40): the money counter, the scene's one money text.
    engine::RectTransform& topBar;
    /// The scene's popup stack (also `GamePopupController::Instance` once created).
    Dev::Scripts::UI::GameScene::GamePopupController& popups;
    Sorvane::Variables::ShortDoubleVariable& money;
    Sorvane::Variables::BooleanVariable& firstPlay;
    Sorvane::Variables::IntegerVariable& currentLevel;
    /// Story scene only: where the level objects go; none in the contest.
    LevelRoot* levelRoot = nullptr;
};

/// Registry of the play scenes' content hooks; one per engine (asset "PlaySceneHooks").
class PlaySceneHooks : public engine::Asset {
public:
    using Hook = std::function<void(PlaySceneParts&)>;
    /// Builds chapter `chapter` (0 to 10) under the level object `level` (its `LevelMap` root).
    using ChapterBuilder = std::function<void(engine::Transform& level, int chapter)>;

    /// Hooks run in the order they were added, after the frame's own objects exist.
    void Add(PlayKind kind, Hook hook);
    void SetChapter(ChapterBuilder builder) { chapter_ = std::move(builder); }

    void Run(PlaySceneParts& parts) const;
    /// Builds the chapter, or a marker object "ChapterMarker<n>" while no builder is set.
    void BuildChapter(engine::Transform& level, int chapter) const;

private:
    std::vector<std::pair<PlayKind, Hook>> hooks_;
    ChapterBuilder chapter_;
};

/// The engine's hook registry (registered by RegisterContent).
PlaySceneHooks& Hooks(engine::Engine& engine);

/// Registers "GameScene", "BattleScene", their templates and the eleven level templates with LevelsData.
void RegisterPlayScenes(engine::Engine& engine);

} // namespace content
