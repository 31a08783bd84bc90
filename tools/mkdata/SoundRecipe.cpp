/*
 * Turns a text recipe into 16-bit mono samples and wraps samples as a WAV. The recipe is read
 * completely before anything is rendered, so the length and seed apply to layers written above
 * them. Each layer is then generated sample by sample and added to one buffer of doubles:
 * oscillator, filters, envelope, in that order. The finished mix is scaled so that its loudest
 * sample meets the wanted peak. Layers draw on one shared noise generator, so their order affects
 * the result.
 */
#include "tools/mkdata/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace rz::mkdata {
namespace {

constexpr double kPi = 3.14159265358979323846;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// One sound source of the mix. Times are in seconds and frequencies in Hz. A value of -1 means not
// given, which the parser cannot produce itself for these keys because it refuses negatives there.
struct Layer {
    Wave wave = Wave::Sine;
    double at = 0, dur = -1;
    // Zero is allowed for noise alone and then means a new random value for each sample.
    double freq = 0, to = -1;
    bool expSweep = true;
    double sweepTime = -1;
    double amp = 1;
    // Attack and release are straight ramps. Their short defaults soften the click of a sudden
    // start or stop.
    double attack = 0.002, decay = 0, release = 0.004;
    double duty = 0.5;
    double vibRate = 0, vibDepth = 0;
    double tremRate = 0, tremDepth = 0;
    double lowpass = 0, lowTo = -1, highpass = 0;
};

// xorshift32: small, fast and the same everywhere.
struct Noise {
    // Must not be 0: shifts and xors of zero give zero for ever. The default seed is 1 and the
    // parser refuses anything below that.
    std::uint32_t state;
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state to between -1 and 1; 2147483648, the middle, gives 0.
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

bool ParseNumber(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    // For an empty string strtod stops at once on the terminator, which would look like a complete
    // number, hence the separate test.
    return !s.empty() && *end == '\0' && std::isfinite(v);
}

// Accepts "440" or "a4" for the same pitch. A negative number is refused here and not tried as a
// note.
bool ParsePitch(const std::string& s, double& hz) {
    return ParseNumber(s, hz) ? hz >= 0 : NoteFrequency(s, hz);
}

// Reads "rate:depth", so "6:0.5" is six swings a second with depth 0.5.
bool ParsePair(const std::string& s, double& a, double& b) {
    const auto colon = s.find(':');
    return colon != std::string::npos && ParseNumber(s.substr(0, colon), a) &&
           ParseNumber(s.substr(colon + 1), b);
}

// Continues on the stream after the word "layer" was taken. Errors come without a line number,
// which the caller puts in front. A key given twice keeps its last value.
bool ParseLayer(std::istringstream& words, Layer& l, std::string& error) {
    static const std::map<std::string, Wave> waves = {{"sine", Wave::Sine},
                                                      {"square", Wave::Square},
                                                      {"saw", Wave::Saw},
                                                      {"triangle", Wave::Triangle},
                                                      {"noise", Wave::Noise}};
    std::string wave;
    if (!(words >> wave) || !waves.count(wave)) {
        error = "a layer starts with its wave: sine, square, saw, triangle or noise";
        return false;
    }
    l.wave = waves.at(wave);
    for (std::string kv; words >> kv;) {
        const auto eq = kv.find('=');
        if (eq == std::string::npos) {
            error = "\"" + kv + "\" is not key=value";
            return false;
        }
        const std::string key = kv.substr(0, eq), value = kv.substr(eq + 1);
        bool ok = true;
        if (key == "at")
            ok = ParseNumber(value, l.at) && l.at >= 0;
        else if (key == "dur")
            ok = ParseNumber(value, l.dur) && l.dur > 0;
        else if (key == "freq")
            ok = ParsePitch(value, l.freq);
        else if (key == "to")
            ok = ParsePitch(value, l.to);
        else if (key == "sweep") {
            ok = value == "exp" || value == "lin";
            l.expSweep = value == "exp";
        } else if (key == "sweeptime")
            ok = ParseNumber(value, l.sweepTime) && l.sweepTime > 0;
        else if (key == "amp")
            ok = ParseNumber(value, l.amp);
        else if (key == "attack")
            ok = ParseNumber(value, l.attack) && l.attack >= 0;
        else if (key == "decay")
            ok = ParseNumber(value, l.decay) && l.decay >= 0;
        else if (key == "release")
            ok = ParseNumber(value, l.release) && l.release >= 0;
        else if (key == "duty")
            ok = ParseNumber(value, l.duty) && l.duty > 0 && l.duty < 1;
        else if (key == "vibrato")
            ok = ParsePair(value, l.vibRate, l.vibDepth);
        else if (key == "tremolo")
            ok = ParsePair(value, l.tremRate, l.tremDepth);
        else if (key == "lowpass")
            ok = ParseNumber(value, l.lowpass) && l.lowpass > 0;
        else if (key == "lowto")
            ok = ParseNumber(value, l.lowTo) && l.lowTo > 0;
        else if (key == "highpass")
            ok = ParseNumber(value, l.highpass) && l.highpass > 0;
        else {
            error = "a layer has no key \"" + key + "\"";
            return false;
        }
        if (!ok) {
            error = "bad value in \"" + kv + "\"";
            return false;
        }
    }
    // Checked after the last key because keys may come in any order. Noise does without a
    // frequency.
    if (l.wave != Wave::Noise && l.freq <= 0) {
        error = "a " + wave + " layer needs freq";
        return false;
    }
    return true;
}

// Value at time t on the way from one end to the other, held at the target once time is over. From
// 880 to 220, halfway gives 440 when exponential (equal musical steps) and 550 when linear. A
// ratio needs both ends above zero, so otherwise the linear form is used.
double Sweep(double from, double to, double t, double time, bool exp) {
    if (to < 0 || time <= 0) return from;
    const double x = std::min(1.0, t / time);
    if (exp && from > 0 && to > 0) return from * std::pow(to / from, x);
    return from + (to - from) * x;
}

void Render(const Layer& l, double length, Noise& noise, std::vector<double>& mix) {
    // Without a duration the layer lasts to the end of the sound: at 0.2 in a sound of 1 s it gets
    // 0.8 s.
    const double dur = l.dur > 0 ? l.dur : length - l.at;
    const auto first = static_cast<std::size_t>(std::llround(l.at * kSoundRate));
    const auto count = static_cast<std::size_t>(std::llround(dur * kSoundRate));
    const double sweepTime = l.sweepTime > 0 ? l.sweepTime : dur;
    // The first noise value is drawn even for tonal layers, so adding any layer shifts the random
    // sequence of the noise layers after it.
    double phase = 0, held = noise.Next(), low = 0, lowOfHigh = 0;
    // The second condition drops whatever would run past the end of the sound.
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / kSoundRate;
        double f = Sweep(l.freq, l.to, t, sweepTime, l.expSweep);
        // Depth is in semitones: 12 would swing the pitch an octave up and down.
        if (l.vibDepth != 0)
            f *= std::pow(2.0, l.vibDepth * std::sin(2 * kPi * l.vibRate * t) / 12);
        const double before = phase;
        // Phase counts cycles and is summed step by step. Computing it as frequency times t would
        // make the wave jump whenever the frequency changes.
        phase += f / kSoundRate;
        const double frac = phase - std::floor(phase);
        double s = 0;
        switch (l.wave) {
            case Wave::Sine:
                s = std::sin(2 * kPi * phase);
                break;
            case Wave::Square:
                // With duty 0.25 the wave is high for the first quarter of each cycle.
                s = frac < l.duty ? 1 : -1;
                break;
            case Wave::Saw:
                s = 2 * frac - 1;
                break;
            case Wave::Triangle:
                // Rises from -1 at the cycle's start to 1 at its middle and falls back.
                s = 1 - 4 * std::fabs(frac - 0.5);
                break;
            case Wave::Noise:
                // A new value is drawn when the phase enters another whole cycle and is held in
                // between, so a lower frequency gives coarser noise.
                if (l.freq <= 0 || std::floor(phase) != std::floor(before)) held = noise.Next();
                s = held;
                break;
        }
        if (l.lowpass > 0) {
            const double fc = Sweep(l.lowpass, l.lowTo, t, sweepTime, true);
            // One-pole filter: low moves a fraction of the way to the input, and the fraction
            // grows with the cutoff. The cutoff sweeps over the same time as the pitch.
            low += (1 - std::exp(-2 * kPi * fc / kSoundRate)) * (s - low);
            s = low;
        }
        if (l.highpass > 0) {
            // Follows the slow part of the signal and subtracts it, leaving the high part. It
            // works on the output of the lowpass when both are set.
            lowOfHigh += (1 - std::exp(-2 * kPi * l.highpass / kSoundRate)) * (s - lowOfHigh);
            s -= lowOfHigh;
        }
        double env = l.attack > 0 && t < l.attack ? t / l.attack : 1;
        // Decay is a time constant: that many seconds after the attack the level is down to about
        // 0.37.
        if (l.decay > 0 && t >= l.attack) env *= std::exp(-(t - l.attack) / l.decay);
        const double left = dur - t;
        // Counted back from the layer's end and multiplied in, so it fades whatever level the
        // decay has reached.
        if (l.release > 0 && left < l.release) env *= std::max(0.0, left / l.release);
        // The bracket runs from 0 to 1, so depth 1 swings between full level and silence.
        if (l.tremDepth != 0)
            env *= 1 - l.tremDepth * (0.5 + 0.5 * std::sin(2 * kPi * l.tremRate * t));
        mix[first + i] += s * env * l.amp;
    }
}

}  // namespace

// A '#' starts a comment only at the line's start or after a blank, which keeps sharps such as
// "f#3" whole.
void StripComment(std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            line.resize(i);
            return;
        }
}

// Reads a letter, an optional sharp or flat and one octave digit. "a4" gives (4 + 1) * 12 + 9 =
// 69, which is 440 Hz. Accidentals may cross the octave: "cb4" is 59, the same as "b3".
bool NoteFrequency(const std::string& name, double& hz) {
    static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g from c
    if (name.size() < 2) return false;
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    if (letter < 'a' || letter > 'g') return false;
    int semi = kSemis[letter - 'a'];
    std::size_t i = 1;
    // The letter comes first, so in "bb2" the second b is the flat.
    if (name[i] == '#')
        ++semi, ++i;
    else if (name[i] == 'b' && i + 1 < name.size())
        --semi, ++i;
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return false;
    const int midi = (name[i] - '0' + 1) * 12 + semi;
    hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

bool SynthesiseRecipe(const std::string& text, std::vector<std::int16_t>& samples,
                      std::string& error) {
    double length = 0, peak = 0.85;
    Noise noise{1};
    // The line number is kept with the layer for the start check, which has to wait until the
    // length is known.
    std::vector<std::pair<int, Layer>> layers;
    std::istringstream lines(text);
    std::string line;
    for (int lineNo = 1; std::getline(lines, line); ++lineNo) {
        const std::string where = "line " + std::to_string(lineNo) + ": ";
        StripComment(line);
        std::istringstream words(line);
        std::string word, value;
        if (!(words >> word)) continue;
        if (word == "layer") {
            Layer l;
            if (!ParseLayer(words, l, error)) {
                error = where + error;
                return false;
            }
            layers.emplace_back(lineNo, l);
            continue;
        }
        double v = 0;
        if (!(words >> value) || !ParseNumber(value, v)) {
            error = where + word + " needs a number";
            return false;
        }
        // A known word with a value out of range falls through to the same error as an unknown
        // word. The seed's upper limit keeps the conversion to 32 bits in range.
        if (word == "length" && v > 0 && v <= 30)
            length = v;
        else if (word == "peak" && v > 0 && v <= 1)
            peak = v;
        else if (word == "seed" && v >= 1 && v < 4294967296.0)
            noise.state = static_cast<std::uint32_t>(v);
        else {
            error = where + "\"" + word + " " + value + "\" is not a setting (length 0..30 s, " +
                    "peak 0..1, seed 1.. or layer)";
            return false;
        }
    }
    if (length <= 0) {
        error = "the recipe needs a length";
        return false;
    }
    if (layers.empty()) {
        error = "the recipe has no layer";
        return false;
    }
    std::vector<double> mix(static_cast<std::size_t>(std::llround(length * kSoundRate)), 0.0);
    for (const auto& [lineNo, l] : layers) {
        // Also guarantees that a layer without its own duration gets one above zero.
        if (l.at >= length) {
            error = "line " + std::to_string(lineNo) + ": the layer starts after the sound ends";
            return false;
        }
        Render(l, length, noise, mix);
    }
    double loudest = 0;
    for (double s : mix) loudest = std::max(loudest, std::fabs(s));
    // Guards the division below, which would otherwise be by zero.
    if (loudest <= 0) {
        error = "the recipe makes only silence";
        return false;
    }
    samples.resize(mix.size());
    // Layer amplitudes therefore matter only relative to each other. With peak 0.85 the loudest
    // sample becomes 27852, and as peak is at most 1 no sample leaves the 16-bit range.
    const double scale = peak * 32767 / loudest;
    for (std::size_t i = 0; i < mix.size(); ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(mix[i] * scale));
    return true;
}

// Writes a 44-byte header and the samples, low byte first whatever the host's order.
std::string EncodeWav(const std::vector<std::int16_t>& samples) {
    std::string out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](std::uint16_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>(v >> 8);
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out += "RIFF";
    // The size field counts what follows it: 36 header bytes and the samples.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kSoundRate);
    // Bytes a second, then bytes a sample frame and bits a sample. These three must change
    // together with the sample format.
    u32(kSoundRate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    for (std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace rz::mkdata
