#pragma once
#include <any>
#include <cstdint>
#include <list>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/base/Exception.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "framework/core/BaseMono.h"
#include "framework/debug_utils/Sorvaner.h"
#include "framework/ui/popups/BasePopup.h"

namespace Sorvane::UI::Popups {

/// A scene's popup stack: one popup per exact class under the controller, shown on top of each other with
/// canvas sorting orders following the stack (controller + 1 at the bottom). Dismissing a popup resumes the
/// one left on top.
class BasePopupController : public Core::BaseMono {
public:
    /// What happens to the popup on top when another one is shown.
    enum class ShowAction : int32_t { DoNothing = 0, DismissCurrent = 1, PauseCurrent = 2 };

    /// Popups instantiated under the controller at initialisation.
    std::vector<const engine::Template*> popupPrefabs;
    /// The popups are already placed under the controller; no template is instantiated.
    bool manualInitialize = false;
    /// Its sorting order is the base of the popups' orders; taken at initialisation.
    engine::Ref<engine::Canvas> canvas;

    /// Runs once: makes the popups, hides them and registers them by class.
    void Initialize() override;

    /// The popup on top, or none.
    BasePopup* Current() const { return GetTopPopup(); }

    void Show(BasePopup& basePopup, bool animated, ShowAction showAction, const std::any& data);
    /// Shows the popup of exactly class T; logs "Cannot find that popup!" when there is none.
    template <class T>
    void Show(bool animated = true, ShowAction showAction = ShowAction::DoNothing, const std::any& data = {});
    /// Takes the popup off the stack, dismisses it and resumes the new top (animated); no effect when it
    /// is not on the stack.
    void Dismiss(BasePopup& basePopup, bool animated);
    template <class T> void Dismiss(bool animated = true);
    void DismissCurrent(bool animated = true);
    /// The popup of exactly class T; throws KeyNotFoundException when that class is not registered.
    template <class T> T& GetPopup();

protected:
    std::unordered_map<std::type_index, engine::Ref<BasePopup>> popupDict;
    /// Bottom first, top last.
    std::list<engine::Ref<BasePopup>> popups;
    bool initialized = false;

private:
    BasePopup* GetTopPopup() const;
    void AddLast(BasePopup& popup);
    void RemoveLast();
    bool Remove(BasePopup& popup);
    void Reorder();
    BasePopup* Find_(const std::type_info& type) const;
};

template <class T> void BasePopupController::Show(bool animated, ShowAction showAction, const std::any& data) {
    static_assert(std::is_base_of_v<BasePopup, T>);
    BasePopup* popup = Find_(typeid(T));
    if (!popup) {
        DebugUtils::Sorvaner::Log("Cannot find that popup!");
        return;
    }
    Show(*popup, animated, showAction, data);
}

template <class T> void BasePopupController::Dismiss(bool animated) {
    static_assert(std::is_base_of_v<BasePopup, T>);
    BasePopup* popup = Find_(typeid(T));
    if (!popup) {
        DebugUtils::Sorvaner::Log("Cannot find that popup!");
        return;
    }
    Dismiss(*popup, animated);
}

template <class T> T& BasePopupController::GetPopup() {
    static_assert(std::is_base_of_v<BasePopup, T>);
    auto it = popupDict.find(std::type_index(typeid(T)));
    if (it == popupDict.end()) {
        throw engine::KeyNotFoundException("The given key '" + engine::DottedTypeName<T>() +
                                           "' was not present in the dictionary.");
    }
    return static_cast<T&>(it->second.Checked());
}

} // namespace Sorvane::UI::Popups
