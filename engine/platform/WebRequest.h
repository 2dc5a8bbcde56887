#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class WebClient;

enum class WebRequestResult : int32_t {
    InProgress = 0,
    Success = 1,
    /// No answer: refused, unreachable, unresolved, a malformed address, a body over the limit.
    ConnectionError = 2,
    /// An answer whose status is not 2xx; the status and body are kept.
    HttpError = 3,
    TimedOut = 4,
    Aborted = 5,
    /// Failed without touching the network because the client is switched offline.
    Offline = 6,
};

const char* ToString(WebRequestResult result);

/// One web GET started by WebClient::Get. Its state changes only on the main thread, in the frame loop (or in
/// Abort). Shared, so that a routine can hold it while it waits: `co_await request->Completion();`.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Url() const { return url_; }
    bool IsDone() const { return result_ != WebRequestResult::InProgress; }
    WebRequestResult Result() const { return result_; }
    /// Done with a 2xx answer.
    bool Succeeded() const { return result_ == WebRequestResult::Success; }
    /// The HTTP status of the answer, 0 when none came.
    int32_t StatusCode() const { return status_; }
    const std::vector<uint8_t>& Body() const { return body_; }
    std::string BodyText() const { return std::string(body_.begin(), body_.end()); }
    /// Why it failed; empty on success.
    const std::string& Error() const { return error_; }

    /// Stops a request in progress at once: it reads Aborted and its completion callback is never called.
    /// Does nothing once it is done.
    void Abort();
    /// A wait that ends once the request is done; the request is kept alive by the wait.
    WaitUntil Completion();

private:
    friend class WebClient;
    WebRequest(WebClient* client, std::string url) : client_(client), url_(std::move(url)) {}

    WebClient* client_;
    std::string url_;
    WebRequestResult result_ = WebRequestResult::InProgress;
    int32_t status_ = 0;
    std::vector<uint8_t> body_;
    std::string error_;
};

} // namespace engine
