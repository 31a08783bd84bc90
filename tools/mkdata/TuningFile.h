#pragma once
// Reads the level-tuning file the way the game does: three header lines, then fifteen blocks
// of a label line and eight values (mushrooms, the six spawn intervals, allowed breakthroughs).
// A value is the first word after any blanks or line ends, as a 32-bit integer (decimal, or
// hexadecimal after $, x or 0x); the rest of its line is a comment. The label is the line
// right after the eighth value's line, so no blank line may stand there.
//
// Header-only so the tests read the built file with the same rules.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace rz::mkdata {

struct TuningBlock {
    int mushrooms = 0;
    std::array<int, 6> intervals{};  // explosive mushroom, prize mushroom, plane, rifleman,
                                     // sapper, flamethrower
    int breakthroughs = 0;
};

namespace tuning_detail {

struct Cursor {
    std::string_view s;
    std::size_t pos = 0;
    int line = 1;
    void SkipLine() {
        while (pos < s.size() && s[pos] != '\n') ++pos;
        if (pos < s.size()) {
            ++pos;
            ++line;
        }
    }
};

inline bool ParseInt(std::string_view word, int& value) {
    bool negative = false;
    std::size_t i = 0;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
    int base = 10;
    if (i < word.size() && (word[i] == '$' || word[i] == 'x' || word[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < word.size() && word[i] == '0' &&
               (word[i + 1] == 'x' || word[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= word.size()) return false;
    std::int64_t v = 0;
    for (; i < word.size(); ++i) {
        const char c = word[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        v = v * base + d;
        if (v > (std::int64_t{1} << 32)) return false;
    }
    if (negative) v = -v;
    if (base == 10 && (v < INT32_MIN || v > INT32_MAX)) return false;
    if (base == 16 && (v < INT32_MIN || v > UINT32_MAX)) return false;
    value = static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
    return true;
}

}  // namespace tuning_detail

// False with "line N: ..." when a value is missing or is not an integer. The game itself reads
// a missing value as 0; the builder and the tests take a short file for a mistake.
inline bool ReadTuningFile(std::string_view text, std::array<TuningBlock, 15>& blocks,
                           std::string& error) {
    tuning_detail::Cursor c{text};
    for (int i = 0; i < 3; ++i) c.SkipLine();
    for (int level = 0; level < 15; ++level) {
        c.SkipLine();  // the label
        int values[8];
        for (int k = 0; k < 8; ++k) {
            while (c.pos < text.size() && static_cast<unsigned char>(text[c.pos]) <= 32) {
                if (text[c.pos] == '\n') ++c.line;
                ++c.pos;
            }
            if (c.pos >= text.size()) {
                error = "the file ends before value " + std::to_string(k + 1) + " of level " +
                        std::to_string(level + 1);
                return false;
            }
            const std::size_t start = c.pos;
            while (c.pos < text.size() && c.pos - start < 32 &&
                   static_cast<unsigned char>(text[c.pos]) > 32)
                ++c.pos;
            const std::string_view word = text.substr(start, c.pos - start);
            if (!tuning_detail::ParseInt(word, values[k])) {
                error = "line " + std::to_string(c.line) + ": \"" + std::string(word) +
                        "\" is not a number (value " + std::to_string(k + 1) + " of level " +
                        std::to_string(level + 1) + ")";
                return false;
            }
            c.SkipLine();
        }
        TuningBlock& b = blocks[static_cast<std::size_t>(level)];
        b.mushrooms = values[0];
        for (int k = 0; k < 6; ++k) b.intervals[static_cast<std::size_t>(k)] = values[k + 1];
        b.breakthroughs = values[7];
    }
    return true;
}

// The ranges within which every difficulty still plays sensibly: easy takes 5 mushrooms and
// 1000 ticks off the mushroom intervals, hard takes 500 ticks off the enemy intervals, and the
// allowance moves by 2 either way.
inline bool CheckTuningRanges(const std::array<TuningBlock, 15>& blocks, std::string& error) {
    static const char* const kIntervalNames[6] = {
        "explosive mushroom", "prize mushroom", "enemy plane",
        "rifleman",           "sapper",         "flamethrower"};
    for (std::size_t level = 0; level < blocks.size(); ++level) {
        const TuningBlock& b = blocks[level];
        const std::string where = "level " + std::to_string(level + 1) + ": ";
        if (b.mushrooms < 6) {
            error = where + "at least 6 mushrooms are needed (easy places 5 fewer)";
            return false;
        }
        for (std::size_t k = 0; k < 6; ++k) {
            const int floor = k < 2 ? 1000 : 500;
            if (b.intervals[k] <= floor) {
                error = where + "the " + kIntervalNames[k] + " interval must be above " +
                        std::to_string(floor) + " ticks";
                return false;
            }
        }
        if (b.breakthroughs < 3 || b.breakthroughs > 13) {
            error = where + "allowed breakthroughs must be 3 to 13";
            return false;
        }
    }
    return true;
}

}  // namespace rz::mkdata
