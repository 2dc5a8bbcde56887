#pragma once
#include "engine/core/Ref.h"
#include "framework/core/BaseMono.h"
#include "framework/data_type/ShortDouble.h"

namespace engine {
class TextLabel;
}

namespace Dev::Scripts::UI {

/// The money text: rewritten at once on every change of the money variable, with K, M and B suffixes.
class MoneyBar : public Sorvane::Core::BaseMono {
public:
    engine::Ref<engine::TextLabel> txt;

    void OnChange(Sorvane::DataType::ShortDouble a);
};

} // namespace Dev::Scripts::UI
