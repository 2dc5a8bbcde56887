#pragma once
#include <string>

namespace engine {
class Sprite;
}

namespace content::dressup {

/// A dress-up picture by its art name ("figure/princess/body_0", "figure/items/Dress_3.icon", "dressup/entry"),
/// from the built atlases (opened on first use); none, with an error line, when the picture does not exist.
engine::Sprite* Art(const std::string& name);

} // namespace content::dressup
