// The score server's version reply: any bytes are checked without harm, a usable reply gives
// a short printable ticket, and the score record built with it (and with any name and
// country) keeps its seven fields and whole encoder symbols.

#include <cstdint>
#include <string>
#include <string_view>

#include "screens/ScoreExchange.h"
#include "shell/TextEncoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string ticket;
    const std::string why = rz::CheckVersionReply(rz::HttpResult{true, 200, bytes, {}}, ticket);
    if (!why.empty()) {
        if (!ticket.empty()) __builtin_trap();
        return 0;
    }
    if (ticket.size() > 64 || bytes.compare(0, 2, "OK") != 0) __builtin_trap();
    for (char c : ticket)
        if (static_cast<unsigned char>(c) < 32 || c == '|') __builtin_trap();

    // The same bytes as a player name and a country.
    const std::string record = rz::BuildScoreRecord(1, bytes, 1234, '1', ticket, bytes);
    int bars = 0;
    for (char c : record) bars += c == '|';
    if (bars != 6 || record.size() % 5 != 0) __builtin_trap();
    const std::string code = rz::EncodeText(record);
    if (code.size() != record.size() * 8 / 5 || rz::DecodeText(code) != record) __builtin_trap();
    return 0;
}
