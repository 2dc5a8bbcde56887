#pragma once
#include "framework/events/BaseEventListener.h"
#include "framework/events/DictionaryEvent.h"
#include "framework/events/DictionaryEventResponse.h"
#include "framework/events/ObjectDictionary.h"

namespace Sorvane::Events {

/// Forwards each raise of its DictionaryEvent to its response while enabled.
class DictionaryEventListener : public BaseEventListener<ObjectDictionary, DictionaryEvent, DictionaryEventResponse> {};

} // namespace Sorvane::Events
