#include "shell/ConfigFile.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "shell/Decimal.h"
#include "shell/KeyCodes.h"
#include "shell/TextEncoder.h"

namespace rz {

namespace {

constexpr std::int32_t kMaxPlayers = 10;
constexpr std::int32_t kMinKeys = 4;
constexpr std::int32_t kMaxKeys = 21;

// Does not check i; callers keep it within 0 to kMaxPlayers - 1.
std::string& ProfileAt(ConfigValues& v, std::int32_t i) {
    return v.Players[static_cast<std::size_t>(i)];
}

// Holds only a view of the bytes, so they must outlive the reader.
class LineReader {
  public:
    explicit LineReader(std::string_view bytes) : bytes_(bytes) {}

    // The next line decoded and stripped of its filling; false at the end of the file.
    bool Next(std::string& value) {
        if (pos_ >= bytes_.size()) return false;
        std::size_t end = bytes_.find('\n', pos_);
        if (end == std::string_view::npos) end = bytes_.size();
        std::string_view line = bytes_.substr(pos_, end - pos_);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // After a last line without a line break this lies past the end, which the test at the top
        // takes as the end of the file.
        pos_ = end + 1;
        ++line_;
        // Decoded first, since the filling was added before the line was encoded.
        value = StripPercent(DecodeText(line));
        return true;
    }
    int Line() const { return line_; }

  private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
    int line_ = 0;
};

class Reader {
  public:
    explicit Reader(std::string_view bytes) : lines_(bytes) {}

    // False at the end of the file, which is then reported.
    bool Text(std::string& value, const char* what) {
        if (lines_.Next(value)) return true;
        // Line() counts the lines already read, so the one that is absent has the next number.
        Problem(lines_.Line() + 1, std::string("the file ends before ") + what);
        return false;
    }
    // A number; nullopt (reported) at the end of the file or when the line is not one. At the
    // end, ended is set.
    std::optional<std::int32_t> Number(const char* what, bool& ended) {
        std::string text;
        ended = !Text(text, what);
        if (ended) return std::nullopt;
        std::optional<std::int32_t> n = ParseDecimal(text);
        if (!n) Problem(lines_.Line(), std::string(what) + " is not a number");
        return n;
    }
    void Problem(int line, std::string what) {
        // Later problems are often consequences of the first, so only that one is kept.
        if (result.damaged) return;
        result.damaged = true;
        result.line = line;
        result.what = std::move(what);
    }
    int Line() const { return lines_.Line(); }

    ConfigProblem result;

  private:
    LineReader lines_;
};

// Counts the names cut to their box, by what they are, for the one message.
class NameCutter {
  public:
    // The name cut to n characters (bytes: the file is CP1251).
    std::string Cut(std::string name, std::size_t n, const char* what) {
        if (name.size() > n) {
            name.resize(n);
            ++counts_[what];
        }
        return name;
    }
    std::string Said() const {
        std::string out;
        for (const auto& [what, count] : counts_) {
            if (!out.empty()) out += ", ";
            out +=
                count == 1 ? std::string("the ") + what : std::to_string(count) + " " + what + "s";
        }
        return out;
    }

  private:
    std::map<std::string, int> counts_;
};

ConfigProblem ReadValues(std::string_view bytes, ConfigValues v, NameCutter& cutter) {
    Reader r(bytes);
    TGameVars& g = v.G;
    std::string text;
    bool ended = false;

    if (!r.Text(text, "the full-screen option")) return r.result;
    g.FullScreen = text != "false";
    if (!r.Text(text, "the antialiasing option")) return r.result;
    g.Antialias = text != "false";

    if (auto n = r.Number("the music volume", ended)) g.MusicVolume = *n;
    if (ended) return r.result;
    if (auto n = r.Number("the effects volume", ended)) g.EffectsVolume = *n;
    if (ended) return r.result;
    if (!r.Text(text, "the country")) return r.result;
    g.Country = cutter.Cut(text, kCountryLength, "country");
    if (!r.Text(text, "the player name")) return r.result;
    g.PlayerName = cutter.Cut(text, kNameLength, "player name");

    for (int d = 1; d <= 3; ++d) {
        for (int row = 1; row <= 10; ++row) {
            THighScoreEntry& e = v.HighScores[static_cast<std::size_t>(row)];
            if (!r.Text(text, "the end of the high-score table")) return r.result;
            if (!text.empty())
                e.Name[static_cast<std::size_t>(d)] =
                    cutter.Cut(text, kNameLength, "high-score name");
            if (!r.Text(text, "the end of the high-score table")) return r.result;
            if (!text.empty()) e.Score[static_cast<std::size_t>(d)] = text;
        }
    }

    // Without a readable profile count the lines after it cannot be placed.
    const std::optional<std::int32_t> players = r.Number("the profile count", ended);
    if (!players) return r.result;
    const int playerCountLine = r.Line();
    std::optional<std::int32_t> current = r.Number("the current profile", ended);
    if (ended) return r.result;
    if (*players < 0 || *players > kMaxPlayers)
        r.Problem(playerCountLine, "the profile count " + std::to_string(*players) +
                                       " is outside 0.." + std::to_string(kMaxPlayers));
    // The file is read as it was written, so the key lines stay in their place; only the
    // profiles the form can hold are kept.
    std::int32_t readPlayers = 0;
    for (std::int32_t i = 0; i < std::max(*players, 0); ++i) {
        if (!r.Text(text, "the last profile")) break;
        if (i < kMaxPlayers) ProfileAt(v, i) = cutter.Cut(text, kNameLength, "profile name");
        ++readPlayers;
    }
    g.PlayerCount = std::clamp(std::min(*players, readPlayers), 0, kMaxPlayers);
    if (current) g.CurrentPlayer = *current;
    const std::int32_t maxCurrent = std::max(g.PlayerCount - 1, 0);
    if (g.CurrentPlayer < 0 || g.CurrentPlayer > maxCurrent) {
        r.Problem(playerCountLine + 1, "the current profile " + std::to_string(g.CurrentPlayer) +
                                           " is outside 0.." + std::to_string(maxCurrent));
        g.CurrentPlayer = std::clamp(g.CurrentPlayer, 0, maxCurrent);
    }
    if (readPlayers < std::max(*players, 0)) return r.result;

    const std::optional<std::int32_t> keys = r.Number("the key count", ended);
    if (!keys) return r.result;
    if (*keys < kMinKeys || *keys > kMaxKeys)
        r.Problem(r.Line(), "the key count " + std::to_string(*keys) + " is outside " +
                                std::to_string(kMinKeys) + ".." + std::to_string(kMaxKeys));
    std::int32_t readKeys = 0;
    for (std::int32_t i = 0; i < std::max(*keys, 0); ++i) {
        const std::optional<std::int32_t> key = r.Number("a key binding", ended);
        if (ended) break;
        if (key && i < kMaxKeys) g.Keys[static_cast<std::size_t>(i)] = KeyCodeFromConfig(*key);
        ++readKeys;
    }
    // Bindings the file lost keep their defaults; the four actions always have one.
    g.KeyCount = std::clamp(std::min(*keys, readKeys), kMinKeys, kMaxKeys);
    return r.result;
}

}  // namespace

ConfigProblem ReadConfig(std::string_view bytes, ConfigValues v) {
    NameCutter cutter;
    ConfigProblem problem = ReadValues(bytes, v, cutter);
    // Said also when the file turns out damaged further on.
    problem.cut = cutter.Said();
    return problem;
}

// Takes the values in the same order as ReadConfig; a line added or moved in one must be added or
// moved in the other.
std::string WriteConfig(ConfigValues v) {
    TGameVars& g = v.G;
    std::string out;
    const auto line = [&out](std::string_view value) {
        out += EncodeText(value);
        // LineReader drops the '\r' again, so it never becomes part of a value.
        out += "\r\n";
    };
    const auto number = [&line](std::int32_t n) { line(FillPercent(std::to_string(n), 10)); };
    // The game fills these two on the variables and strips them again afterwards.
    const auto filledInPlace = [&line](std::string& s) {
        s = FillPercent(std::move(s), 5);
        line(s);
        s = StripPercent(std::move(s));
    };

    line(g.FullScreen ? "true" : "false");
    line(g.Antialias ? "true" : "false");
    number(g.MusicVolume);
    number(g.EffectsVolume);
    filledInPlace(g.Country);
    filledInPlace(g.PlayerName);
    for (std::size_t d = 1; d <= 3; ++d) {
        for (std::size_t row = 1; row <= 10; ++row) {
            line(FillPercent(v.HighScores[row].Name[d], 5));
            line(FillPercent(v.HighScores[row].Score[d], 5));
        }
    }
    // The count written must equal the number of profile lines that follow, or the key lines would
    // be read from the wrong place. The clamp also keeps ProfileAt in range.
    const std::int32_t players = std::clamp(g.PlayerCount, 0, kMaxPlayers);
    number(players);
    number(g.CurrentPlayer);
    for (std::int32_t i = 0; i < players; ++i) line(FillPercent(ProfileAt(v, i), 10));
    // The same rule holds for the keys: the clamped count both goes into the file and bounds the
    // loop.
    const std::int32_t keys = std::clamp(g.KeyCount, 0, kMaxKeys);
    number(keys);
    for (std::int32_t i = 0; i < keys; ++i) number(g.Keys[static_cast<std::size_t>(i)]);
    return out;
}

}  // namespace rz
