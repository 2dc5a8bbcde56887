#include "engine/sdk/RemoteConfigDefault.h"

#include "engine/base/Format.h"

namespace engine::sdk {

// The shortest text that reads back as the same double, in the invariant culture: 30.0 is "30".
RemoteConfigDefault::RemoteConfigDefault(double value) : text_(ToText(value, {}, &Culture::Invariant())) {}

} // namespace engine::sdk
