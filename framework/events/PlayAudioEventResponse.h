#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "framework/events/BaseEventResponse.h"

namespace Sorvane::Events {

/// Authored reaction to a PlayAudioEvent, with the raised value.
class PlayAudioEventResponse : public BaseEventResponse<engine::Ref<engine::AudioClip>> {};

} // namespace Sorvane::Events
