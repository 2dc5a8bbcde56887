/*
 * Keeps one blocker canvas in a static reference, set by OnCreate or by a search in Instance, and
 * shows or hides it by switching its whole object.
 */
#include "framework/ui/LoadingBlockerCanvas.h"

#include "engine/base/Exception.h"
#include "engine/base/StaticReset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace Sorvane::UI {

void LoadingBlockerCanvas::RegisterReset_() {
    // A static local is initialised once, so repeated calls register a single reset action, which
    // clears the static reference.
    static const bool registered = [] {
        engine::StaticReset::Register([] { instance.Reset(); });
        return true;
    }();
    (void)registered;
}

LoadingBlockerCanvas& LoadingBlockerCanvas::Instance() {
    RegisterReset_();
    if (!instance) {
        instance = engine::FindFirstObjectOfType<LoadingBlockerCanvas>();
        if (!instance) {
            throw engine::NullReferenceException("Object reference not set to an instance of an object.");
        }
        // Handed out hidden; the caller has to call Show to block input.
        instance->Hide();
    }
    return *instance;
}

void LoadingBlockerCanvas::OnCreate() {
    RegisterReset_();
    if (!instance) {
        instance = this;
        Hide();
        engine::KeepAlive(GetGameObject());
    } else {
        engine::Destroy(GetGameObject());
    }
}

void LoadingBlockerCanvas::Show() {
    GetGameObject().SetActive(true);
}

void LoadingBlockerCanvas::Hide() {
    GetGameObject().SetActive(false);
}

} // namespace Sorvane::UI
