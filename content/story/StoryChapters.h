#pragma once
#include <string>

namespace engine {
class Engine;
class GameObject;
class Transform;
} // namespace engine

namespace content::story {

inline constexpr int kChapterCount = 11;

/// The chapter's dialogue file.
std::string DialoguePath(int chapter);

/// Builds chapter `chapter` (0 to 10) under `parent`: its background, characters with their bubbles, props,
/// the princess's bubble, the capture camera, the skip button, the flash overlay and the writing page, and the
/// chapter component wired to them. `view` is the object of the camera the player sees (chapter 5 pans it);
/// without one, chapter 5 brings its own. Returns the chapter object ("GameStory<n>").
engine::GameObject& BuildChapter(engine::Transform& parent, int chapter, engine::GameObject* view = nullptr);

/// Makes the story levels build their chapters.
void RegisterStory(engine::Engine& engine);

} // namespace content::story
