#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/WebRequest.h"

namespace engine {

/// Per-request settings; zero values take the client's defaults.
struct WebRequestOptions {
    /// Whole transfer, in real seconds.
    double timeoutSeconds = 0;
    double connectTimeoutSeconds = 0;
    /// A larger body fails the request.
    size_t maxBodyBytes = 0;
    /// Extra request header lines, "Name: value".
    std::vector<std::string> headers;
};

/// Web GETs over http and https with libcurl's multi interface, without threads of our own: transfers advance
/// when the frame loop polls them, once a frame in the update phase (after the update callbacks, before the
/// routines), and completions are delivered there on the main thread. Timeouts count real time.
class WebClient : public EngineService {
public:
    using CompletedFn = std::function<void(WebRequest&)>;

    static constexpr double DefaultTimeoutSeconds = 30;
    static constexpr double DefaultConnectTimeoutSeconds = 10;
    static constexpr size_t DefaultMaxBodyBytes = 32u << 20;

    explicit WebClient(Engine& engine);
    /// Requests still in progress read Aborted; their callbacks are not called.
    ~WebClient() override;
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;
    static WebClient& Current() { return Engine::Current().GetService<WebClient>(); }

    /// Starts a GET; `onCompleted` runs once, in the frame loop, when it is done (not after Abort). Redirects are
    /// followed. Nothing completes inside this call, a failure to start included.
    std::shared_ptr<WebRequest> Get(std::string url, CompletedFn onCompleted = {});
    std::shared_ptr<WebRequest> Get(std::string url, const WebRequestOptions& options, CompletedFn onCompleted = {});

    /// While offline, new requests and those in progress fail as Offline at the next poll, without waiting on
    /// the network.
    void SetOffline(bool offline) { offline_ = offline; }
    bool IsOffline() const { return offline_; }

    double DefaultTimeout() const { return defaultTimeout_; }
    void SetDefaultTimeout(double seconds) { defaultTimeout_ = seconds; }
    /// Requests not yet done.
    size_t PendingCount() const;

    /// Advances the transfers and delivers the completions; the frame loop calls it every frame.
    void Poll();
    /// Blocks up to `milliseconds` until a transfer has something to do, so that a real-time loop or a test
    /// need not spin. Returns at once when nothing is pending.
    void WaitForActivity(int milliseconds);

private:
    friend class WebRequest;
    struct Transfer;
    struct Impl;

    void Abort(WebRequest& request);

    Engine& engine_;
    std::unique_ptr<Impl> impl_;
    bool offline_ = false;
    double defaultTimeout_ = DefaultTimeoutSeconds;
};

} // namespace engine
