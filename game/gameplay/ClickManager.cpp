/*
 * Polls the input once per update and asks for the tap sound whenever it reports a pointer press.
 */
#include "game/gameplay/ClickManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/DressUpSounds.h"

namespace Dev::Scripts::GamePlay {

void ClickManager::OnCreate() {
    engine::KeepAlive(GetGameObject());
}

void ClickManager::OnUpdate() {
    if (engine::Engine::Current().Input().PointerDown()) {
        PlayTap();
    }
}

} // namespace Dev::Scripts::GamePlay
