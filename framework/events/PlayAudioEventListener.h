#pragma once
#include "engine/core/Ref.h"
#include "framework/events/BaseEventListener.h"
#include "framework/events/PlayAudioEvent.h"
#include "framework/events/PlayAudioEventResponse.h"

namespace Sorvane::Events {

/// Forwards each raise of its PlayAudioEvent to its response while enabled.
class PlayAudioEventListener
    : public BaseEventListener<engine::Ref<engine::AudioClip>, PlayAudioEvent, PlayAudioEventResponse> {};

} // namespace Sorvane::Events
