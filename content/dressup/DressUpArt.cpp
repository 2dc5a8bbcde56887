/*
 * Turns art names into sprites through the engine's art library, which the first lookup opens at a
 * scale chosen from the screen height at that moment.
 */
#include "content/dressup/DressUpArt.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/render/ArtLibrary.h"
#include "engine/ui/Screen.h"

namespace content::dressup {

engine::Sprite* Art(const std::string& name) {
    auto& library = engine::Engine::Current().GetService<engine::ArtLibrary>();
    if (!library.IsOpen()) {
        library.Open(std::string(GLIMMORA_ASSET_DIR) + "/art",
                     engine::ArtLibrary::ScaleForScreenHeight(engine::Screen::Current().Height()));
    }
    // Asked first because Get hands back a reference and cannot express absence.
    if (!library.Has(name)) {
        engine::Log::Error("Missing picture " + name);
        return nullptr;
    }
    return &library.Get(name);
}

} // namespace content::dressup
