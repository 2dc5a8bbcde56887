/*
 * Names the request results, and passes Abort on to the client that owns the transfer.
 */
#include "engine/platform/WebRequest.h"

#include "engine/platform/WebClient.h"

namespace engine {

const char* ToString(WebRequestResult result) {
    switch (result) {
    case WebRequestResult::InProgress:
        return "InProgress";
    case WebRequestResult::Success:
        return "Success";
    case WebRequestResult::ConnectionError:
        return "ConnectionError";
    case WebRequestResult::HttpError:
        return "HttpError";
    case WebRequestResult::TimedOut:
        return "TimedOut";
    case WebRequestResult::Aborted:
        return "Aborted";
    case WebRequestResult::Offline:
        return "Offline";
    }
    return "Unknown";
}

void WebRequest::Abort() {
    // The client clears its pointer when the request ends or the client is destroyed, so a late
    // call does nothing.
    if (!IsDone() && client_) {
        client_->Abort(*this);
    }
}

WaitUntil WebRequest::Completion() {
    // Needs the request to be owned by a shared_ptr, as WebClient::Get arranges.
    return WaitUntil([self = shared_from_this()] { return self->IsDone(); });
}

} // namespace engine
