#pragma once
#include "framework/events/BaseEventResponse.h"
#include "framework/events/ObjectDictionary.h"

namespace Sorvane::Events {

/// Authored reaction to a DictionaryEvent, with the raised value.
class DictionaryEventResponse : public BaseEventResponse<ObjectDictionary> {};

} // namespace Sorvane::Events
