#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

namespace Dev::Scripts::UI {

/// Shows one entry of a string table in the selected language and follows the language; "{0}" in the text
/// is replaced by `argument`.
class LocalizedText : public engine::Behaviour {
public:
    std::string table;
    std::string key;
    std::string argument;
    /// When none, the text on the same object.
    engine::Ref<engine::TextLabel> text;
    /// When set, the font of a language code (a text in a weight of its own); else the text's font is left to
    /// its FontController.
    std::function<std::string(const std::string& code)> fontFor;

    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ListenerId listener_{};
    bool listening_ = false;
};

} // namespace Dev::Scripts::UI
