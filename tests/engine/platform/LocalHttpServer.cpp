/*
 * Serves canned HTTP answers to tests over loopback sockets. The constructor binds, listens and
 * starts one worker thread; Run accepts connections and Serve handles them one at a time, matching
 * the request target against the routes. The mutex guards the routes and the recorded paths, which
 * test threads also use. The held sockets belong to the worker until the destructor has joined it.
 * RefusingPort shares the binding code but starts no thread.
 */
#include "tests/engine/platform/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace platformtest {

namespace {

uint16_t BindLoopback(int fd) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Zero lets the system choose a free port, so parallel test runs don't collide; getsockname
    // then reads the choice back.
    address.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        throw std::runtime_error("bind to 127.0.0.1 failed");
    }
    socklen_t length = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

const char* Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

void SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // send may take just part of the data, hence the loop. Without MSG_NOSIGNAL, a client that
        // has hung up would raise SIGPIPE and end the whole test process.
        ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<size_t>(n);
    }
}

} // namespace

LocalHttpServer::LocalHttpServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) {
        throw std::runtime_error("socket failed");
    }
    port_ = BindLoopback(listener_);
    if (listen(listener_, 16) != 0) {
        close(listener_);
        throw std::runtime_error("listen failed");
    }
    // Started last, because Run uses the listening socket at once. Connections queue from listen
    // onwards, so a test may connect as soon as the constructor returns.
    thread_ = std::thread([this] { Run(); });
}

LocalHttpServer::~LocalHttpServer() {
    stop_ = true;
    // Join before closing anything: the worker uses the listener and held_ without a lock. It
    // notices stop_ within about one 20 ms poll.
    thread_.join();
    for (int fd : held_) {
        close(fd);
    }
    close(listener_);
}

void LocalHttpServer::Route(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(answer);
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Returns a copy taken under the lock. A target is recorded before its answer is sent, so a client
// that has its response will find its path here.
std::vector<std::string> LocalHttpServer::RequestedPaths() const {
    std::lock_guard lock(mutex_);
    return paths_;
}

void LocalHttpServer::Run() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(LifetimeSeconds);
    int served = 0;
    while (!stop_ && served < MaxConnections && std::chrono::steady_clock::now() < deadline) {
        pollfd p{listener_, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) {
            continue;
        }
        int client = accept(listener_, nullptr, nullptr);
        if (client < 0) {
            continue;
        }
        ++served;
        Serve(client);
    }
}

void LocalHttpServer::Serve(int client) {
    // Read the request head, at most 8 KiB and 2 s.
    std::string head;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    char buffer[1024];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 8192 &&
           std::chrono::steady_clock::now() < deadline && !stop_) {
        pollfd p{client, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) {
            continue;
        }
        ssize_t n = recv(client, buffer, sizeof(buffer), 0);
        if (n <= 0) {
            break;
        }
        head.append(buffer, static_cast<size_t>(n));
    }
    // "GET /path HTTP/1.1"
    std::string target;
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so two characters from index 4 give "/a". A
    // head without a space leaves the target empty, which is still recorded.
    if (size_t space = head.find(' '); space != std::string::npos) {
        size_t end = head.find(' ', space + 1);
        target = head.substr(space + 1, end == std::string::npos ? std::string::npos : end - space - 1);
    }
    Answer answer{404, "not found", "text/plain", false};
    {
        std::lock_guard lock(mutex_);
        paths_.push_back(target);
        if (auto it = routes_.find(target); it != routes_.end()) {
            // Copied so that sending happens outside the lock and a slow client can't block Route
            // or RequestedPaths.
            answer = it->second;
        }
    }
    if (answer.hang) {
        // Keeps the socket open so that the client goes on waiting; the destructor closes it.
        held_.push_back(client);
        return;
    }
    std::string response = "HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) +
                           "\r\nContent-Type: " + answer.contentType +
                           "\r\nContent-Length: " + std::to_string(answer.body.size()) +
                           "\r\nConnection: close\r\n\r\n" + answer.body;
    SendAll(client, response);
    close(client);
}

RefusingPort::RefusingPort() {
    socket_ = socket(AF_INET, SOCK_STREAM, 0);
    if (socket_ < 0) {
        throw std::runtime_error("socket failed");
    }
    // listen isn't called, so connection attempts are refused, while the open socket keeps the
    // port from being given to someone else.
    port_ = BindLoopback(socket_);
}

RefusingPort::~RefusingPort() {
    close(socket_);
}

} // namespace platformtest
