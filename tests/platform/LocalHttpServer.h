#pragma once
// A small HTTP server of the tests' own on 127.0.0.1 (a port the system picks): one thread
// that takes a bounded number of connections one after the other and answers each with the
// test's handler, which may reply at once, drip its reply, hold the line or flood it. Every
// loop of it stops by itself, and at once when the server is destroyed.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace rz::test {

class LocalHttpServer {
  public:
    // One accepted connection, as the handler sees it. Every call gives up when the client
    // has gone or the server is stopping, and says so by returning false.
    class Connection {
      public:
        Connection(int fd, const std::atomic<bool>& stop) : fd_(fd), stop_(stop) {}
        bool Send(std::string_view bytes) {
            while (!bytes.empty()) {
                if (!WaitFor(POLLOUT, 50)) {
                    if (Gone()) return false;
                    continue;
                }
                const ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
                if (n <= 0) return false;
                bytes.remove_prefix(static_cast<std::size_t>(n));
            }
            return true;
        }
        // The bytes one at a time, a pause before each.
        bool Drip(std::string_view bytes, int msPerByte) {
            for (char c : bytes) {
                if (!Hold(msPerByte) || !Send(std::string_view(&c, 1))) return false;
            }
            return true;
        }
        // Keeps the line open and silent for ms milliseconds.
        bool Hold(int ms) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
            while (std::chrono::steady_clock::now() < end) {
                if (Gone()) return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            return true;
        }
        // The client closed its side (or the server is stopping).
        bool Gone() {
            if (stop_) return true;
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 0) <= 0) return false;
            if (p.revents & (POLLERR | POLLHUP)) return true;
            char c;
            return recv(fd_, &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
        }

      private:
        bool WaitFor(short events, int ms) {
            pollfd p{fd_, events, 0};
            return poll(&p, 1, ms) > 0 && (p.revents & events);
        }
        int fd_;
        const std::atomic<bool>& stop_;
    };
    using Handler = std::function<void(Connection&, const std::string& request)>;

    explicit LocalHttpServer(Handler handler, int maxConnections = 8)
        : handler_(std::move(handler)), maxConnections_(maxConnections) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        listen(fd_, 8);
        thread_ = std::thread([this] { Serve(); });
    }
    // The same canned reply for every connection.
    explicit LocalHttpServer(std::string reply)
        : LocalHttpServer([reply](Connection& c, const std::string&) { c.Send(reply); }) {}
    ~LocalHttpServer() {
        stop_ = true;
        shutdown(fd_, SHUT_RDWR);
        thread_.join();
        close(fd_);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return port_; }
    std::string HostSetting() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string Url(const std::string& path) const { return "http://" + HostSetting() + path; }
    // The request heads received so far, in order.
    std::vector<std::string> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Connections answered so far.
    int Served() const { return served_; }

    // A whole reply with this status line and body.
    static std::string Reply(const std::string& body, const std::string& status = "200 OK",
                             const std::string& headers = "") {
        return "HTTP/1.1 " + status +
               "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n" + headers + "\r\n" + body;
    }

  private:
    void Serve() {
        for (int n = 0; n < maxConnections_ && !stop_; ++n) {
            const int c = accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            const std::string head = ReadHead(c);
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(head);
            }
            Connection connection(c, stop_);
            handler_(connection, head);
            close(c);
            ++served_;
        }
    }
    // Up to the blank line that ends the head, for at most two seconds.
    std::string ReadHead(int c) {
        std::string head;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536 && !stop_ &&
               std::chrono::steady_clock::now() < end) {
            pollfd p{c, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            char buf[2048];
            const ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            head.append(buf, static_cast<std::size_t>(n));
        }
        return head;
    }

    Handler handler_;
    int maxConnections_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> served_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

}  // namespace rz::test
