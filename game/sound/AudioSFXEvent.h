#pragma once
#include "framework/events/BaseEvent.h"
#include "game/sound/AudioSfx.h"

namespace Sorvane::Events {

/// Event asset carrying a sound-table entry (asset menu "Event/AudioSfx Event").
class AudioSFXEvent : public BaseEvent<Dev::Scripts::Controller::AudioSfx> {};

} // namespace Sorvane::Events
