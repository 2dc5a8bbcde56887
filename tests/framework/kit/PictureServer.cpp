/*
 * A small HTTP server for tests that answers from a table of routes on a background thread and
 * notes each target asked for. The constructor opens the listening socket before it starts the
 * thread, and the destructor stops the thread before it closes the socket. Run accepts one client
 * at a time and hands it to Serve, which reads the request head, looks up the route and sends one
 * answer. The route table and the noted paths are shared with the test's thread and guarded by one
 * mutex.
 */
#include "tests/framework/kit/PictureServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace kittest {

PictureServer::PictureServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) {
        throw std::runtime_error("socket failed");
    }
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, so servers in parallel runs do not collide;
    // getsockname below reads back the chosen number for Address.
    addr.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(listener_, 16) != 0) {
        ::close(listener_);
        throw std::runtime_error("bind or listen failed");
    }
    socklen_t len = sizeof(addr);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because Run uses the listening socket at once.
    thread_ = std::thread([this] { Run(); });
}

PictureServer::~PictureServer() {
    // Run sees the flag after its current 20 ms poll or after the client it is serving. Closing
    // the socket before the join would leave the thread polling a closed descriptor.
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

void PictureServer::Route(const std::string& path, std::string body, std::string contentType) {
    std::lock_guard lock(mutex_);
    // A second call for the same path replaces the earlier answer, also while the server is
    // running.
    routes_[path] = {std::move(body), std::move(contentType)};
}

std::string PictureServer::Address() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::vector<std::string> PictureServer::RequestedPaths() const {
    std::lock_guard lock(mutex_);
    return paths_;
}

void PictureServer::Run() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kLifetimeSeconds);
    while (!stop_ && std::chrono::steady_clock::now() < deadline) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 20) > 0) {
            int client = ::accept(listener_, nullptr, nullptr);
            if (client >= 0) {
                Serve(client);
                ::close(client);
            }
        }
    }
}

void PictureServer::Serve(int client) {
    std::string request;
    char buf[2048];
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // A request may arrive in several pieces, so reading goes on until the blank line that ends
    // the head, for at most two seconds.
    while (request.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) {
            continue;
        }
        ssize_t n = ::recv(client, buf, sizeof(buf), 0);
        if (n <= 0) {
            return;
        }
        request.append(buf, static_cast<size_t>(n));
    }
    // "GET <target> HTTP/1.1"
    size_t start = request.find(' ');
    size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
    if (end == std::string::npos) {
        return;
    }
    std::string target = request.substr(start + 1, end - start - 1);
    std::string head;
    std::string body;
    {
        std::lock_guard lock(mutex_);
        // Noted before the lookup, so targets that end in a 404 are listed too. The body is copied
        // under the lock, which is released before the slower sending.
        paths_.push_back(target);
        auto it = routes_.find(target);
        if (it != routes_.end()) {
            body = it->second.body;
            head = "HTTP/1.1 200 OK\r\nContent-Type: " + it->second.contentType + "\r\n";
        } else {
            body = "not found";
            head = "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\n";
        }
    }
    std::string answer =
        head + "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    size_t sent = 0;
    while (sent < answer.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // has hung up into an error result instead of a SIGPIPE that would end the test process.
        ssize_t n = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<size_t>(n);
    }
}

} // namespace kittest
