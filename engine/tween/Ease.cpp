/*
 * Turns an easing curve into its printable name through a table indexed by the enum's value.
 */
#include "engine/tween/Ease.h"

namespace engine {

const char* ToString(Ease ease) {
    // Entries are matched by position, so their order must follow the enum's, from 0 for Linear to
    // 30 for InOutBounce.
    static constexpr const char* kNames[kEaseCount] = {
        "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
        "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
        "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",   "OutElastic",
        "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce",
    };
    auto i = static_cast<int32_t>(ease);
    return i >= 0 && i < kEaseCount ? kNames[i] : "Unknown";
}

} // namespace engine
