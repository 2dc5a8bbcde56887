#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/ui/tabs/BaseTab.h"
#include "framework/ui/tabs/BaseTabButton.h"

namespace Sorvane::UI::Tabs {

/// Switches among the tabs below it by their buttons. Tab button i and tab i pair up by their order among
/// the controller's active descendants; there must be as many tabs as buttons.
class BaseTabController : public engine::Behaviour {
public:
    std::vector<engine::Ref<BaseTabButton>> tabButtons;
    std::vector<engine::Ref<BaseTab>> tabs;

    /// The tab at `currentTab`.
    BaseTab* CurrentTab() const { return tabs.at(static_cast<size_t>(currentTab)).Get(); }

    /// Collects and numbers the buttons and tabs, then dismisses every tab and deselects every button.
    void Initialize();
    /// Starts listening to the buttons and shows `tabIndex`.
    void Show(int tabIndex);
    void Resume();
    /// Stops listening to the buttons and dismisses every tab; `currentTab` keeps its value.
    void Dismiss();

protected:
    int currentTab = 0;

private:
    void OnChangeTab(int32_t tabIndex);
};

} // namespace Sorvane::UI::Tabs
