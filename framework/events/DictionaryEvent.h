#pragma once
#include "framework/events/BaseEvent.h"
#include "framework/events/ObjectDictionary.h"

namespace Sorvane::Events {

/// Event asset carrying a map from text to any value (asset menu "Event/DictionaryEvent").
class DictionaryEvent : public BaseEvent<ObjectDictionary> {};

} // namespace Sorvane::Events
