#pragma once
#include "engine/core/Ref.h"
#include "engine/render/FontAsset.h"
#include "framework/pattern/MonoSingleton.h"

namespace Dev::Scripts::UI {

/// The six interface fonts, one per language.
class FontManager : public Root::Scripts::Pattern::MonoSingleton<FontManager> {
public:
    engine::Ref<engine::FontAsset> Font_EN, Font_KO, Font_VI, Font_RU, Font_ZH, Font_BR;
};

} // namespace Dev::Scripts::UI
