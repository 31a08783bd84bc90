// The online score exchange: the ticket of the version reply, the score record, the two
// requests, and what a bad or missing reply does.

#include <string>
#include <vector>

#include "platform/Text.h"
#include "screens/ScoreExchange.h"
#include "shell/TextEncoder.h"
#include "tests/screens/InGameFixture.h"

namespace rz::test {
namespace {

// Compared whole with the first request, so the host, the path and the order of the query
// parameters all count.
const std::string kVersionUrl = "http://localhost/cgi/version.pl?version&prg=Rubezhan";
// A prefix: the encoded record follows "inf=" directly, so cutting this many characters off a
// request leaves text that DecodeText can read.
const std::string kScoreUrl = "http://localhost/cgi/version.pl?hs&prg=Rubezhan&inf=";
const std::string kNoServer = cp1251("Рубежан") + ": Can't connect to server!";

// A successful answer with status 200 and no error text. The cases for a failed connection or
// status build their HttpResult by hand.
HttpResult Reply(const std::string& body) {
    return HttpResult{true, 200, body, {}};
}

TEST(ScoreTicket, IsTheTextBetweenTheFourthAndTheFifthBar) {
    // A fifth bar has to close the field: "OK|a|b|c|d" has four bars and gives no ticket, while
    // "OK|a|b|c|d|" gives "d". Whatever follows the fifth bar, a line end included, is ignored.
    const std::vector<std::pair<std::string, std::string>> cases = {{"OK|a|b|c|d|e", "d"},
                                                                    {"OK|a|b|c|d|", "d"},
                                                                    {"OK|a|b|c|d", ""},
                                                                    {"OK", ""},
                                                                    {"OK|1|2|3||5", ""},
                                                                    {"OK|a|b|c|tok|x|y|z", "tok"},
                                                                    {"", ""},
                                                                    {"OK|a|b|c|d|e\r\n", "d"}};
    for (const auto& [reply, ticket] : cases) EXPECT_EQ(ScoreTicket(reply), ticket) << reply;
}

TEST(ScoreRecord, HoldsTheSevenFieldsPaddedToWholeSymbols) {
    // The fields up to "z=" take 7 + 10 + 11 + 6 + 3 + 7 + 2 = 46 characters. Zeros after "z="
    // bring the length to the next multiple of five, 50.
    const std::string record = BuildScoreRecord(1, "Ivan", 1234, 'X', "", "RU");
    EXPECT_EQ(record, "type=1|name=Ivan|score=1234|key=X|p=|add=RU|z=0000");
    EXPECT_EQ(record.size(), 50u) << "46 characters and four of padding";
    // Five characters are 40 bits, which make eight symbols of 5 bits each, so 50 characters
    // encode to 50 / 5 * 8 = 80.
    EXPECT_EQ(EncodeText(record).size(), 80u);
    EXPECT_EQ(DecodeText(EncodeText(record)), record) << "the encoder adds no filling";
    // 45 characters before the padding: none is added.
    const std::string whole = BuildScoreRecord(0, "Iva", 1234, 'X', "", "RU");
    EXPECT_EQ(whole.size(), 45u);
    EXPECT_EQ(whole.substr(whole.size() - 2), "z=");
}

TEST(ScoreRecord, ABarOrALineBreakInTheNameOrCountryAddsNoField) {
    const std::string record = BuildScoreRecord(2, "Iv|score=99999", 10, 'X', "t", "R|U\r\n");
    // A search with rfind from position 0 can match only at the start, so this is a prefix test.
    // It leaves the padding after "z=" open.
    EXPECT_EQ(record.rfind("type=2|name=Ivscore=99999|score=10|key=X|p=t|add=RU|z=", 0), 0u)
        << record;
    // Seven fields are separated by six bars. A bar let through from the name or the country would
    // raise the count and shift the fields behind it.
    EXPECT_EQ(std::count(record.begin(), record.end(), '|'), 6);
}

// Plays the exchange against the fake HTTP client. A test queues replies, and polls to wait if
// needed, answers the question with yes and then looks at the requests, the message boxes and the
// high-score table. The exchange is over when form->ScoreExchange is empty.
class ScoreExchangeTest : public InGameTest {
  protected:
    ScoreExchangeTest() {
        // A fresh table gives 1234 a known place: the tests look for it at index 2 of the table
        // for difficulty 1.
        form->ResetHighScores();
        form->G.Difficulty = 1;
        form->G.PlayerName = "Ivan";
        form->G.Country = "RU";
        form->G.ScoreKey = 'X';
        form->SetScore(1234);
        // Replaces the page's entry handler to note how many requests had been made by then. It
        // sets GameState itself, because RunWhile(gsSendScore) goes on until the state changes.
        form->StateHandlers[gsHighScore].Enter = [this] {
            requestsAtEntry = static_cast<int>(fp.http.requests.size());
            form->G.GameState = gsHighScore;
        };
    }
    // Runs a whole exchange. With a reply that never comes it returns after 100 ticks and leaves
    // the exchange open, which the cancelling test relies on.
    void Yes() {
        form->EnterState(gsSendScore);
        Click("b_sendscore_yes");
        RunWhile(gsSendScore);
        RunWhileExchanging();
    }
    // Ticks while the exchange runs (at most n); the number of ticks run.
    int RunWhileExchanging(int n = 100) {
        int ticks = 0;
        // The bound n keeps an exchange that gets no reply from hanging the test.
        for (; form->ScoreExchange && ticks < n; ++ticks) Run();
        return ticks;
    }
    // Stays -1 until the high-score page is entered, so it can't be taken for "entered with 0
    // requests".
    int requestsAtEntry = -1;
};

TEST_F(ScoreExchangeTest, YesAsksForATicketThenSendsTheEncodedRecord) {
    // Replies are handed out in the order of the requests: the first answers the version request,
    // the second the score request.
    fp.http.replies = {Reply("OK|1.0|x|y|T0k3n|z"), Reply("thanks")};
    Yes();
    ASSERT_EQ(fp.http.requests.size(), 2u);
    EXPECT_EQ(fp.http.requests[0], kVersionUrl);
    const std::string record = "type=1|name=Ivan|score=1234|key=X|p=T0k3n|add=RU|z=0000";
    // Guards the record written by hand above: 51 characters up to "z=" and four zeros make 55. A
    // length that is no multiple of five could not be a padded record.
    ASSERT_EQ(record.size() % 5, 0u);
    EXPECT_EQ(fp.http.requests[1], kScoreUrl + EncodeText(record));
    EXPECT_EQ(requestsAtEntry, 0) << "the table and the next screen come first";
    EXPECT_EQ(form->HighScores[1].Name[2], "Ivan");
    EXPECT_TRUE(fp.messageBox.notices.empty());
    EXPECT_TRUE(fp.messageBox.shown.empty());
}

// The version reply may take seconds; a new game, another profile, difficulty or key chosen
// meanwhile does not change the score that ended the game.
TEST_F(ScoreExchangeTest, TheRecordHoldsTheEndedGameWhateverChangesBeforeTheVersionReply) {
    fp.http.replies = {Reply("OK|1.0|x|y|T0k3n|z"), Reply("thanks")};
    // Three polls find nothing and the fourth finds the reply, so the exchange is still waiting
    // while the fields below are changed.
    fp.http.pollsBeforeReply = {3};
    form->EnterState(gsSendScore);
    Click("b_sendscore_yes");
    RunWhile(gsSendScore);
    ASSERT_TRUE(form->ScoreExchange);
    ASSERT_EQ(fp.http.requests.size(), 1u);
    // From here on each value that went into the record is different. The score must still carry
    // the values held when the exchange began, not those present when the version reply arrives.
    form->SetScore(0);
    form->G.PlayerName = "Olga";
    form->G.Difficulty = 2;
    form->G.Country = "UA";
    form->G.ScoreKey = 'Q';
    RunWhileExchanging();
    ASSERT_EQ(fp.http.requests.size(), 2u);
    ASSERT_EQ(fp.http.requests[1].rfind(kScoreUrl, 0), 0u);
    EXPECT_EQ(DecodeText(fp.http.requests[1].substr(kScoreUrl.size())),
              "type=1|name=Ivan|score=1234|key=X|p=T0k3n|add=RU|z=0000");
}

TEST_F(ScoreExchangeTest, AShortReplyStillSendsTheScoreWithAnEmptyTicket) {
    // "OK" without bars passes the check of the reply and gives an empty ticket, so the record is
    // sent with "p=" and nothing behind it.
    fp.http.replies = {Reply("OK"), Reply("")};
    Yes();
    ASSERT_EQ(fp.http.requests.size(), 2u);
    EXPECT_EQ(fp.http.requests[1],
              kScoreUrl + EncodeText("type=1|name=Ivan|score=1234|key=X|p=|add=RU|z=0000"));
}

TEST_F(ScoreExchangeTest, TheHostIsASetting) {
    form->G.ScoreServerHost = "scores.example.org:8080";
    // Five bars in a row are enough to close the ticket field, which is empty here.
    fp.http.replies = {Reply("OK|||||"), Reply("")};
    Yes();
    ASSERT_EQ(fp.http.requests.size(), 2u);
    EXPECT_EQ(fp.http.requests[0].rfind("http://scores.example.org:8080/cgi/version.pl?", 0), 0u);
    EXPECT_EQ(fp.http.requests[1].rfind("http://scores.example.org:8080/cgi/version.pl?hs&", 0),
              0u);
}

TEST_F(ScoreExchangeTest, ABadOrMissingVersionReplySendsNothingAndKeepsTheLocalScore) {
    struct Case {
        const char* what;
        HttpResult reply;
        const char* reason;
    };
    // The HTTP error and the lower-case reply both hold a ticket in the right place, so they are
    // refused for the status and the prefix alone.
    const Case cases[] = {
        {"no connection", HttpResult{false, 0, {}, "Connection refused"}, "Connection refused"},
        {"HTTP error", HttpResult{false, 500, "OK|a|b|c|d|", "the server answered 500"}, "500"},
        {"lower-case ok", Reply("ok|a|b|c|d|"), "does not begin with OK"},
        {"empty", Reply(""), "does not begin with OK"},
        {"one letter", Reply("O"), "does not begin with OK"},
        {"too long", Reply("OK|" + std::string(100000, 'a')), "too long"},
        {"ticket with a line break", Reply("OK|a|b|c|d\ne|"), "ticket"},
        {"overlong ticket", Reply("OK|a|b|c|" + std::string(500, 't') + "|"), "ticket"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reset the entry left by the previous round would satisfy the table checks
        // below.
        form->ResetHighScores();
        fp.http.requests.clear();
        fp.messageBox.notices.clear();
        // A second reply is ready, so it is the check of the first one that holds the score back,
        // not an empty queue.
        fp.http.replies = {c.reply, Reply("")};
        requestsAtEntry = -1;
        ::testing::internal::CaptureStderr();
        Yes();
        const std::string reason = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(fp.http.requests.size(), 1u) << "the score is not sent";
        EXPECT_EQ(fp.messageBox.notices, std::vector<std::string>{kNoServer});
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        EXPECT_EQ(form->G.GameState, gsHighScore);
        EXPECT_EQ(requestsAtEntry, 0);
        EXPECT_EQ(form->HighScores[1].Name[2], "Ivan") << "inserted either way";
        EXPECT_EQ(form->HighScores[1].Score[2], "1234");
    }
}

TEST_F(ScoreExchangeTest, AFailedScoreRequestIsReportedAfterTheLocalUpdate) {
    fp.http.replies = {Reply("OK|a|b|c|d|")};  // the second request finds no reply
    ::testing::internal::CaptureStderr();
    Yes();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("not sent"), std::string::npos);
    EXPECT_EQ(fp.http.requests.size(), 2u);
    // The kind of box tells the stage: a failed version request is put in notices, a failed score
    // request in shown.
    EXPECT_TRUE(fp.messageBox.notices.empty());
    EXPECT_EQ(fp.messageBox.shown, std::vector<std::string>{kNoServer});
    EXPECT_EQ(form->HighScores[1].Score[2], "1234");
    EXPECT_EQ(form->G.GameState, gsHighScore);
}

TEST_F(ScoreExchangeTest, AVersionRequestWithoutAReplyGivesUpAtTenSeconds) {
    fp.http.pollsBeforeReply = {FakeHttp::kNever};
    // Yes() is not used here, since it would run on for up to 100 ticks before the clock could be
    // set.
    form->EnterState(gsSendScore);
    Click("b_sendscore_yes");
    RunWhile(gsSendScore);
    const std::uint32_t yes = fp.clock.ticks;
    EXPECT_EQ(fp.http.timeouts, std::vector<std::uint32_t>{10000});
    // The limit is sharp: at 9999 ms the exchange still waits, at 10000 ms it ends. The clock is
    // set by hand, so the test itself takes no such time.
    for (std::uint32_t t : {0u, 1000u, 5000u, 9000u, 9999u}) {
        fp.clock.ticks = yes + t;
        Run();
        EXPECT_TRUE(form->ScoreExchange) << t;
    }
    EXPECT_TRUE(fp.messageBox.notices.empty());
    EXPECT_EQ(fp.http.cancelled, 0);
    ::testing::internal::CaptureStderr();
    fp.clock.ticks = yes + 10000;
    Run();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("no reply within 10000 ms"),
              std::string::npos);
    EXPECT_FALSE(form->ScoreExchange);
    EXPECT_EQ(fp.messageBox.notices, std::vector<std::string>{kNoServer});
    // Giving up must also cancel the request; otherwise it would stay open with nobody left to
    // read its reply.
    EXPECT_EQ(fp.http.cancelled, 1);
    EXPECT_EQ(fp.http.open, 0);
    EXPECT_EQ(fp.http.requests.size(), 1u) << "the score is not sent";
    EXPECT_EQ(form->G.GameState, gsHighScore);
    EXPECT_EQ(form->HighScores[1].Score[2], "1234");
}

TEST_F(ScoreExchangeTest, TheScoreRequestHasWhatIsLeftOfTheSameTenSeconds) {
    fp.http.replies = {Reply("OK|a|b|c|tok|"), Reply("")};
    // The version reply needs four polls: one in the tick of the answer and one each at 1000, 2000
    // and 3000 ms. The score request then gets no reply.
    fp.http.pollsBeforeReply = {3, FakeHttp::kNever};
    form->EnterState(gsSendScore);
    Click("b_sendscore_yes");
    RunWhile(gsSendScore);  // the first poll, in the tick of the answer
    const std::uint32_t yes = fp.clock.ticks;
    for (std::uint32_t t : {1000u, 2000u, 3000u}) {
        fp.clock.ticks = yes + t;
        Run();
    }
    ASSERT_EQ(fp.http.requests.size(), 2u) << "the version reply came with the fourth poll";
    // The second timeout is what remains at 3000 ms: 10000 - 3000 = 7000. A fresh ten seconds
    // would let the exchange last until 13000 ms.
    EXPECT_EQ(fp.http.timeouts, (std::vector<std::uint32_t>{10000, 7000}));
    fp.clock.ticks = yes + 9999;
    Run();
    EXPECT_TRUE(form->ScoreExchange);
    EXPECT_TRUE(fp.messageBox.shown.empty());
    fp.clock.ticks = yes + 10000;
    ::testing::internal::CaptureStderr();
    Run();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("the score was not sent"),
              std::string::npos);
    EXPECT_FALSE(form->ScoreExchange);
    EXPECT_EQ(fp.messageBox.shown, std::vector<std::string>{kNoServer});
    EXPECT_TRUE(fp.messageBox.notices.empty());
    EXPECT_EQ(fp.http.cancelled, 1);
}

TEST_F(ScoreExchangeTest, AVersionReplyFoundAtTheDeadlineLeavesNoTimeForTheScore) {
    fp.http.replies = {Reply("OK|a|b|c|tok|"), Reply("")};
    // The poll in the tick of the answer finds nothing; the next one, after the clock has jumped
    // to the deadline, finds the reply.
    fp.http.pollsBeforeReply = {1};
    form->EnterState(gsSendScore);
    Click("b_sendscore_yes");
    RunWhile(gsSendScore);
    fp.clock.ticks += 10000;
    ::testing::internal::CaptureStderr();
    Run();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("no time left"), std::string::npos);
    EXPECT_FALSE(form->ScoreExchange);
    EXPECT_EQ(fp.http.requests.size(), 1u);
    // The version reply was accepted, so the failure belongs to the score and is shown as an error
    // box, although no second request was made.
    EXPECT_EQ(fp.messageBox.shown, std::vector<std::string>{kNoServer});
}

TEST_F(ScoreExchangeTest, ShuttingDownOrANewExchangeCancelsTheRequestUnderWay) {
    fp.http.pollsBeforeReply = {FakeHttp::kNever, FakeHttp::kNever};
    Yes();
    ASSERT_TRUE(form->ScoreExchange);
    EXPECT_EQ(fp.http.open, 1);
    // Starts a second exchange while the first still waits. One request is cancelled and one
    // remains open, so the two do not run side by side.
    SendScoreOnline(*form);
    EXPECT_EQ(fp.http.cancelled, 1) << "one exchange at a time";
    EXPECT_EQ(fp.http.open, 1);
    form->FormDestroy();
    EXPECT_FALSE(form->ScoreExchange);
    EXPECT_EQ(fp.http.cancelled, 2);
    EXPECT_EQ(fp.http.open, 0);
    // A cancelled exchange is no failure to tell the player about: neither kind of box appears.
    EXPECT_TRUE(fp.messageBox.notices.empty());
    EXPECT_TRUE(fp.messageBox.shown.empty());
}

TEST_F(ScoreExchangeTest, AHostSettingThatIsNoHostMakesNoRequest) {
    // Put into the URL, these would change its meaning: a slash or question mark ends the host
    // early, and text before "@" is read as a user name. An empty host or one with a blank names
    // no server.
    for (const char* host : {"", "evil.example/x?", "user@host", "a b"}) {
        SCOPED_TRACE(host);
        form->G.ScoreServerHost = host;
        fp.http.requests.clear();
        fp.messageBox.notices.clear();
        SendScoreOnline(*form);
        EXPECT_TRUE(fp.http.requests.empty());
        EXPECT_EQ(fp.messageBox.notices.size(), 1u);
    }
}

}  // namespace
}  // namespace rz::test
