#include "engine/render/PicturePrefetch.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/LabelRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextureImage.h"

namespace engine {

namespace {

bool PrefetchTexture(Texture* texture, std::vector<Ref<Texture>>* asked) {
    if (!texture) {
        return false;
    }
    if (asked) {
        asked->emplace_back(texture);
    }
    const bool onItsWay = texture->IsResident() || texture->IsPrefetching();
    texture->Prefetch(); // marks it wanted even when it is on its way
    return !onItsWay && texture->IsPrefetching();
}

Texture* TextureOf(const Sprite* sprite) {
    return sprite ? sprite->GetTexture() : nullptr;
}

} // namespace

// What the object shows once switched on: its own pictures and those of the children that are on themselves
// (a book's other pages, a hidden badge, stay out until they are switched on).
int PrefetchPictures(const GameObject& go, bool hiddenToo, std::vector<Ref<Texture>>* asked,
                     std::set<std::string>* fonts) {
    int queued = 0;
    for (const SpriteRenderer* renderer : go.GetComponents<SpriteRenderer>()) {
        queued +=
            (hiddenToo || renderer->Enabled()) && PrefetchTexture(TextureOf(renderer->GetSprite()), asked) ? 1 : 0;
    }
    for (const SpriteImage* image : go.GetComponents<SpriteImage>()) {
        queued += (hiddenToo || image->Enabled()) && PrefetchTexture(TextureOf(image->GetSprite()), asked) ? 1 : 0;
    }
    for (const TextureImage* image : go.GetComponents<TextureImage>()) {
        queued += (hiddenToo || image->Enabled()) && PrefetchTexture(image->GetTexture(), asked) ? 1 : 0;
    }
    if (fonts) {
        for (const TextLabel* label : go.GetComponents<TextLabel>()) {
            if (hiddenToo || label->Enabled()) {
                fonts->insert(label->FontName());
            }
        }
    }
    for (const auto& child : go.Children()) {
        if (hiddenToo || child->ActiveSelf()) {
            queued += PrefetchPictures(*child, hiddenToo, asked, fonts);
        }
    }
    return queued;
}

bool PrefetchPicture(const Sprite* sprite) {
    return PrefetchTexture(TextureOf(sprite), nullptr);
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
        return;
    }
    OpenNextFont();
}

void PicturePrefetch::OpenNextFont() {
    if (fonts_.empty()) {
        return;
    }
    auto* labels = Engine::Current().FindService<LabelRenderer>();
    if (!labels) {
        fonts_.clear();
        return;
    }
    while (!fonts_.empty()) {
        const std::string name = *fonts_.begin();
        fonts_.erase(fonts_.begin());
        if (labels->HasFace(name)) {
            continue; // open already: no cost, try the next
        }
        try {
            labels->FaceFor(name);
        } catch (const std::exception&) {
            // the label reports a missing face when it is drawn
        }
        return;
    }
}

void PicturePrefetch::Run() {
    asked_.clear();
    if (next) {
        for (const GameObject* screen : next()) {
            if (screen) {
                PrefetchPictures(*screen, hiddenToo, &asked_, &fonts_);
            }
        }
    }
}

void PicturePrefetch::OnDisable() {
    pending_ = false;
    if (auto* art = Engine::Current().FindService<ArtLibrary>(); art && !asked_.empty()) {
        art->DropUntaken(std::move(asked_));
    }
    asked_.clear();
}

} // namespace engine
