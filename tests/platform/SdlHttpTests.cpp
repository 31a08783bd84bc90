// HTTP GET through libcurl against a small server of the test's own on 127.0.0.1: replies,
// time-outs, hostile replies, and a request dropped while it runs.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/sdl/CurlHttp.h"
#include "tests/platform/LocalHttpServer.h"

namespace rz {
namespace {

using test::LocalHttpServer;
using Clock = std::chrono::steady_clock;

// Whole milliseconds, rounded down, so a call that takes less than one counts as 0. The steady
// clock keeps a change of the system time from bending the measured spans.
int MsSince(Clock::time_point start) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// Polls the request as the frame loop would until it ends (at most five seconds), keeping
// the longest a poll took.
struct Fetched {
    // Keeps its default value when five seconds pass without an answer; ms close to 5000 is then
    // the sign that the loop gave up.
    HttpResult result;
    int ms = 0;
    int longestPollMs = 0;
};
// The default time-out of 15000 ms is longer than the five-second loop, so a test that wants to
// see the request's own time-out must pass a shorter one.
Fetched Fetch(IHttp& http, const std::string& url, std::uint32_t timeoutMs = 15000) {
    Fetched f;
    const auto start = Clock::now();
    std::unique_ptr<IHttpRequest> request = http.Start(url, timeoutMs);
    while (MsSince(start) < 5000) {
        const auto poll = Clock::now();
        std::optional<HttpResult> r = request->Poll();
        // Updated before the result is looked at, so the poll that delivers the answer is measured
        // too.
        f.longestPollMs = std::max(f.longestPollMs, MsSince(poll));
        if (r) {
            f.result = *r;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Taken before the request is destroyed on return, so the time its destructor needs is not
    // counted.
    f.ms = MsSince(start);
    return f;
}

TEST(CurlHttp, ReturnsTheBodyOfAnOkReply) {
    LocalHttpServer server(
        "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 11\r\n\r\n1;Vostrik;9");
    CurlHttp http;
    const HttpResult r = Fetch(http, server.Url("/cgi/version.pl?prg=Rubezhan&inf=ABC")).result;
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "1;Vostrik;9");
    ASSERT_EQ(server.Requests().size(), 1u);
    // rfind with position 0 can match at the very start alone, so this is a "begins with" test:
    // the query string must arrive unchanged in the request line.
    EXPECT_EQ(server.Requests()[0].rfind("GET /cgi/version.pl?prg=Rubezhan&inf=ABC HTTP/1.1", 0),
              0u);
}

TEST(CurlHttp, AnErrorStatusIsNoSuccess) {
    LocalHttpServer server("HTTP/1.0 500 Oops\r\nContent-Length: 4\r\n\r\nfail");
    CurlHttp http;
    const HttpResult r = Fetch(http, server.Url("/")).result;
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 500);
    EXPECT_NE(r.error.find("500"), std::string::npos);
}

TEST(CurlHttp, ASilentServerTimesOut) {
    // The server accepts the request and then sends nothing for 3000 ms, ten times the 300 ms the
    // request is given.
    LocalHttpServer server(
        [](LocalHttpServer::Connection& c, const std::string&) { c.Hold(3000); });
    CurlHttp http(200);
    const Fetched f = Fetch(http, server.Url("/"), 300);
    EXPECT_FALSE(f.result.ok);
    EXPECT_FALSE(f.result.error.empty());
    // The bound lies between the 300 ms time-out and the 3000 ms hold, so passing means the client
    // ended the wait and not the server.
    EXPECT_LT(f.ms, 2000);
}

TEST(CurlHttp, NothingListeningAndOtherSchemesFail) {
    // The port comes from a server that is gone at the end of the inner scope, which leaves a
    // valid number with that listener closed.
    int port = 0;
    {
        LocalHttpServer closed("HTTP/1.0 200 OK\r\n\r\n");
        port = closed.Port();
    }
    CurlHttp http(500);
    HttpResult r = Fetch(http, "http://127.0.0.1:" + std::to_string(port) + "/", 1000).result;
    EXPECT_FALSE(r.ok);
    // Were this scheme accepted, the content of a local file would come back as the body; hence
    // the check that the body is empty as well.
    r = Fetch(http, "file:///etc/hostname").result;
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.body.empty());
}

TEST(CurlHttp, AReplyOfUpToTheLimitIsTakenAndALargerOneFails) {
    struct Case {
        const char* what;
        std::string reply;
        bool ok;
    };
    const std::string limit(CurlHttp::kMaxBody, 'a');
    // The pair around the limit fixes the comparison: kMaxBody bytes pass, kMaxBody + 1 fail. The
    // third reply has no Content-Length, so the excess can be noticed only by counting what
    // arrives.
    const Case cases[] = {
        {"exactly the limit", LocalHttpServer::Reply(limit), true},
        {"one byte more", LocalHttpServer::Reply(limit + "a"), false},
        {"one byte more, no length given", "HTTP/1.0 200 OK\r\n\r\n" + limit + "a", false},
    };
    CurlHttp http;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalHttpServer server(c.reply);
        const HttpResult r = Fetch(http, server.Url("/")).result;
        EXPECT_EQ(r.ok, c.ok) << r.error;
        if (c.ok) {
            EXPECT_EQ(r.body.size(), CurlHttp::kMaxBody);
        } else {
            EXPECT_NE(r.error.find("larger than 64 KiB"), std::string::npos) << r.error;
            // An oversized reply must not hand over the part that was already received.
            EXPECT_TRUE(r.body.empty());
        }
    }
}

// Each hostile reply fails by itself within the request's time-out, and no poll waits for it.
TEST(CurlHttp, HostileRepliesFailWithoutEverHoldingThePoller) {
    using Conn = LocalHttpServer::Connection;
    struct Case {
        const char* what;
        LocalHttpServer::Handler handler;
        const char* error;  // a part of the reason
        int withinMs;
    };
    const Case cases[] = {
        {"a 100 MB body",
         [](Conn& c, const std::string&) {
             // The stated length is 1600 chunks of 65536 bytes, 104857600 in all. The loop also
             // ends at the first Send that fails, so the handler need not push the whole amount
             // once the client has gone.
             c.Send("HTTP/1.1 200 OK\r\nContent-Length: 104857600\r\n\r\n");
             const std::string chunk(65536, 'x');
             for (int i = 0; i < 1600 && c.Send(chunk); ++i) {
             }
         },
         "larger than 64 KiB", 2000},
        {"a 100 MB body of no stated length",
         [](Conn& c, const std::string&) {
             c.Send("HTTP/1.0 200 OK\r\n\r\n");
             const std::string chunk(65536, 'x');
             for (int i = 0; i < 1600 && c.Send(chunk); ++i) {
             }
         },
         "larger than 64 KiB", 2000},
        {"a redirect to a file",
         [](Conn& c, const std::string&) {
             // The expected error is the 302 itself. A followed redirect would leave the server's
             // request count at 1 too, since its target is a file, so the error text is what tells
             // the two apart.
             c.Send(LocalHttpServer::Reply("", "302 Found", "Location: file:///etc/passwd\r\n"));
         },
         "302", 2000},
        {"headers that never end",
         [](Conn& c, const std::string&) {
             c.Send("HTTP/1.1 200 OK\r\n");
             // Bytes keep coming here, so a limit on silence alone might not end the request; the
             // limit on its whole duration has to.
             c.Drip("X-Slow: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 20);
         },
         "timed out", 3000},
        {"a body dripped a byte at a time",
         [](Conn& c, const std::string&) {
             c.Send("HTTP/1.1 200 OK\r\nContent-Length: 64\r\n\r\n");
             c.Drip(std::string(64, 'd'), 30);
         },
         "timed out", 3000},
    };
    // One client serves all the cases in turn, so a failed reply must not spoil the request after
    // it.
    CurlHttp http(300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalHttpServer server(c.handler);
        const Fetched f = Fetch(http, server.Url("/cgi/version.pl?version&prg=Rubezhan"), 500);
        EXPECT_FALSE(f.result.ok);
        // Holds also for the cases in which part of a body had arrived before the failure.
        EXPECT_TRUE(f.result.body.empty());
        EXPECT_NE(f.result.error.find(c.error), std::string::npos) << f.result.error;
        EXPECT_LT(f.ms, c.withinMs);
        EXPECT_LT(f.longestPollMs, 100) << "a poll never waits for the network";
        EXPECT_EQ(server.Requests().size(), 1u) << "nothing is followed";
    }
}

TEST(CurlHttp, DroppingARequestStopsItAtOnce) {
    // Written by the server's handler while the test thread reads it, hence atomic. It is declared
    // outside the inner scope because the handler keeps a reference to it for as long as the
    // server lives. -1 means the handler has not finished holding.
    std::atomic<int> heldMs{-1};
    {
        LocalHttpServer server([&heldMs](LocalHttpServer::Connection& c, const std::string&) {
            const auto start = Clock::now();
            c.Hold(3000);
            heldMs = MsSince(start);
        });
        CurlHttp http;
        std::unique_ptr<IHttpRequest> request = http.Start(server.Url("/"), 10000);
        // Waits up to 100 times 5 ms for the request to reach the server; dropping it earlier
        // would not test a request in mid-flight.
        for (int i = 0; i < 100 && server.Requests().empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(server.Requests().size(), 1u);
        EXPECT_FALSE(request->Poll());
        const auto drop = Clock::now();
        // Destroying the request is the cancellation. It has to return well before the 3000 ms
        // hold and the 10000 ms time-out could end the exchange.
        request.reset();
        EXPECT_LT(MsSince(drop), 1000) << "the worker leaves at once, not when the server lets go";
        // Gives the handler up to a second to notice the closed connection and store its time,
        // before the server is destroyed.
        for (int i = 0; i < 200 && heldMs < 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Without this check a handler that never reported would pass the next one, as -1 is below
    // 2500.
    EXPECT_GE(heldMs, 0);
    EXPECT_LT(heldMs, 2500) << "the connection was closed";
}

}  // namespace
}  // namespace rz
