// The whole game sending a score to a hostile server of the test's own on 127.0.0.1: how long
// the window waits, whether its frames go on, and what the player is shown.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "gameplay/GameScreen.h"
#include "platform/Text.h"
#include "platform/sdl/CurlHttp.h"
#include "screens/ScoreExchange.h"
#include "shell/TextEncoder.h"
#include "tests/game/InstalledGameFixture.h"
#include "tests/platform/LocalHttpServer.h"

namespace rz::test {
namespace {

using Clock = std::chrono::steady_clock;

int MsSince(Clock::time_point start) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// The tick counter of a real run.
class SteadyClock : public IClock {
  public:
    std::uint32_t GetTickCount() override {
        return static_cast<std::uint32_t>(MsSince(start_)) + 1;
    }
    std::uint64_t Now() override { return 1700000000; }

  private:
    Clock::time_point start_ = Clock::now();
};

struct Outcome {
    int giveUpMs = -1;  // from the start of the exchange (after the slide-out) to its end
    int longestTickMs = 0;
    int framesWhileWaiting = 0;
    std::vector<std::string> notices, errors;  // information and error boxes
    std::string stderrText;
    TGameState state = gsMainMenu;
};

using Conn = LocalHttpServer::Connection;

// Answers the version request with this handler and the score request with a plain "OK".
LocalHttpServer::Handler VersionReply(std::function<void(Conn&)> version) {
    return [version](Conn& c, const std::string& request) {
        if (request.find("?version&") != std::string::npos)
            version(c);
        else
            c.Send(LocalHttpServer::Reply("OK"));
    };
}
LocalHttpServer::Handler VersionReply(const std::string& body) {
    return VersionReply([body](Conn& c) { c.Send(LocalHttpServer::Reply(body)); });
}

class ScoreServer : public InstalledGame {
  protected:
    static constexpr std::uint32_t kTimeoutMs = 1000;
    // A tick takes about a millisecond here, but a loaded machine or a sanitizer build has been
    // seen to stretch one past 200 ms. A tick that waited for the network would wait out the
    // whole second of the deadline.
    static constexpr int kTickBoundMs = 600;

    bool CreatesInSetUp() const override { return false; }
    void SetUp() override {
        InstalledGame::SetUp();
        if (IsSkipped()) return;
        fake.platform.http = &http;
        fake.platform.clock = &clock;
        Create();
        form->G.PlayerCount = 1;
        form->G.PlayerName = "Ivan";
        form->G.Country = "RU";
        form->G.ScoreKey = 'X';
        form->G.ScoreExchangeTimeoutMs = kTimeoutMs;
        TickWhile(gsIntro);
    }

    // A medium game ended with a score for the table and "yes" to sending it.
    void AnswerYes(const LocalHttpServer& server) {
        form->G.ScoreServerHost = server.HostSetting();
        form->LeaveState(gsMainMenu);
        NewGame(*form, 1);
        form->SetScore(950);
        form->EnterState(gsSendScore);
        Tick(101);
        fake.messageBox.notices.clear();
        fake.messageBox.shown.clear();
        ClickOn("b_sendscore_yes");
    }
    // One tick; how long it took.
    int TimedTick() {
        const auto tick = Clock::now();
        Tick();
        return MsSince(tick);
    }
    // One tick, then the rest of its 10 ms; how long the tick took.
    int PacedTick() {
        const auto tick = Clock::now();
        const int ms = TimedTick();
        std::this_thread::sleep_until(tick + std::chrono::milliseconds(10));
        return ms;
    }
    // "yes", then the frames at their pace until the exchange is over (at most 5 s).
    Outcome SendTo(const LocalHttpServer& server) {
        AnswerYes(server);
        Outcome out;
        ::testing::internal::CaptureStderr();
        const auto yes = Clock::now();
        auto start = yes;
        std::size_t framesAtStart = 0;
        bool started = false;
        while (MsSince(yes) < 5000) {
            const auto tick = Clock::now();
            // The slide-out needs no pace; the exchange starts at its end.
            out.longestTickMs = std::max(out.longestTickMs, started ? PacedTick() : TimedTick());
            // The exchange starts in the tick that leaves the question, and may end in it.
            if (!started && form->G.GameState != gsSendScore) {
                started = true;
                start = tick;
                framesAtStart = Frames() - 1;
            }
            if (started && !form->ScoreExchange) break;
        }
        out.giveUpMs = MsSince(start);
        out.stderrText = ::testing::internal::GetCapturedStderr();
        out.framesWhileWaiting = static_cast<int>(Frames() - framesAtStart);
        out.notices = fake.messageBox.notices;
        out.errors = fake.messageBox.shown;
        out.state = form->G.GameState;
        return out;
    }
    std::size_t Frames() const {
        return static_cast<std::size_t>(
            std::count(fake.device.log.begin(), fake.device.log.end(), "Flip"));
    }

    CurlHttp http{300};
    SteadyClock clock;
};

const std::string kNoServer = cp1251("Рубежан") + ": Can't connect to server!";

TEST_F(ScoreServer, HostileServersNeverHoldAFrameAndShowOnlyTheMessage) {
    struct Case {
        const char* what;
        LocalHttpServer::Handler handler;
        bool sent;                // the score request was made
        bool failed;              // the player is told
        bool slow;                // it ends at the deadline
        const char* reason;       // on stderr
        const char* ticket = "";  // in the score record sent
    };
    const std::string hundredMb = "HTTP/1.1 200 OK\r\nContent-Length: 104857600\r\n\r\n";
    const Case cases[] = {
        {"a good server", VersionReply("OK|1.0|x|y|T0k3n|z"), true, false, false, "", "T0k3n"},
        {"a slow drip", VersionReply([](Conn& c) {
             c.Send("HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n");
             c.Drip("OK|a|b|c|d|e", 300);
         }),
         false, true, true, "did not answer"},
        {"slow headers", VersionReply([](Conn& c) {
             c.Send("HTTP/1.1 200 OK\r\n");
             c.Drip("X-Slow: " + std::string(200, 'a'), 20);
         }),
         false, true, true, "did not answer"},
        {"a 100 MB body", VersionReply([&hundredMb](Conn& c) {
             c.Send(hundredMb + "OK|a|b|c|d|");
             const std::string chunk(65536, 'x');
             for (int i = 0; i < 1600 && c.Send(chunk); ++i) {
             }
         }),
         false, true, false, "larger than 64 KiB"},
        {"a redirect to file://", VersionReply([](Conn& c) {
             c.Send(LocalHttpServer::Reply("OK|a|b|c|d|", "302 Found",
                                           "Location: file:///etc/passwd\r\n"));
         }),
         false, true, false, "302"},
        {"a reply without OK", VersionReply("ERROR|a|b|c|d|"), false, true, false,
         "does not begin with OK"},
        {"a control character in the ticket", VersionReply("OK|a|b|c|t\x07k|e"), false, true, false,
         "ticket"},
        {"bars only", VersionReply("OK||||||||||"), true, false, false, ""},
        {"a NUL and line breaks around the fields",
         VersionReply(std::string("OK\0|a|b|c|tok|\r\n", 16)), true, false, false, "", "tok"},
        {"a score request that drips",
         [](Conn& c, const std::string& request) {
             if (request.find("?version&") != std::string::npos) {
                 c.Send(LocalHttpServer::Reply("OK|a|b|c|tok|"));
             } else {
                 c.Send("HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n");
                 c.Drip("OK thank you", 300);
             }
         },
         true, true, true, "the score was not sent", "tok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalHttpServer server(c.handler);
        const Outcome out = SendTo(server);
        std::printf("| %s | %d ms | longest tick %d ms | %s |\n", c.what, out.giveUpMs,
                    out.longestTickMs,
                    out.notices.empty() && out.errors.empty() ? "nothing" : "the message");
        EXPECT_LT(out.longestTickMs, kTickBoundMs) << "no tick waits for the network";
        EXPECT_GE(out.framesWhileWaiting, out.giveUpMs / 50) << "the screen keeps drawing";
        if (c.slow) {
            EXPECT_GE(out.giveUpMs, static_cast<int>(kTimeoutMs) - 20);
            EXPECT_LT(out.giveUpMs, static_cast<int>(kTimeoutMs) + 1500);
        } else {
            EXPECT_LT(out.giveUpMs, static_cast<int>(kTimeoutMs) - 200) << "before the deadline";
        }
        EXPECT_EQ(out.state, gsHighScore) << "the table and its page come first";
        EXPECT_EQ(form->HighScores[2].Score[2], "950");
        const std::vector<std::string> requests = server.Requests();
        ASSERT_EQ(requests.size(), c.sent ? 2u : 1u);
        EXPECT_EQ(requests[0].rfind("GET /cgi/version.pl?version&prg=Rubezhan HTTP/1.1", 0), 0u);
        if (c.sent) {
            const std::string record = BuildScoreRecord(1, "Ivan", 950, 'X', c.ticket, "RU");
            EXPECT_EQ(requests[1].rfind("GET /cgi/version.pl?hs&prg=Rubezhan&inf=" +
                                            EncodeText(record) + " HTTP/1.1",
                                        0),
                      0u)
                << requests[1];
        }
        if (c.failed) {
            // The version request's failure is a notice; the score request's an error.
            const auto& box = c.sent ? out.errors : out.notices;
            EXPECT_EQ(box, std::vector<std::string>{kNoServer});
            EXPECT_EQ(out.notices.size() + out.errors.size(), 1u);
            EXPECT_NE(out.stderrText.find(c.reason), std::string::npos) << out.stderrText;
        } else {
            EXPECT_TRUE(out.notices.empty());
            EXPECT_TRUE(out.errors.empty());
        }
    }
}

TEST_F(ScoreServer, ACloseWhileWaitingIsTheHighScorePagesAndTheRequestEndsWithTheGame) {
    std::atomic<int> heldMs{-1};
    LocalHttpServer server(VersionReply([&heldMs](Conn& c) {
        const auto start = Clock::now();
        c.Hold(3000);
        heldMs = MsSince(start);
    }));
    form->G.ScoreExchangeTimeoutMs = 10000;
    AnswerYes(server);
    TickWhile(gsSendScore);
    for (int i = 0; i < 100 && server.Requests().empty(); ++i) PacedTick();
    ASSERT_EQ(form->G.GameState, gsHighScore);
    ASSERT_TRUE(form->ScoreExchange);
    fake.window.Close();
    EXPECT_FALSE(fake.window.closed);
    EXPECT_EQ(form->G.GameState, gsExitGame) << "the quit question, as on the high-score page";
    const std::size_t frames = Frames();
    for (int i = 0; i < 10; ++i) EXPECT_LT(PacedTick(), kTickBoundMs);
    EXPECT_EQ(Frames(), frames + 10);
    EXPECT_TRUE(form->ScoreExchange) << "still waiting";

    const auto shutdown = Clock::now();
    form->FormDestroy();
    form.reset();
    EXPECT_LT(MsSince(shutdown), 1000) << "the request is cancelled, its worker joined";
    for (int i = 0; i < 200 && heldMs < 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(heldMs, 0);
    EXPECT_LT(heldMs, 2500) << "the connection was closed";
    EXPECT_TRUE(fake.messageBox.notices.empty());
}

}  // namespace
}  // namespace rz::test
