/*
 * Routes every change of tab through OnChangeTab, which compares each button's and tab's index
 * with the requested one. Initialize assigns those indices, so it must run before Show; -1 matches
 * none of them and so means no tab. Buttons reach OnChangeTab only between Show and Dismiss, while
 * it is registered as their listener.
 */
#include "framework/ui/tabs/BaseTabController.h"

#include "engine/core/GameObject.h"

namespace Sorvane::UI::Tabs {

void BaseTabController::Initialize() {
    // The search skips inactive objects, so buttons and tabs must still be active here; the
    // closing OnChangeTab(-1) deactivates the tabs.
    std::vector<BaseTabButton*> buttons = GetComponentsInChildren<BaseTabButton>(false);
    std::vector<BaseTab*> found = GetComponentsInChildren<BaseTab>(false);
    tabButtons.assign(buttons.begin(), buttons.end());
    tabs.assign(found.begin(), found.end());
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        tabButtons[i]->SetIndex(static_cast<int>(i));
        tabs.at(i)->SetIndex(static_cast<int>(i));
        tabs.at(i)->OnInstantiate();
    }
    OnChangeTab(-1);
}

void BaseTabController::Show(int tabIndex) {
    for (auto& button : tabButtons) {
        button->OnClickedEvent.AddListener(*this, &BaseTabController::OnChangeTab);
    }
    currentTab = tabIndex;
    OnChangeTab(tabIndex);
}

void BaseTabController::Resume() {
    for (auto& tab : tabs) {
        tab->OnResume();
    }
}

void BaseTabController::Dismiss() {
    for (auto& button : tabButtons) {
        button->OnClickedEvent.RemoveListener(*this, &BaseTabController::OnChangeTab);
    }
    OnChangeTab(-1);
}

void BaseTabController::OnChangeTab(int32_t tabIndex) {
    if (tabIndex != -1) {
        currentTab = tabIndex;
    }
    for (auto& button : tabButtons) {
        if (button->Index() == tabIndex) {
            button->OnSelected();
        } else {
            button->OnDeselected();
        }
    }
    for (auto& ref : tabs) {
        BaseTab& tab = *ref;
        engine::GameObject& go = tab.GetGameObject();
        // Only tabs whose active state has to change get hooks, so choosing the open tab again
        // just repeats its button's OnSelected. Tabs are handled in list order: going from 2 to 0
        // shows tab 0 before tab 2 is dismissed.
        if (tab.Index() != tabIndex && go.ActiveSelf()) {
            tab.OnBeginDismiss();
            go.SetActive(false);
            tab.OnDismissed();
        } else if (tab.Index() == tabIndex && !go.ActiveSelf()) {
            tab.OnBeginShow();
            go.SetActive(true);
            tab.OnShown();
        }
    }
}

} // namespace Sorvane::UI::Tabs
