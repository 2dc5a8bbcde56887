/*
 * Plays a two-step scale animation on each enable, the second tween being started when the first
 * completes.
 */
#include "game/utils/ZoomEffect.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Dev::Scripts::Utils {

void ZoomEffect::DoEnable() {
    GetTransform().SetLocalScale({startScale, startScale, startScale});
    StartZoomEffect(maxScale);
}

void ZoomEffect::StartZoomEffect(float MaxScale) {
    // Both tweens name this component as owner, so this drops whichever is running and a restart
    // does not leave two scalings on one transform.
    engine::Tweens::Kill(*this);
    engine::Ref<ZoomEffect> self(this);
    engine::Tweens::Scale(GetTransform(), MaxScale, scaleUpDuration)
        .SetEase(scaleUpEase)
        .SetOwner(*this)
        .OnComplete([self] {
            if (self) {
                engine::Tweens::Scale(self->GetTransform(), self->endScale, self->scaleDownDuration)
                    .SetEase(self->scaleDownEase)
                    .SetOwner(*self);
            }
        });
}

} // namespace Dev::Scripts::Utils
