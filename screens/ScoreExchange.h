#pragma once
// The online score exchange: a version request whose reply carries a ticket, then the score
// record, encoded, in the query of a second request. The requests run beside the frames,
// and the whole exchange gives up after the game's time-out.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Http.h"

namespace rz {

class TForm1;

// Why the server's version reply cannot be used (for the message), or empty when it can, with
// its ticket then in ticket: a reply must have arrived, be short, begin with "OK" and carry a
// ticket of at most a few dozen printable characters.
std::string CheckVersionReply(const HttpResult& reply, std::string& ticket);

// The text between the fourth and the fifth '|' of the version reply; empty when the reply
// has fewer than five.
std::string ScoreTicket(std::string_view reply);

// The score record: type, name, score, key, p, add and z fields joined by '|', closed by
// "0" padding to a multiple of 5 characters. A '|' or a control character in the name or
// the country is left out, so neither can add or change a field.
std::string BuildScoreRecord(int difficulty, std::string_view name, std::int32_t score, char key,
                             std::string_view ticket, std::string_view country);

// Starts sending the final score of the game just ended, with the score, name, difficulty and
// country as they are now; the form steps the exchange once a tick until it is over (an
// exchange still running is dropped). A failure is shown as "Can't connect to server!", its
// reason written to stderr; the local table is not touched here.
void SendScoreOnline(TForm1& form);

}  // namespace rz
