/*
 * Turns requests to show or dismiss a popup into changes to one ordered list, followed by the
 * popup's own transition. Initialize has to run first, since it fills the class lookup and takes
 * the canvas that Reorder counts from. A popup's show or dismiss starts only after the list and
 * the sorting orders are up to date.
 */
#include "framework/ui/popups/BasePopupController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace Sorvane::UI::Popups {

void BasePopupController::Initialize() {
    if (initialized) {
        return;
    }
    canvas = GetComponent<engine::Canvas>();
    popupDict.clear();
    popups.clear();
    if (!manualInitialize) {
        // Instances become children of the controller, so the search below finds them together
        // with popups placed by hand.
        for (const engine::Template* prefab : popupPrefabs) {
            engine::GameObject& instance = engine::Instantiate(*prefab, &GetTransform());
            instance.SetName(prefab->Name());
        }
    }
    // Passing true includes inactive objects, so a popup that was authored hidden is registered
    // too.
    for (BasePopup* popup : GetComponentsInChildren<BasePopup>(true)) {
        popup->GetGameObject().SetActive(false);
        popup->Initialize(*this);
        popup->canvas->SetSortingOrder(canvas->SortingOrder() + 1);
        // The key is the object's runtime class, so a derived popup gets its own entry beside its
        // base. A second popup of the same class throws, and `initialized` then stays false.
        auto [it, added] = popupDict.emplace(std::type_index(typeid(*popup)), engine::Ref<BasePopup>(popup));
        if (!added) {
            throw engine::ArgumentException("An item with the same key has already been added. Key: " +
                                            popup->TypeName());
        }
    }
    initialized = true;
}

void BasePopupController::Show(BasePopup& basePopup, bool animated, ShowAction showAction, const std::any& data) {
    BasePopup* top = GetTopPopup();
    // Showing the popup already on top does nothing: its hooks do not run again and `data` is
    // dropped.
    if (top == &basePopup) {
        return;
    }
    if (top && showAction != ShowAction::DoNothing) {
        switch (showAction) {
        case ShowAction::PauseCurrent:
            top->Pause(animated);
            break;
        case ShowAction::DismissCurrent:
            // The popup below is not resumed: the new one goes on top of it at once.
            RemoveLast();
            top->Dismiss(animated);
            break;
        default:
            throw engine::ArgumentOutOfRangeException(
                "Specified argument was out of the range of valid values. (Parameter 'showAction')");
        }
    }
    // A popup lower in the stack moves up instead of appearing twice: showing A on [A, B, C] gives
    // [B, C, A].
    AddLast(basePopup);
    basePopup.Show(animated, data);
}

void BasePopupController::Dismiss(BasePopup& basePopup, bool animated) {
    if (!Remove(basePopup)) {
        return;
    }
    Reorder();
    basePopup.Dismiss(animated);
    // Also when the dismissed popup was not on top, and whether or not the new top was paused.
    if (BasePopup* top = GetTopPopup()) {
        top->Resume(true);
    }
}

void BasePopupController::DismissCurrent(bool animated) {
    if (BasePopup* top = GetTopPopup()) {
        Dismiss(*top, animated);
    }
}

BasePopup* BasePopupController::GetTopPopup() const {
    return popups.empty() ? nullptr : popups.back().Get();
}

void BasePopupController::AddLast(BasePopup& popup) {
    Remove(popup);
    popups.emplace_back(&popup);
    Reorder();
}

// Needs a non-empty list; Show calls it only after finding a top popup.
void BasePopupController::RemoveLast() {
    popups.pop_back();
    Reorder();
}

bool BasePopupController::Remove(BasePopup& popup) {
    engine::Ref<BasePopup> ref(&popup);
    for (auto it = popups.begin(); it != popups.end(); ++it) {
        if (*it == ref) {
            popups.erase(it);
            return true;
        }
    }
    return false;
}

void BasePopupController::Reorder() {
    int order = canvas->SortingOrder();
    // With the controller's canvas at 10, three stacked popups get 11, 12 and 13 from bottom to
    // top.
    for (const engine::Ref<BasePopup>& popup : popups) {
        popup->canvas->SetSortingOrder(++order);
    }
}

BasePopup* BasePopupController::Find_(const std::type_info& type) const {
    auto it = popupDict.find(std::type_index(type));
    return it == popupDict.end() ? nullptr : it->second.Get();
}

} // namespace Sorvane::UI::Popups
