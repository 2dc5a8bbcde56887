#pragma once
#include "framework/variables/BaseReference.h"
#include "framework/variables/AudioClipVariable.h"

namespace Sorvane::Variables {

/// A constant or a AudioClipVariable.
class AudioClipReference : public BaseReference<engine::Ref<engine::AudioClip>, AudioClipVariable> {};

} // namespace Sorvane::Variables
