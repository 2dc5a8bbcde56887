/*
 * Records the material of each image and the colour of each text below the object on enabling,
 * then overwrites them with grey; disabling writes the records back. The two lists are the only
 * link between the callbacks, so a look changed in between is lost on disabling.
 */
#include "framework/ui/buttons/GrayScaleButton.h"

#include "engine/core/GameObject.h"

namespace Sorvane::UI::Buttons {

void GrayScaleButton::OnEnable() {
    imageMatDicts.clear();
    tmpUIMatDicts.clear();
    // Only what is there now: children added later keep their own look.
    for (engine::SpriteImage* image : GetComponentsInChildren<engine::SpriteImage>(true)) {
        imageMatDicts.emplace_back(image, image->GetMaterial());
    }
    for (engine::TextLabel* text : GetComponentsInChildren<engine::TextLabel>(true)) {
        tmpUIMatDicts.emplace_back(text, text->GetColor());
    }
    for (auto& [image, material] : imageMatDicts) {
        image->SetMaterial(grayScaleMat);
    }
    for (auto& [text, color] : tmpUIMatDicts) {
        // Pure red (1, 0, 0) gives y = 0.3 and a text of (0.3, 0.3, 0.3, 1); the weights add up to
        // 1, so white stays white.
        float y = kRed * color.r + kGreen * color.g + kBlue * color.b;
        text->SetColor({y, y, y, 1});
    }
}

void GrayScaleButton::OnDisable() {
    for (auto& [image, material] : imageMatDicts) {
        if (engine::SpriteImage* live = image.Get()) {
            live->SetMaterial(material);
        }
    }
    for (auto& [text, color] : tmpUIMatDicts) {
        if (engine::TextLabel* live = text.Get()) {
            live->SetColor(color);
        }
    }
}

} // namespace Sorvane::UI::Buttons
