#pragma once
#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextLabel.h"

namespace content::ui {

/// A root overlay canvas scaled from the 1080 x 1920 reference, with a raycaster.
engine::Canvas& RootCanvas(const std::string& name, int sortingOrder);
/// A rectangle placed in its parent by its lower-left corner and size, in reference pixels; its pivot is its
/// centre.
engine::RectTransform& Rect(const std::string& name, engine::Transform& parent, engine::Rect placement);
/// A rectangle that fills its parent.
engine::RectTransform& Fill(const std::string& name, engine::Transform& parent);
engine::SpriteImage& Panel(const std::string& name, engine::Transform& parent, engine::Rect placement,
                           engine::Color color);
engine::TextLabel& Label(const std::string& name, engine::Transform& parent, engine::Rect placement,
                         const std::string& text, float size, engine::Color color);
/// A coloured button with a centred caption; `onClick`, when given, is a code-added listener.
engine::Button& ButtonWithText(const std::string& name, engine::Transform& parent, engine::Rect placement,
                               const std::string& text, engine::Color color, std::function<void()> onClick);

} // namespace content::ui
