#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/utils/BindingFlags.h"
#include "framework/utils/FieldInfo.h"

namespace Sorvane::Utils {

/// Field look-up by name through a type's bases. C++ has no run-time reflection, so a type takes part only
/// once it has been declared here with its direct base and its own fields.
class ReflectionUtils {
public:
    ReflectionUtils() = delete;

    /// Declares `type` (again: replacing the earlier declaration) with its base and its own fields; the
    /// fields' declaring type is set to `type`.
    static void DeclareType(std::type_index type, std::optional<std::type_index> baseType,
                            std::vector<FieldInfo> fields);
    template <class T, class Base = void> static void DeclareType(std::vector<FieldInfo> fields) {
        std::optional<std::type_index> base;
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>);
            base = std::type_index(typeid(Base));
        }
        DeclareType(typeid(T), base, std::move(fields));
    }

    /// The field of that name that the flags see on the type, else on its bases nearest first; none when no
    /// declared type has it.
    static const FieldInfo* GetFieldRecursive(std::type_index type, std::string_view fieldName,
                                              BindingFlags bindingFlags);
};

} // namespace Sorvane::Utils
