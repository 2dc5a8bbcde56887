#pragma once
#include "engine/core/Ref.h"
#include "engine/audio/AudioClip.h"
#include "framework/variables/BaseVariable.h"

namespace Sorvane::Variables {

/// Variable asset holding a audio clip.
class AudioClipVariable : public BaseVariable<engine::Ref<engine::AudioClip>> {};

} // namespace Sorvane::Variables
