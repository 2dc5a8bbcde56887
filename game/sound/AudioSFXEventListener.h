#pragma once
#include "framework/events/BaseEventListener.h"
#include "game/sound/AudioSFXEvent.h"
#include "game/sound/AudioSFXEventResponse.h"

namespace Sorvane::Scripts::Events {

/// Forwards each raise of its AudioSFXEvent to its response while enabled.
class AudioSFXEventListener
    : public Sorvane::Events::BaseEventListener<Dev::Scripts::Controller::AudioSfx, Sorvane::Events::AudioSFXEvent,
                                                AudioSFXEventResponse> {};

} // namespace Sorvane::Scripts::Events
