/*
 * Keeps a process-wide table from type to direct base and own fields, and searches it by walking
 * from a type up through its bases. Declarations must come before look-ups. Returned field
 * pointers point into the table, so declaring the same type again or a static reset leaves them
 * dangling.
 */
#include "framework/utils/ReflectionUtils.h"

#include <map>

#include "engine/base/StaticReset.h"

namespace Sorvane::Utils {

namespace {
struct TypeEntry {
    std::optional<std::type_index> base;
    std::vector<FieldInfo> fields;
};

std::map<std::type_index, TypeEntry>& Types() {
    static std::map<std::type_index, TypeEntry> types;
    static const bool registered = [] {
        engine::StaticReset::Register([] { types.clear(); });
        return true;
    }();
    (void)registered;
    return types;
}

bool Sees(BindingFlags flags, const FieldInfo& field) {
    const bool isPublic = HasFlag(field.Attributes, BindingFlags::Public);
    const bool isStatic = HasFlag(field.Attributes, BindingFlags::Static);
    // One flag of each pair is needed: Public without Instance or Static sees nothing.
    return HasFlag(flags, isPublic ? BindingFlags::Public : BindingFlags::NonPublic) &&
           HasFlag(flags, isStatic ? BindingFlags::Static : BindingFlags::Instance);
}
} // namespace

void ReflectionUtils::DeclareType(std::type_index type, std::optional<std::type_index> baseType,
                                  std::vector<FieldInfo> fields) {
    for (FieldInfo& f : fields) {
        f.DeclaringType = type;
    }
    Types()[type] = TypeEntry{baseType, std::move(fields)};
}

const FieldInfo* ReflectionUtils::GetFieldRecursive(std::type_index type, std::string_view fieldName,
                                                    BindingFlags bindingFlags) {
    auto& types = Types();
    std::optional<std::type_index> current = type;
    // A cycle can only come from bad declarations; the step bound keeps it from hanging.
    for (size_t steps = 0; current && steps <= types.size(); ++steps) {
        auto it = types.find(*current);
        if (it == types.end()) {
            // An undeclared base ends the search, even if types further up are declared.
            return nullptr;
        }
        for (const FieldInfo& f : it->second.fields) {
            // A field hidden by the flags does not stop the walk; a base's field of the same name
            // can still match.
            if (f.Name == fieldName && Sees(bindingFlags, f)) {
                return &f;
            }
        }
        current = it->second.base;
    }
    return nullptr;
}

} // namespace Sorvane::Utils
