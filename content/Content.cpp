#include "content/Content.h"

#include "engine/core/Engine.h"

namespace content {

std::string RegisterContent(engine::Engine& engine) {
    // The game's scenes register here as they are authored.
    (void)engine;
    return {};
}

} // namespace content
