#pragma once
#include "framework/events/BaseEventResponse.h"
#include "game/sound/AudioSfx.h"

namespace Sorvane::Scripts::Events {

/// Authored reaction to an AudioSFXEvent, with the raised entry.
class AudioSFXEventResponse : public Sorvane::Events::BaseEventResponse<Dev::Scripts::Controller::AudioSfx> {};

} // namespace Sorvane::Scripts::Events
