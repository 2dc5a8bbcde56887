#pragma once
#include <string>
#include <typeindex>

#include "framework/utils/BindingFlags.h"

namespace Sorvane::Utils {

/// A field declared to ReflectionUtils: its name, the type that declares it, and its access and storage
/// (one of Public and NonPublic with one of Instance and Static).
struct FieldInfo {
    std::string Name;
    std::type_index DeclaringType = typeid(void);
    BindingFlags Attributes = BindingFlags::Public | BindingFlags::Instance;
};

} // namespace Sorvane::Utils
