#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/platform/Localization.h"
#include "engine/ui/TextLabel.h"

namespace Dev::Scripts::UI {

/// Gives its text the font (and, when not 0, the size) of the selected language, and follows changes.
class FontController : public engine::Behaviour {
public:
    float size_EN = 0, size_KO = 0, size_VI = 0, size_RU = 0, size_ZH = 0, size_BR = 0;
    /// When none, the text on the same object.
    engine::Ref<engine::TextLabel> tmpText;

    void CheckUI(const engine::Locale& locale);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ListenerId listener_{};
    bool listening_ = false;
};

} // namespace Dev::Scripts::UI
