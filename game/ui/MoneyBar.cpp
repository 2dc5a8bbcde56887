/*
 * Writes each money value it receives to its label, using the shared money formatter.
 */
#include "game/ui/MoneyBar.h"

#include "engine/ui/TextLabel.h"
#include "framework/pattern/GameUtils.h"

namespace Dev::Scripts::UI {

void MoneyBar::OnChange(Sorvane::DataType::ShortDouble a) {
    txt->SetText(Root::Scripts::Pattern::GameUtils::FormatMoneyK(a.Value(), 1));
}

} // namespace Dev::Scripts::UI
