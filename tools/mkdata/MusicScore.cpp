/*
 * Turns a text score into an XmModule, with the sound of each instrument computed here instead of
 * loaded. ParseScore goes through the text line by line and keeps its state in a Score.
 * Instruments must come before the channels that name them, and channels and the row count before
 * the first section, because each section becomes a pattern whose cells are laid out from both. A
 * channel's notes pass through SpaceBrackets, Expand and ParseTrack into the pattern of the
 * current section. Order lines then refer to sections already read.
 */
#include "tools/mkdata/MusicScore.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "tools/mkdata/SoundRecipe.h"

namespace rz::mkdata {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kWaveCycle = 64;      // samples in one cycle of a looped wave
constexpr int kCycles = 4;          // cycles in the loop
// 16726 / 64 is about 261.3 cycles a second, the pitch of c4, so a wave of kWaveCycle samples is
// in tune there. Changing either constant alone detunes the waves.
constexpr int kSampleRate = 16726;  // what relative note 12 plays at c4

// One cycle, band-limited by adding harmonics, so high notes stay clean.
std::vector<std::int16_t> Wave(const std::string& kind) {
    // kind must be one that IsWave accepts; for another one loudest would stay 0 and the division
    // below would have no usable result. The result repeats the same cycle four times, 256
    // samples, so its end joins its start when looped.
    std::vector<std::int16_t> out(kWaveCycle * kCycles);
    std::vector<double> cycle(kWaveCycle, 0.0);
    double loudest = 0;
    for (int i = 0; i < kWaveCycle; ++i) {
        const double x = 2 * kPi * i / kWaveCycle;
        double v = 0;
        // A cycle of 64 samples can carry harmonics below 32, and stopping at 24 stays under that
        // limit. Square and triangle use the odd harmonics, falling with h and with h squared,
        // while saw uses all of them with alternating signs. A sine needs only the first, hence
        // the break.
        for (int h = 1; h <= 24; ++h) {
            if (kind == "sine") {
                v = std::sin(x);
                break;
            }
            if (kind == "square" && h % 2) v += std::sin(h * x) / h;
            if (kind == "saw") v += std::sin(h * x) / h * (h % 2 ? 1 : -1);
            if (kind == "triangle" && h % 2)
                v += std::sin(h * x) / (h * h) * ((h / 2) % 2 ? -1 : 1);
            // The series of a pulse that is high for a quarter of the cycle. Its constant term is
            // left out, which centres the wave on zero.
            if (kind == "pulse") v += std::sin(h * kPi * 0.25) * std::cos(h * x) / h;
        }
        cycle[static_cast<std::size_t>(i)] = v;
        loudest = std::max(loudest, std::fabs(v));
    }
    // The sums peak at different heights, so each wave is scaled to its own loudest sample; all
    // kinds then reach 24000, within the 16-bit range.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(cycle[i % kWaveCycle] / loudest * 24000));
    return out;
}

std::vector<std::int16_t> Drum(const std::string& kind) {
    // The fixed seed makes a drum come out the same on every run. It must not be 0, because the
    // shifts and xors below would then give 0 forever. The division maps the 32-bit state to the
    // range from -1 to 1.
    std::uint32_t seed = 0x1941u;
    auto noise = [&] {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return static_cast<double>(seed) / 2147483648.0 - 1.0;
    };
    const double length = kind == "crash" ? 0.9 : kind == "kick" || kind == "tom" ? 0.3 : 0.2;
    std::vector<std::int16_t> out(static_cast<std::size_t>(length * kSampleRate));
    double phase = 0, low = 0, lowHigh = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The last 10 ms fall in a straight line towards zero, so that the sample does not stop
        // with an audible click.
        const double fade = std::min(1.0, (length - t) / 0.01);
        double v = 0;
        if (kind == "kick" || kind == "tom") {
            const double f0 = kind == "kick" ? 140 : 220, f1 = kind == "kick" ? 45 : 110;
            // The pitch slides, so the phase is summed sample by sample; multiplying t by the
            // current frequency would give a different slide. A kick starts at 140 Hz and after
            // 0.03 s has reached about 45 + 95 * 0.37 = 80 Hz.
            phase += (f1 + (f0 - f1) * std::exp(-t / 0.03)) / kSampleRate;
            v = std::sin(2 * kPi * phase) * std::exp(-t / (kind == "kick" ? 0.09 : 0.1));
        } else if (kind == "snare") {
            phase += 185.0 / kSampleRate;
            low += 0.6 * (noise() - low);
            v = 0.8 * low * std::exp(-t / 0.06) +
                0.5 * std::sin(2 * kPi * phase) * std::exp(-t / 0.03);
        } else {  // hat, crash: bright noise
            const double n = noise();
            // lowHigh follows the slow part of the noise, and taking it away leaves the bright
            // part. Hat and crash share this path and differ in decay and length.
            lowHigh += 0.35 * (n - lowHigh);
            v = (n - lowHigh) * std::exp(-t / (kind == "hat" ? 0.025 : 0.3));
        }
        // The clamp is needed because the parts can add up to more than 1: a snare's noise and
        // tone may reach 0.8 + 0.5 = 1.3.
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(v * fade, -1.0, 1.0) * 26000));
    }
    return out;
}

bool IsDrum(const std::string& k) {
    return k == "kick" || k == "snare" || k == "hat" || k == "crash" || k == "tom";
}
bool IsWave(const std::string& k) {
    return k == "square" || k == "pulse" || k == "saw" || k == "triangle" || k == "sine";
}

// The whole string must be the number, so trailing characters are refused. A number too large for
// long comes back from strtol as the limit of the type and then fails the range test. v changes
// only on success.
bool ParseInt(const std::string& s, int lo, int hi, int& v) {
    char* end = nullptr;
    const long x = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || x < lo || x > hi) return false;
    v = static_cast<int>(x);
    return true;
}

struct Channel {
    std::string name;
    int instrument = 0;  // 1-based
    int volume = 64;
};

struct Score {
    explicit Score(XmModule& module) : m(module) {}
    XmModule& m;
    int rows = 64;
    std::map<std::string, int> instruments;  // name -> 1-based index
    std::vector<Channel> channels;
    std::map<std::string, int> sections;  // name -> pattern index
    int current = -1;                     // section being read
};

// Expands "[ ... ]xN" groups into a flat list of tokens.
bool Expand(std::istringstream& in, std::vector<std::string>& out, int depth, std::string& error) {
    // The stream is shared with the recursion: the inner call reads up to its own ] and returns,
    // and the xN after it is read here. So [ c4 [ e4 ]x2 ]x3 becomes c4 e4 e4 three times, nine
    // tokens. Bar marks are dropped and have no effect on the timing.
    for (std::string t; in >> t;) {
        if (t == "|") continue;
        if (t == "[") {
            std::vector<std::string> inner;
            if (!Expand(in, inner, depth + 1, error)) return false;
            std::string times;
            int n = 0;
            if (!(in >> times) || times.size() < 2 || times[0] != 'x' ||
                !ParseInt(times.substr(1), 1, 64, n)) {
                error = "a ] must be followed by xN";
                return false;
            }
            for (int i = 0; i < n; ++i) out.insert(out.end(), inner.begin(), inner.end());
            continue;
        }
        if (t == "]") {
            if (depth == 0) {
                error = "a ] without its [";
                return false;
            }
            return true;
        }
        out.push_back(t);
    }
    if (depth > 0) {
        error = "a [ is not closed";
        return false;
    }
    return true;
}

// Tokens are separated by blanks, but "[x" and "]x2" are easier to write joined.
std::string SpaceBrackets(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '[' || c == ']') {
            out += ' ';
            out += c;
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

// Needs sc.current to be a valid pattern, which ParseScore checks before the call. An item writes
// at most the cell of its first row; the further rows it lasts stay as they were.
bool ParseTrack(Score& sc, const Channel& ch, int channelIndex, const std::string& notes,
                std::string& error) {
    std::istringstream in(SpaceBrackets(notes));
    std::vector<std::string> tokens;
    if (!Expand(in, tokens, 0, error)) return false;
    XmPattern& p = sc.m.patterns[static_cast<std::size_t>(sc.current)];
    // rows keeps its value from one item to the next, starting at 1 for each track. The notes c4:8
    // e4 g4:4 r therefore take 8, 8, 4 and 4 rows, 24 in all.
    int row = 0, rows = 1;
    for (const std::string& t : tokens) {
        std::string item = t;
        if (const auto colon = t.find(':'); colon != std::string::npos) {
            item = t.substr(0, colon);
            if (!ParseInt(t.substr(colon + 1), 1, 256, rows)) {
                error = "\"" + t + "\": bad length";
                return false;
            }
        }
        if (row + rows > sc.rows) {
            error = ch.name + " runs past the section's " + std::to_string(sc.rows) +
                    " rows at \"" + t + "\"";
            return false;
        }
        // Cells lie row by row: with four channels, row 2 of channel 1 is cell 2 * 4 + 1 = 9.
        XmCell& cell = p.cells[static_cast<std::size_t>(row * sc.m.channels + channelIndex)];
        if (item == "r") {
            // 97 is the key-off note of the XM format. An item "-" writes nothing at all, so the
            // note before it goes on.
            cell.note = 97;
        } else if (item != "-") {
            int note = XmNote(item), instrument = ch.instrument;
            // An item that is no note may name an instrument, which suits drums: it is played at
            // c4 with that instrument in place of the channel's own.
            if (!note && sc.instruments.count(item)) {
                note = XmNote("c4");
                instrument = sc.instruments[item];
            }
            if (!note) {
                error = "\"" + item + "\" is neither a note nor an instrument";
                return false;
            }
            cell.note = static_cast<std::uint8_t>(note);
            cell.instrument = static_cast<std::uint8_t>(instrument);
            // In the XM volume column 0x10 to 0x50 set the volume from 0 to 64, so a full channel
            // volume gives 0x50.
            cell.volume = static_cast<std::uint8_t>(0x10 + ch.volume);
        }
        row += rows;
    }
    // A track that is too short is an error as well, so a miscounted line is reported instead of
    // leaving rows empty at the end.
    if (row != sc.rows) {
        error = ch.name + " fills " + std::to_string(row) + " of the section's " +
                std::to_string(sc.rows) + " rows";
        return false;
    }
    return true;
}

bool ParseInstrument(Score& sc, std::istringstream& words, std::string& error) {
    std::string name, kind;
    if (!(words >> name >> kind) || !(IsWave(kind) || IsDrum(kind))) {
        error = "instrument <name> <square|pulse|saw|triangle|sine|kick|snare|hat|crash|tom>";
        return false;
    }
    // ParseTrack tries notes, r and - before instrument names, so an instrument with such a name
    // could not be reached from a track.
    if (sc.instruments.count(name) || XmNote(name) || name == "r" || name == "-") {
        error = "\"" + name + "\" cannot name an instrument (taken, or a note)";
        return false;
    }
    XmInstrument in;
    in.name = name;
    in.sample.data = IsDrum(kind) ? Drum(kind) : Wave(kind);
    in.sample.relativeNote = 12;  // the samples are made at 16726 Hz
    if (IsWave(kind)) {
        in.sample.loop = true;
        in.sample.loopStart = 0;
        in.sample.loopLength = static_cast<std::uint32_t>(in.sample.data.size());
    }
    for (std::string kv; words >> kv;) {
        const auto eq = kv.find('=');
        const std::string key = kv.substr(0, eq),
                          value = eq == std::string::npos ? "" : kv.substr(eq + 1);
        int v = 0;
        // A known key with a bad value fails its whole condition and falls through to the last
        // branch, so it gets the same message as an unknown key.
        if (key == "volume" && ParseInt(value, 0, 64, v)) {
            in.sample.volume = static_cast<std::uint8_t>(v);
        } else if (key == "pan" && ParseInt(value, 0, 255, v)) {
            in.sample.panning = static_cast<std::uint8_t>(v);
        } else if (key == "fadeout" && ParseInt(value, 0, 4095, v)) {
            in.fadeout = static_cast<std::uint16_t>(v);
        } else if (key == "sustain" && ParseInt(value, 0, 11, v)) {
            in.sustainPoint = v;
        } else if (key == "envelope") {
            std::istringstream points(value);
            int lastTick = -1;
            for (std::string pt; std::getline(points, pt, ',');) {
                const auto colon = pt.find(':');
                int tick = 0, level = 0;
                if (colon == std::string::npos || !ParseInt(pt.substr(0, colon), 0, 65535, tick) ||
                    !ParseInt(pt.substr(colon + 1), 0, 64, level) || tick <= lastTick) {
                    error = "envelope points are tick:level (level 0..64), ticks rising";
                    return false;
                }
                lastTick = tick;
                in.volumeEnvelope.emplace_back(tick, level);
            }
            if (in.volumeEnvelope.empty() || in.volumeEnvelope.size() > 12 ||
                in.volumeEnvelope.front().first != 0) {
                error = "an envelope has 1 to 12 points and starts at tick 0";
                return false;
            }
        } else {
            error = "bad instrument setting \"" + kv + "\"";
            return false;
        }
    }
    // Tested after all settings are read, because sustain may be written before envelope. With
    // envelope=0:64,10:40,30:0 there are three points, and the highest sustain point is 2.
    if (in.sustainPoint >= static_cast<int>(in.volumeEnvelope.size())) {
        error = "the sustain point is not one of the envelope's points";
        return false;
    }
    sc.m.instruments.push_back(std::move(in));
    // Taken after the push, so the size is the new instrument's index counted from 1, as the cells
    // need it.
    sc.instruments[name] = static_cast<int>(sc.m.instruments.size());
    return true;
}

}  // namespace

bool ParseScore(const std::string& text, XmModule& m, std::string& error) {
    m = XmModule{};
    // 0 stands for "no section yet"; the first section replaces it with the final channel count.
    m.channels = 0;
    Score sc{m};
    std::vector<std::string> order;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(lines, line)) {
        ++lineNo;
        StripComment(line);
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        // A first word that ends in a colon is a note line, whatever stands before the colon; this
        // is decided before the keywords are looked at.
        if (word.back() == ':') {
            const std::string name = word.substr(0, word.size() - 1);
            if (sc.current < 0) return fail("a channel's notes come inside a section");
            int index = -1;
            for (std::size_t i = 0; i < sc.channels.size(); ++i)
                if (sc.channels[i].name == name) index = static_cast<int>(i);
            if (index < 0) return fail("no channel \"" + name + "\"");
            std::string rest;
            std::getline(words, rest);
            // ParseTrack gives only the reason, and fail puts the line number in front. Passing
            // error itself works because the new message is built completely before it is
            // assigned.
            if (!ParseTrack(sc, sc.channels[static_cast<std::size_t>(index)], index, rest, error))
                return fail(error);
            continue;
        }
        std::string value;
        int v = 0;
        if (word == "title") {
            std::getline(words >> std::ws, m.name);
        } else if (word == "speed" || word == "bpm" || word == "rows") {
            if (!(words >> value)) return fail(word + " needs a number");
            if (word == "speed" && ParseInt(value, 1, 31, v))
                m.speed = v;
            else if (word == "bpm" && ParseInt(value, 32, 255, v))
                m.bpm = v;
            else if (word == "rows" && sc.sections.empty() && ParseInt(value, 1, 256, v))
                sc.rows = v;
            else
                return fail("bad " + word + " \"" + value + "\" (rows before any section)");
        } else if (word == "instrument") {
            if (!ParseInstrument(sc, words, error)) return fail(error);
        } else if (word == "channel") {
            Channel ch;
            std::string inst;
            if (!sc.sections.empty()) return fail("channels are declared before the sections");
            if (!(words >> ch.name >> inst) || !sc.instruments.count(inst))
                return fail("channel <name> <instrument declared before> [volume=N]");
            ch.instrument = sc.instruments[inst];
            for (std::string kv; words >> kv;) {
                if (kv.rfind("volume=", 0) != 0 || !ParseInt(kv.substr(7), 0, 64, ch.volume))
                    return fail("bad channel setting \"" + kv + "\"");
            }
            for (const Channel& other : sc.channels)
                if (other.name == ch.name) return fail("channel \"" + ch.name + "\" twice");
            sc.channels.push_back(ch);
        } else if (word == "section") {
            if (!(words >> value)) return fail("section needs a name");
            if (sc.sections.count(value)) return fail("section \"" + value + "\" twice");
            if (sc.channels.empty()) return fail("no channels before the first section");
            // The count is rounded up to an even number: three channels give four, and the extra
            // one stays empty.
            if (m.channels == 0)
                m.channels = static_cast<int>(sc.channels.size() + sc.channels.size() % 2);
            XmPattern p;
            p.rows = sc.rows;
            p.cells.assign(static_cast<std::size_t>(sc.rows * m.channels), XmCell{});
            m.patterns.push_back(std::move(p));
            sc.current = static_cast<int>(m.patterns.size()) - 1;
            sc.sections[value] = sc.current;
        } else if (word == "order") {
            for (std::string s; words >> s;) {
                if (!sc.sections.count(s))
                    return fail("order names an unknown section \"" + s + "\"");
                // The index could wrap in a byte when there are very many sections, but a score
                // with more than 255 patterns is refused below. Several order lines add up to one
                // list.
                m.order.push_back(static_cast<std::uint8_t>(sc.sections[s]));
            }
        } else {
            return fail("\"" + word + "\" is not a score line");
        }
    }
    if (m.order.empty()) {
        lineNo = 0;
        error = "the score has no order";
        return false;
    }
    if (m.order.size() > 255 || m.patterns.size() > 255 || m.channels > 32) {
        error = "the score is too big for a module";
        return false;
    }
    return true;
}

double SongSeconds(const XmModule& m) {
    // A tick lasts 2.5 / bpm seconds and a row lasts speed ticks. One section of 64 rows at speed
    // 6 and 125 bpm takes 64 * 6 * 2.5 / 125 = 7.68 s. A section that the order names twice counts
    // twice.
    double rows = 0;
    for (std::uint8_t i : m.order) rows += m.patterns[i].rows;
    return rows * m.speed * 2.5 / m.bpm;
}

}  // namespace rz::mkdata
