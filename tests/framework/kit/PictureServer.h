#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kittest {

/// A tiny HTTP server on 127.0.0.1 and a free port for the placeholder-picture tests: one thread, fixed answers
/// by path (unknown paths answer 404), stopped at destruction and after at most kLifetimeSeconds.
class PictureServer {
public:
    static constexpr int kLifetimeSeconds = 30;

    PictureServer();
    ~PictureServer();
    PictureServer(const PictureServer&) = delete;
    PictureServer& operator=(const PictureServer&) = delete;

    void Route(const std::string& path, std::string body, std::string contentType = "image/png");
    /// "http://127.0.0.1:<port>".
    std::string Address() const;
    /// Request targets in arrival order.
    std::vector<std::string> RequestedPaths() const;

private:
    struct Answer {
        std::string body;
        std::string contentType;
    };
    void Run();
    void Serve(int client);

    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Answer> routes_;
    std::vector<std::string> paths_;
    std::thread thread_;
};

} // namespace kittest
