#pragma once
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/MaterialVariant.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/BaseMono.h"

namespace Sorvane::UI::Buttons {

/// Greys a whole subtree while enabled and puts it back as it was when disabled. Its own enable and disable
/// callbacks replace the entity sequences.
///
/// The toolkit has one image kind (shaded by a material variant) and one text kind (tinted by its colour), so
/// of the four kinds of element only two exist here: images get `grayScaleMat`, texts a grey of their
/// luminance at full opacity.
class GrayScaleButton : public Core::BaseMono {
public:
    engine::MaterialVariant grayScaleMat = engine::MaterialVariant::Grayscale;
    /// Each image's material before greying, rebuilt at every enabling.
    std::vector<std::pair<engine::Ref<engine::SpriteImage>, engine::MaterialVariant>> imageMatDicts;
    /// Each text's colour before greying, alpha included, rebuilt at every enabling.
    std::vector<std::pair<engine::Ref<engine::TextLabel>, engine::Color>> tmpUIMatDicts;

    /// Perceived brightness weights of red, green and blue.
    static constexpr float kRed = 0.3f, kGreen = 0.59f, kBlue = 0.11f;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Sorvane::UI::Buttons
