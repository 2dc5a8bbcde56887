#pragma once

namespace engine {
class Camera;
class GameObject;
} // namespace engine
namespace Dev::Scripts::GamePlay {
class GameManager;
namespace GameStory {
class GameStory;
}
} // namespace Dev::Scripts::GamePlay

namespace content::story {

/// The parts of the story scene one chapter plays in, on their own: the view camera, the popup stack with the
/// result popup, the princess figure, and the story flow whose holder carries the chapter. For the gallery, the
/// benchmarks and the tests, which play chapters without going through the dress-up.
struct StoryStage {
    engine::Camera* view = nullptr;
    engine::GameObject* holder = nullptr;
    Dev::Scripts::GamePlay::GameManager* flow = nullptr;

    /// Builds chapter `n` under the holder and starts it through the story flow.
    Dev::Scripts::GamePlay::GameStory::GameStory& Start(int n) const;
    /// Whether the result popup has opened.
    static bool PopupOpen();
};

/// Builds the stage in the active scene; the content must be registered.
StoryStage BuildStoryStage();

} // namespace content::story
