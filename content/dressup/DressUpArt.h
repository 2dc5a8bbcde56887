#pragma once
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
}

namespace content::dressup {

/// The dress-up's pictures of one engine, loaded on first use from the built art ("figure/body_0",
/// "items/Dress_3", "ui/entry"). Pictures of the figure's canvas (figure/ and items/ without "_icon") are trimmed
/// to their drawn bounds, and their pivot is the canvas point (320, 1560), so that every one of them placed at the
/// figure's origin lands where it was drawn. Other pictures keep their size with a centred pivot.
class DressUpArt : public engine::EngineService {
public:
    explicit DressUpArt(engine::Engine&) {}
    static DressUpArt& Current() { return engine::Engine::Current().GetService<DressUpArt>(); }

    /// The picture, or none when its file is missing or unreadable.
    engine::Sprite* Get(const std::string& name);

private:
    std::map<std::string, engine::Ref<engine::Sprite>> sprites_;
};

/// The directory of the built pictures.
std::string ArtDirectory();

} // namespace content::dressup
