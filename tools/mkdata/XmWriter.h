#pragma once
// A FastTracker 2 module (XM) writer: header, packed patterns, instruments with one 16-bit
// sample each and an optional volume envelope. Linear frequency table.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace rz::mkdata {

struct XmSample {
    std::vector<std::int16_t> data;
    bool loop = false;  // forward loop over [loopStart, loopStart + loopLength)
    std::uint32_t loopStart = 0, loopLength = 0;
    std::uint8_t volume = 64;  // 0..64
    std::int8_t finetune = 0;
    std::int8_t relativeNote = 0;  // semitones; 0 plays C-4 at 8363 Hz
    std::uint8_t panning = 128;
};

struct XmInstrument {
    std::string name;
    XmSample sample;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> volumeEnvelope;  // (tick, 0..64)
    int sustainPoint = -1;  // index into volumeEnvelope, or -1
    std::uint16_t fadeout = 0;
};

struct XmCell {
    std::uint8_t note = 0;        // 1..96 (1 = C-0), 97 = key off, 0 = none
    std::uint8_t instrument = 0;  // 1-based, 0 = none
    std::uint8_t volume = 0;      // volume column byte (0x10..0x50 sets 0..64), 0 = none
    std::uint8_t effect = 0, param = 0;
};

struct XmPattern {
    int rows = 64;
    std::vector<XmCell> cells;  // rows * channels, row by row
};

struct XmModule {
    std::string name;
    int channels = 4;  // even, 2..32
    int speed = 6;     // ticks a row
    int bpm = 125;
    int restart = 0;  // order index the song goes back to at its end
    std::vector<std::uint8_t> order;
    std::vector<XmPattern> patterns;
    std::vector<XmInstrument> instruments;
};

std::string WriteXm(const XmModule& module);

// The XM note number of a note name such as "c4", "f#3", "bb2" (c4 is middle C); 0 when the
// name is not a note.
int XmNote(const std::string& name);

}  // namespace rz::mkdata
