#pragma once
#include <string>

namespace engine {
class GameObject;
}

// The chapters' calls into the rest of the game, in one place.
namespace Dev::Scripts::GamePlay::GameStory::story {

/// The princess figure of the play scene, or none.
engine::GameObject* PrincessFigure();
/// The persisted first-play flag, through the story flow.
bool IsFirstPlay();
std::string LanguageCode();
/// Gives the text's object the selected language's font, unless it already follows it.
void AddFontController(engine::GameObject& text);
void PlayFlashSound();
void ShowDoneGamePopup();

} // namespace Dev::Scripts::GamePlay::GameStory::story
