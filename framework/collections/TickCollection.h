#pragma once
#include "framework/collections/BaseCollection.h"
#include "framework/collections/ITick.h"

namespace Sorvane::Collections {

/// A list asset of things that can be ticked (authoring menu "Collections/Tick"). Nothing iterates it;
/// its members keep themselves in it while enabled.
class TickCollection : public BaseCollection<ITick*> {};

} // namespace Sorvane::Collections
