#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/core/BaseMono.h"

namespace Sorvane::Scripts::Sound {

/// Keeps the music object alive across scene loads, from its first frame on.
class SoundMusic : public Core::BaseMono {
public:
    void OnStart() override { engine::KeepAlive(GetGameObject()); }
};

} // namespace Sorvane::Scripts::Sound
