#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Sorvane::UI {

/// A single-instance canvas shown to block input. The first one registers itself, hides and is kept alive
/// across scene loads; later ones destroy their own objects.
class LoadingBlockerCanvas : public engine::Behaviour {
public:
    /// The registered blocker; when there is none, the first one found in the loaded scenes is registered
    /// and hidden. Throws NullReferenceException when the loaded scenes hold none.
    static LoadingBlockerCanvas& Instance();

    void Show();
    void Hide();

    void OnCreate() override;

private:
    static void RegisterReset_();
    inline static engine::Ref<LoadingBlockerCanvas> instance;
};

} // namespace Sorvane::UI
