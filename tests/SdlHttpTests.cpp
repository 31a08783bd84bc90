// HTTP GET through libcurl against a small server of the test's own on 127.0.0.1.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/sdl/CurlHttp.h"

namespace rz {
namespace {

// Answers each connection with the canned reply (or, when silent, never answers), a
// bounded number of times.
class LocalServer {
  public:
    // Port 0 in the zeroed address lets the system pick a free port, and getsockname reads back
    // which one it was. The socket listens before the thread starts, so a client may connect
    // before Serve reaches accept.
    LocalServer(std::string reply, bool silent = false)
        : reply_(std::move(reply)), silent_(silent) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        listen(fd_, 4);
        thread_ = std::thread([this] { Serve(); });
    }
    // The order matters: the flag ends a silent wait, the shutdown wakes a thread blocked in
    // accept, and only then can join return.
    ~LocalServer() {
        stop_ = true;
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Filled before the reply is sent, so a test reads it after Get has returned with that reply.
    std::string lastRequest;

  private:
    void Serve() {
        for (int served = 0; served < 4 && !stop_; ++served) {
            const int c = accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            char buf[2048];
            // One recv is enough for the short requests of these tests; what does not fit into
            // 2048 bytes is not recorded.
            const ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n > 0) lastRequest.assign(buf, static_cast<std::size_t>(n));
            if (silent_) {
                // Holds the connection open without a word for up to 100 x 10 ms, about a second,
                // and looks at the flag between the naps so that the destructor need not wait for
                // the rest.
                for (int i = 0; i < 100 && !stop_; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            } else {
                // MSG_NOSIGNAL makes a send to a client that has gone fail with an error instead
                // of raising SIGPIPE, which would end the test program.
                send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            }
            close(c);
        }
    }
    std::string reply_;
    bool silent_;
    int fd_ = -1;
    int port_ = 0;
    // Set by the destructor and read by the server thread, hence atomic.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST(CurlHttp, ReturnsTheBodyOfAnOkReply) {
    LocalServer server(
        "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 11\r\n\r\n1;Vostrik;9");
    CurlHttp http;
    const HttpResult r = http.Get(server.Url("/cgi/version.pl?prg=Rubezhan&inf=ABC"));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "1;Vostrik;9");
    // A result of 0 from rfind means that the request begins with this line, so path and query
    // went out unchanged.
    EXPECT_EQ(server.lastRequest.rfind("GET /cgi/version.pl?prg=Rubezhan&inf=ABC HTTP/1.1", 0), 0u);
}

TEST(CurlHttp, AnErrorStatusIsNoSuccess) {
    LocalServer server("HTTP/1.0 500 Oops\r\nContent-Length: 4\r\n\r\nfail");
    const HttpResult r = CurlHttp().Get(server.Url("/"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 500);
    EXPECT_NE(r.error.find("500"), std::string::npos);
}

TEST(CurlHttp, ASilentServerTimesOut) {
    LocalServer server("", true);
    const auto start = std::chrono::steady_clock::now();
    const HttpResult r = CurlHttp(200, 300).Get(server.Url("/"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    // The time is taken before the server is destroyed, so joining its thread does not count.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST(CurlHttp, NothingListeningAndOtherSchemesFail) {
    int port = 0;
    {
        // The server lives just for this block. After it the port number is known but nothing
        // listens there.
        LocalServer closed("HTTP/1.0 200 OK\r\n\r\n");
        port = std::stoi(closed.Url("").substr(17));
    }
    HttpResult r = CurlHttp(500, 1000).Get("http://127.0.0.1:" + std::to_string(port) + "/");
    EXPECT_FALSE(r.ok);
    r = CurlHttp().Get("file:///etc/hostname");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.body.empty());
}

}  // namespace
}  // namespace rz
