#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/common/RandomImage.h"

namespace Sorvane::DebugUtils {

/// Stands in for a banner advertisement with a placeholder picture.
class BannerMockUI : public engine::Behaviour {
public:
    engine::Ref<Common::RandomImage> image;

    /// Shows the picture; its enabling fetches a new one.
    void OnShow() { image->GetGameObject().SetActive(true); }
    void OnHide() { image->GetGameObject().SetActive(false); }

    void OnEnable() override { image->GetGameObject().SetActive(false); }
};

} // namespace Sorvane::DebugUtils
