#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platformtest {

/// A tiny HTTP/1.1 server on 127.0.0.1 and a free port, for tests: one thread, fixed answers by path, bounded in
/// connections and lifetime. Unknown paths answer 404.
class LocalHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
        /// Accept and read the request, then never answer (until the server stops).
        bool hang = false;
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void Route(const std::string& path, Answer answer);
    uint16_t Port() const { return port_; }
    /// "http://127.0.0.1:<port>" + path.
    std::string Url(const std::string& path) const;
    /// Request targets in arrival order, e.g. "/seed/12.5/300/250".
    std::vector<std::string> RequestedPaths() const;

    static constexpr int MaxConnections = 64;
    static constexpr int LifetimeSeconds = 60;

private:
    void Run();
    void Serve(int client);

    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Answer> routes_;
    std::vector<std::string> paths_;
    std::vector<int> held_;
    std::thread thread_;
};

/// A port on 127.0.0.1 that refuses connections: bound but not listening, for as long as this lives.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    uint16_t Port() const { return port_; }

private:
    int socket_ = -1;
    uint16_t port_ = 0;
};

} // namespace platformtest
