#pragma once
#include "engine/tween/Ease.h"
#include "framework/core/BaseMono.h"

namespace Dev::Scripts::Utils {

/// Pops its object in every time it is enabled: from `startScale` up to `maxScale`, then settling at `endScale`.
class ZoomEffect : public Sorvane::Core::BaseMono {
public:
    float startScale = 0;
    float maxScale = 1.5f;
    float endScale = 1;
    float scaleUpDuration = 0.15f;
    float scaleDownDuration = 0.1f;
    engine::Ease scaleUpEase = engine::Ease::OutQuad;
    engine::Ease scaleDownEase = engine::Ease::InQuad;

    void StartZoomEffect(float MaxScale);
    void DoEnable() override;
};

} // namespace Dev::Scripts::Utils
