#pragma once

namespace Sorvane::Events {

/// Marker of the listener responses.
class IEventResponse {
public:
    virtual ~IEventResponse() = default;
};

} // namespace Sorvane::Events
