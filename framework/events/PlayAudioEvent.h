#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "framework/events/BaseEvent.h"

namespace Sorvane::Events {

/// Event asset carrying an audio clip (asset menu "Event/Play Audio Event").
class PlayAudioEvent : public BaseEvent<engine::Ref<engine::AudioClip>> {};

} // namespace Sorvane::Events
