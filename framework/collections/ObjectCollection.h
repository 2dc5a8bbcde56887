#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/collections/BaseCollection.h"

namespace Sorvane::Collections {

/// A list asset of engine objects (authoring menu "Collections/Object").
class ObjectCollection : public BaseCollection<engine::Ref<engine::Object>> {};

} // namespace Sorvane::Collections
