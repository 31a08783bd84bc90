#include "screens/ScoreExchange.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/Text.h"
#include "shell/Form1.h"
#include "shell/TextEncoder.h"

namespace rz {

namespace {

constexpr const char* kVersionPath = "/cgi/version.pl?version&prg=Rubezhan";
constexpr const char* kScorePath = "/cgi/version.pl?hs&prg=Rubezhan&inf=";
constexpr const char* kNoServer = "Can't connect to server!";
// A version reply is one short line; anything longer is not from our server.
constexpr std::size_t kMaxReply = 4096;
constexpr std::size_t kMaxTicket = 64;

// Only what a host name, an address and a port are made of, so that the setting cannot
// turn the request into another URL.
bool IsHostSetting(std::string_view host) {
    if (host.empty()) return false;
    for (char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':' || c == '[' ||
                        c == ']';
        if (!ok) return false;
    }
    return true;
}

// Bytes from 128 up pass, so cp1251 letters count as plain text; control bytes and 127 do not.
bool IsPlainText(std::string_view text) {
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 32 || b == 127) return false;
    }
    return true;
}

// Drops the separator and control bytes instead of escaping them: "a|b" becomes "ab".
std::string FieldValue(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (c != '|' && b >= 32 && b != 127) out += c;
    }
    return out;
}

// The player sees the one message; why it failed goes to stderr.
void Report(TForm1& form, bool scoreRequest, const std::string& why) {
    // The host is printed only after the character check, so odd bytes of the setting stay out of
    // the log.
    const std::string& host = form.G.ScoreServerHost;
    std::cerr << "Рубежан: score server " << (IsHostSetting(host) ? host : "(bad setting)") << ": "
              << (scoreRequest ? "the score was not sent: " : "") << why << '\n';
    if (scoreRequest)
        form.P.messageBox->ShowError(cp1251("Рубежан"), kNoServer);
    else
        form.P.messageBox->ShowInfo(cp1251("Рубежан"), kNoServer);
}

// The version request, then the score request, each polled once a tick, under one deadline.
// The record is of the game just ended: a new game, profile or difficulty chosen while the
// version reply is awaited does not change it.
class TScoreExchange {
  public:
    TScoreExchange(TForm1& form, std::string base)
        : form_(form),
          base_(std::move(base)),
          difficulty_(form.G.Difficulty),
          name_(form.G.PlayerName),
          score_(form.GetScore()),
          key_(form.G.ScoreKey),
          country_(form.G.Country),
          started_(form.P.clock->GetTickCount()),
          timeoutMs_(form.G.ScoreExchangeTimeoutMs),
          request_(form.P.http->Start(base_ + kVersionPath, timeoutMs_)) {}

    // False once the exchange is over.
    bool Step() {
        std::optional<HttpResult> reply = request_->Poll();
        const std::uint32_t elapsed = form_.P.clock->GetTickCount() - started_;
        if (!reply) {
            if (elapsed < timeoutMs_) return true;
            reply =
                HttpResult{false, 0, {}, "no reply within " + std::to_string(timeoutMs_) + " ms"};
        }
        request_.reset();
        if (sendingScore_) {
            if (!reply->ok) Report(form_, true, reply->error.empty() ? "no reply" : reply->error);
            return false;
        }
        std::string ticket;
        const std::string why = CheckVersionReply(*reply, ticket);
        if (!why.empty()) {
            Report(form_, false, why);
            return false;
        }
        if (elapsed >= timeoutMs_) {
            Report(form_, true, "no time left within " + std::to_string(timeoutMs_) + " ms");
            return false;
        }
        const std::string record =
            BuildScoreRecord(difficulty_, name_, score_, key_, ticket, country_);
        // The encoder's symbols are unreserved URL characters: the record goes in as it stands.
        request_ =
            form_.P.http->Start(base_ + kScorePath + EncodeText(record), timeoutMs_ - elapsed);
        sendingScore_ = true;
        return true;
    }

  private:
    TForm1& form_;
    std::string base_;
    int difficulty_;
    std::string name_;
    std::int32_t score_;
    char key_;
    std::string country_;
    std::uint32_t started_;
    std::uint32_t timeoutMs_;
    std::unique_ptr<IHttpRequest> request_;
    bool sendingScore_ = false;
};

}  // namespace

std::string CheckVersionReply(const HttpResult& reply, std::string& ticket) {
    if (!reply.ok)
        return "The server did not answer: " + (reply.error.empty() ? "no reply" : reply.error);
    if (reply.body.size() > kMaxReply) return "The server's reply is too long.";
    if (reply.body.compare(0, 2, "OK") != 0) return "The server's reply does not begin with OK.";
    std::string found = ScoreTicket(reply.body);
    if (found.size() > kMaxTicket || !IsPlainText(found))
        return "The server's reply holds no usable ticket.";
    // Written only on success: a refused reply leaves the caller's ticket as it was.
    ticket = std::move(found);
    return {};
}

std::string ScoreTicket(std::string_view reply) {
    std::string_view field;
    // Each pass takes the text before the next bar and cuts it off reply. For "OK|1|2|3|T|" the
    // fifth pass gives "T"; without the last bar it finds none and the field is emptied.
    for (int pass = 0; pass < 5; ++pass) {
        const std::size_t bar = reply.find('|');
        if (bar == std::string_view::npos) {
            field = {};
        } else {
            field = reply.substr(0, bar);
            reply = reply.substr(bar + 1);
        }
    }
    return std::string(field);
}

std::string BuildScoreRecord(int difficulty, std::string_view name, std::int32_t score, char key,
                             std::string_view ticket, std::string_view country) {
    // Difficulty 1, name Al, score 250, key A, ticket T and no country give 42 characters up to
    // "z=", so three zeros bring the record to 45.
    std::string record = "type=" + std::to_string(difficulty);
    record += "|name=" + FieldValue(name);
    record += "|score=" + std::to_string(score);
    record += "|key=";
    record += key;
    record += "|p=" + FieldValue(ticket);
    record += "|add=" + FieldValue(country);
    record += "|z=";
    // Whole symbols for the encoder: no filling of its own in front.
    while (record.size() % 5 != 0) record += '0';
    return record;
}

void SendScoreOnline(TForm1& form) {
    // Dropping the old step function releases an exchange still running, even when a check below
    // ends the call early.
    form.ScoreExchange = nullptr;
    const std::string& host = form.G.ScoreServerHost;
    if (!IsHostSetting(host)) {
        Report(form, false, "the host setting is not a host name");
        return;
    }
    if (!form.P.http) {
        Report(form, false, "there is no network client");
        return;
    }
    // The lambda shares ownership of the exchange, which therefore lives as long as the stored
    // function. The exchange keeps a reference to the form, so the form must outlive it.
    auto exchange = std::make_shared<TScoreExchange>(form, "http://" + host);
    form.ScoreExchange = [exchange] { return exchange->Step(); };
}

}  // namespace rz
