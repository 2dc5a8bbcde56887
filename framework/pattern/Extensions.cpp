#include "framework/pattern/Extensions.h"

#include <vector>

#include "engine/base/Culture.h"
#include "engine/base/Format.h"
#include "engine/core/Engine.h"

namespace Root::Scripts::Pattern {

void Extensions::Clear(engine::Transform& transform) {
    // Collected first: the children stay in place until the end of the frame anyway, but the list must not
    // depend on that.
    std::vector<engine::GameObject*> children;
    children.reserve(static_cast<size_t>(transform.ChildCount()));
    for (int i = 0; i < transform.ChildCount(); ++i) {
        children.push_back(&transform.GetChild(i).GetGameObject());
    }
    for (engine::GameObject* child : children) {
        engine::Destroy(child);
    }
}

std::string Extensions::FormatMoney(double value) { return engine::ToText(value, "N0", &engine::Culture::German()); }

std::string Extensions::FormatMoney(int32_t value) { return engine::ToText(value, "N0", &engine::Culture::German()); }

} // namespace Root::Scripts::Pattern
