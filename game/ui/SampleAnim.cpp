/*
 * Destroys its own component as soon as it is created.
 */
#include "game/ui/SampleAnim.h"

#include "engine/core/Engine.h"

void SampleAnim::OnCreate() {
    engine::Destroy(this);
}
