/*
 * Turns the description's text into an ExitConfig, one line at a time. ReadExitConfig splits the
 * text into a Lines, and Numbers, Box and Text each take one line from its shared cursor, so the
 * order of the calls is the file format. The first failure sets the error and ends the reading,
 * leaving the ExitConfig partly filled.
 */
#pragma once
// Reads wdata/config.ini, the exit screen's description, by the game's rules: number lines
// (leading blanks skipped, each number ended by one blank or the line's end, anything after
// the last number ignored) and text lines (leading blanks removed). Header-only so the tests
// read the built file the same way.

#include <string>
#include <string_view>
#include <vector>

namespace rz::mkdata {

struct ExitBox {
    int x = 0, y = 0, w = 0, h = 0;
};

// Only the exit button has its own inactive box and picture in the file; a link button gets copies
// of its normal ones.
struct ExitButton {
    ExitBox hover, normal, inactive;
    std::string normalPicture, hoverPicture, inactivePicture;
    std::string action;  // "exit" for the exit button
};

struct ExitConfig {
    std::string background;
    std::vector<ExitButton> buttons;  // link buttons first, the exit button last
    int counterX = 0, counterY = 0;
    int seconds = 0;
    int r = 0, g = 0, b = 0;
    bool fixedFontSize = false;
    // Read only when fixedFontSize is true.
    int fontSize = 0;
};

namespace exit_detail {

// Blank lines are kept, so they count in the line numbers, but a final line break adds no extra
// line: "a\nb\n" gives two lines. `next` is the number of lines already taken, so next + 1 is the
// number, counted from 1, of the line to come.
struct Lines {
    std::vector<std::string> lines;
    std::size_t next = 0;
    explicit Lines(std::string_view text) {
        // Byte 0x1A is the old DOS end-of-file mark; the text from there on is dropped.
        if (const auto eof = text.find('\x1a'); eof != std::string_view::npos)
            text = text.substr(0, eof);
        std::size_t start = 0;
        while (start < text.size()) {
            auto end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string line(text.substr(start, end - start));
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            start = end + 1;
        }
    }
    bool Take(std::string& line) {
        if (next >= lines.size()) return false;
        line = lines[next++];
        return true;
    }
};

inline bool Numbers(Lines& in, int n, int* out, std::string& error) {
    std::string line;
    // Built before Take moves the cursor, or the message would name the following line.
    const std::string where = "line " + std::to_string(in.next + 1) + ": ";
    if (!in.Take(line)) {
        error = where + "the file ends where " + std::to_string(n) + " numbers are needed";
        return false;
    }
    std::size_t pos = line.find_first_not_of(' ');
    if (pos == std::string::npos) {
        error = where + "an empty line where " + std::to_string(n) + " numbers are needed";
        return false;
    }
    for (int i = 0; i < n; ++i) {
        std::size_t end = line.find(' ', pos);
        if (end == std::string::npos) end = line.size();
        const std::string word = line.substr(pos, end - pos);
        std::size_t k = word.size() && (word[0] == '-' || word[0] == '+') ? 1 : 0;
        // At most nine digits, which always fit an int, so stoi cannot throw. A sign alone is
        // refused.
        bool ok = k < word.size() && word.size() - k <= 9;
        for (; ok && k < word.size(); ++k) ok = word[k] >= '0' && word[k] <= '9';
        if (!ok) {
            error = where + "number " + std::to_string(i + 1) + " of " + std::to_string(n) +
                    " is \"" + word + "\"";
            return false;
        }
        out[i] = std::stoi(word);
        // Skips exactly one blank. In "800  600" the second number is therefore an empty word and
        // an error.
        pos = end + 1;
        // pos passes the size only when the last word ran to the line's end. For "10 20" with
        // three numbers wanted, pos becomes 6 in a line of 5, and substr would throw on the next
        // round.
        if (i + 1 < n && pos > line.size()) {
            error =
                where + "only " + std::to_string(i + 1) + " of " + std::to_string(n) + " numbers";
            return false;
        }
    }
    return true;
}

// A blank line succeeds with an empty text, so a caller that needs a value must test for it.
// Trailing blanks are kept.
inline bool Text(Lines& in, std::string& out, std::string& error) {
    std::string line;
    if (!in.Take(line)) {
        error = "line " + std::to_string(in.next + 1) + ": the file ends where a text is needed";
        return false;
    }
    const auto pos = line.find_first_not_of(' ');
    out = pos == std::string::npos ? "" : line.substr(pos);
    return true;
}

inline bool Box(Lines& in, ExitBox& box, std::string& error) {
    int v[4];
    if (!Numbers(in, 4, v, error)) return false;
    box = ExitBox{v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace exit_detail

// False with "line N: ..." where the game would find the description invalid. Whether the
// named files exist is for the caller to check.
inline bool ReadExitConfig(std::string_view text, ExitConfig& c, std::string& error) {
    using namespace exit_detail;
    Lines in(text);
    int count = 0;
    if (!Numbers(in, 1, &count, error) || !Text(in, c.background, error)) return false;
    if (c.background.empty()) {
        error = "line 2: the background picture is not named";
        return false;
    }
    for (int i = 1; i <= count; ++i) {
        ExitButton b;
        if (!Box(in, b.hover, error) || !Box(in, b.normal, error)) return false;
        if (i < count) {
            if (!Text(in, b.normalPicture, error) || !Text(in, b.hoverPicture, error) ||
                !Text(in, b.action, error))
                return false;
            b.inactive = b.normal;
            b.inactivePicture = b.normalPicture;
        } else {
            if (!Box(in, b.inactive, error) || !Text(in, b.normalPicture, error) ||
                !Text(in, b.hoverPicture, error) || !Text(in, b.inactivePicture, error))
                return false;
            b.action = "exit";
        }
        c.buttons.push_back(b);
    }
    int counter[2], colour[3];
    std::string marker;
    if (!Numbers(in, 2, counter, error) || !Numbers(in, 1, &c.seconds, error) ||
        !Numbers(in, 3, colour, error) || !Text(in, marker, error))
        return false;
    c.counterX = counter[0];
    c.counterY = counter[1];
    c.r = colour[0];
    c.g = colour[1];
    c.b = colour[2];
    // Needs exactly "TRUE" after the leading blanks; with any other text the size line is not
    // read.
    c.fixedFontSize = marker == "TRUE";
    if (c.fixedFontSize && !Numbers(in, 1, &c.fontSize, error)) return false;
    return true;
}

}  // namespace rz::mkdata
