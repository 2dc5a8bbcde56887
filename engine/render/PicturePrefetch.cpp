#include "engine/render/PicturePrefetch.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextureImage.h"

namespace engine {

namespace {

bool PrefetchTexture(Texture* texture) {
    if (!texture) {
        return false;
    }
    const bool onItsWay = texture->IsResident() || texture->IsPrefetching();
    texture->Prefetch(); // marks it wanted even when it is on its way
    return !onItsWay && texture->IsPrefetching();
}

// What the object shows once switched on: its own pictures and those of the children that are on themselves
// (a book's other pages, a hidden badge, stay out until they are switched on).
int PrefetchShown(const GameObject& go, bool hiddenToo) {
    int queued = 0;
    for (const SpriteRenderer* renderer : go.GetComponents<SpriteRenderer>()) {
        queued += (hiddenToo || renderer->Enabled()) && PrefetchPicture(renderer->GetSprite()) ? 1 : 0;
    }
    for (const SpriteImage* image : go.GetComponents<SpriteImage>()) {
        queued += (hiddenToo || image->Enabled()) && PrefetchPicture(image->GetSprite()) ? 1 : 0;
    }
    for (const TextureImage* image : go.GetComponents<TextureImage>()) {
        queued += (hiddenToo || image->Enabled()) && PrefetchTexture(image->GetTexture()) ? 1 : 0;
    }
    for (const auto& child : go.Children()) {
        if (hiddenToo || child->ActiveSelf()) {
            queued += PrefetchShown(*child, hiddenToo);
        }
    }
    return queued;
}

} // namespace

bool PrefetchPicture(const Sprite* sprite) {
    return sprite && PrefetchTexture(sprite->GetTexture());
}

int PrefetchPictures(const GameObject& root, bool hiddenToo) {
    return PrefetchShown(root, hiddenToo);
}

void PicturePrefetch::OnEnable() {
    pending_ = true;
}

void PicturePrefetch::OnUpdate() {
    // From the first frame it is shown, not from an activation the scene's set-up undoes before that frame; then
    // again well within the art library's idle time, which would release what is not drawn yet.
    const int64_t frame = Engine::Current().FrameCount();
    if (pending_ || frame - lastRun_ >= ArtLibrary::kIdleFrames / 2) {
        pending_ = false;
        lastRun_ = frame;
        Run();
    }
}

void PicturePrefetch::Run() {
    if (next) {
        for (const GameObject* screen : next()) {
            if (screen) {
                PrefetchPictures(*screen, hiddenToo);
            }
        }
    }
}

} // namespace engine
