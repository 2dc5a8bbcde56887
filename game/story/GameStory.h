#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/JsonDialogue.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class SpriteImage;
class TextLabel;
class Button;
class Texture;
} // namespace engine

namespace Dev::Scripts::GamePlay::GameStory {

/// Base of the story chapters: wires the chapter's named children, reads its dialogue file, and gives the
/// chapter scripts their building blocks (typed speech line, walking wobble, camera flash), the closing
/// snapshot with the writing page, and the two skip paths.
class GameStory : public engine::Behaviour {
public:
    GameStory() = default;

    /// Entry point; called once after the chapter object is active.
    void StartStory();
    /// Skip while the chapter plays.
    void StopStory();
    /// Skip on the writing page.
    void StopStoryWriting();

    // Authored.
    /// Path of the chapter's dialogue file; empty when none is set.
    std::string jsonFile;
    /// Typing time per 16-bit text unit of a speech line, in seconds.
    float typingSpeed = 0.06f;
    /// Lower edge of the snapshot square inside the render, in pixels.
    float captureOffsetY = 580;

    // Set by the chapter.
    std::optional<engine::JsonDialogue> dialogues;
    engine::Ref<engine::Camera> captureCamera;
    engine::Ref<engine::GameObject> storyWriting;
    engine::Ref<engine::SpriteImage> flashEffect;
    engine::Ref<engine::SpriteImage> screenshot;
    engine::Ref<engine::TextLabel> storyContentText;
    engine::Ref<engine::TextLabel> storyDetailText;
    engine::Ref<engine::GameObject> princessBubble;
    engine::RoutineHandle story;
    engine::Ref<engine::Button> skipButton;
    bool canInit = true;
    std::vector<engine::Ref<engine::GameObject>> childTransforms;
    bool isDone = false;
    int captureWidth = 1080;
    int captureHeight = 1080;
    bool captured = false;

    /// The snapshot's picture as shown on the writing page; none before the snapshot.
    engine::Texture* CapturedPicture() const { return picture_.Get(); }

    /// The speech bubble of a character: its first descendant in depth-first order, inactive ones included.
    static engine::GameObject* BubbleOf(engine::GameObject* character);

protected:
    virtual void Init();
    virtual engine::Routine Story() = 0;

    /// The princess figure, or none.
    engine::GameObject* princess() const;
    engine::Transform* princessTransform() const;

    std::string GetText(const std::string& key);
    engine::Routine ShowDialogue(engine::Ref<engine::GameObject> bubble, std::string conversation,
                                 bool disableWhenDone);
    engine::Routine ShakeCharacter(engine::Ref<engine::GameObject> character, float duration);
    engine::Routine PhotoEffect();
    engine::Routine Capture();
    void DoneStory();

    /// Waits for line `index` ("scene_dialogue_<index>") on the bubble, which closes when done.
    engine::Routine Line(engine::Ref<engine::GameObject> bubble, int index);
    /// Starts line `index` on the bubble alongside the script.
    void LineAlongside(engine::Ref<engine::GameObject> bubble, int index);
    /// Starts a wobble alongside the script.
    void ShakeAlongside(engine::GameObject* character, float duration);
    /// Starts the snapshot as a routine of its own.
    void Snapshot();

    /// The princess figure's transform; throws when there is no figure.
    engine::Transform& Figure() const;
    /// Animates the local x of the object.
    static engine::Tween MoveX(engine::GameObject& target, float x, float duration,
                               engine::Ease ease = engine::kDefaultEase);
    /// Moves the local x and wobbles for the same time; awaiting it waits for the wobble.
    engine::Routine Walk(engine::Ref<engine::GameObject> character, float x, float duration,
                         engine::Ease ease = engine::kDefaultEase);

private:
    void LoadDialogues();
    engine::GameObject* FindChildObject(const std::string& name) const;
    template <class T> T* FindChildComponent(const std::string& name) const;
    void CollectChildren(engine::GameObject& go);
    /// The skip actions once granted.
    void SkipToCapture();
    void SkipWriting();
    /// Asks for a rewarded ad unless the first play makes the skip free.
    void RequestSkip(void (GameStory::*granted)());

    engine::Ref<engine::Texture> picture_;
};

} // namespace Dev::Scripts::GamePlay::GameStory
