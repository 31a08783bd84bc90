/*
 * Serialises a module held in memory into the bytes of an XM file, appending strictly in file
 * order: header and order table, then patterns, then each instrument followed by its sample.
 * Readers find their way by the sizes stored in the headers, so a field added or dropped must be
 * matched in those constants. Ranges are taken as given, so the caller keeps to the limits noted
 * in XmWriter.h.
 */
#include "tools/mkdata/XmWriter.h"

#include <algorithm>
#include <cctype>

namespace rz::mkdata {
namespace {

struct Out {
    std::string s;
    // Keeps the low byte only; the wider writers build on this to give little-endian order, so
    // 0x0104 becomes 04 01.
    void U8(unsigned v) { s += static_cast<char>(v & 0xFF); }
    void U16(unsigned v) {
        U8(v);
        U8(v >> 8);
    }
    void U32(std::uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    // Cuts or pads to exactly width bytes, because the fields after it sit at fixed offsets.
    void Text(const std::string& t, std::size_t width, char pad = ' ') {
        std::string f = t.substr(0, width);
        f.resize(width, pad);
        s += f;
    }
};

std::string PackPattern(const XmPattern& p, int channels) {
    Out o;
    for (int r = 0; r < p.rows; ++r)
        for (int c = 0; c < channels; ++c) {
            const XmCell& cell = p.cells[static_cast<std::size_t>(r * channels + c)];
            // The top bit marks a packed cell and the low five say which bytes follow. Note 49
            // with instrument 1 becomes 83 31 01 in hex, and an empty cell is the single byte 80.
            unsigned flags = 0x80;
            if (cell.note) flags |= 0x01;
            if (cell.instrument) flags |= 0x02;
            if (cell.volume) flags |= 0x04;
            if (cell.effect) flags |= 0x08;
            if (cell.param) flags |= 0x10;
            o.U8(flags);
            if (cell.note) o.U8(cell.note);
            if (cell.instrument) o.U8(cell.instrument);
            if (cell.volume) o.U8(cell.volume);
            if (cell.effect) o.U8(cell.effect);
            if (cell.param) o.U8(cell.param);
        }
    return o.s;
}

}  // namespace

int XmNote(const std::string& name) {
    // Semitones above C, indexed from 'a', so A is 9, B is 11 and C is 0.
    static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};
    if (name.size() < 2) return 0;
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    if (letter < 'a' || letter > 'g') return 0;
    int semi = kSemis[letter - 'a'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semi;
        ++i;
    } else if (name[i] == 'b' && i + 1 < name.size()) {
        --semi;
        ++i;
    }
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '7') return 0;
    // "c4" gives 48 + 0 + 1 = 49. "cb0" gives 0 and "b#7" gives 97, the key-off code, so the range
    // check refuses both.
    const int note = (name[i] - '0') * 12 + semi + 1;
    return note >= 1 && note <= 96 ? note : 0;
}

std::string WriteXm(const XmModule& m) {
    Out o;
    o.s += "Extended Module: ";
    o.Text(m.name, 20);
    o.U8(0x1A);
    o.Text("rubezhan mkdata", 20);
    o.U16(0x0104);
    // 4 for this field, 16 for the eight 16-bit fields and 256 for the order table, which is
    // written in full whatever the song's length.
    o.U32(276);  // header size, counted from this field
    o.U16(static_cast<unsigned>(m.order.size()));
    o.U16(static_cast<unsigned>(m.restart));
    o.U16(static_cast<unsigned>(m.channels));
    o.U16(static_cast<unsigned>(m.patterns.size()));
    o.U16(static_cast<unsigned>(m.instruments.size()));
    o.U16(1);  // linear frequency table
    o.U16(static_cast<unsigned>(m.speed));
    o.U16(static_cast<unsigned>(m.bpm));
    for (int i = 0; i < 256; ++i)
        o.U8(i < static_cast<int>(m.order.size()) ? m.order[static_cast<std::size_t>(i)] : 0);

    for (const XmPattern& p : m.patterns) {
        const std::string packed = PackPattern(p, m.channels);
        // The pattern header's own size: 4 + 1 + 2 + 2 bytes, without the packed data.
        o.U32(9);
        o.U8(0);
        o.U16(static_cast<unsigned>(p.rows));
        o.U16(static_cast<unsigned>(packed.size()));
        o.s += packed;
    }

    for (const XmInstrument& in : m.instruments) {
        // Covers everything from this field through the 22 zero bytes before the sample header.
        o.U32(263);
        o.Text(in.name, 22, '\0');
        o.U8(0);
        o.U16(1);  // one sample
        o.U32(40);
        for (int k = 0; k < 96; ++k) o.U8(0);  // every note plays sample 0
        for (int k = 0; k < 12; ++k) {
            const bool has = k < static_cast<int>(in.volumeEnvelope.size());
            o.U16(has ? in.volumeEnvelope[static_cast<std::size_t>(k)].first : 0);
            o.U16(has ? in.volumeEnvelope[static_cast<std::size_t>(k)].second : 0);
        }
        for (int k = 0; k < 24; ++k) o.U16(k == 1 ? 32 : 0);  // panning envelope, unused
        o.U8(static_cast<unsigned>(std::min<std::size_t>(12, in.volumeEnvelope.size())));
        o.U8(0);
        // Without a sustain point 0 is written, and the flag left clear below makes players ignore
        // it.
        o.U8(in.sustainPoint >= 0 ? static_cast<unsigned>(in.sustainPoint) : 0);
        o.U8(0);
        o.U8(0);
        o.U8(0);
        o.U8(0);
        o.U8(0);
        unsigned type = in.volumeEnvelope.empty() ? 0 : 1;
        if (type && in.sustainPoint >= 0) type |= 2;
        o.U8(type);
        o.U8(0);
        o.U8(0);  // vibrato type, sweep, depth, rate
        o.U8(0);
        o.U8(0);
        o.U8(0);
        o.U16(in.fadeout);
        for (int k = 0; k < 22; ++k) o.U8(0);

        const XmSample& s = in.sample;
        // Length and loop bounds are in bytes, two for each 16-bit sample.
        o.U32(static_cast<std::uint32_t>(s.data.size() * 2));
        o.U32(s.loop ? s.loopStart * 2 : 0);
        o.U32(s.loop ? s.loopLength * 2 : 0);
        o.U8(s.volume);
        o.U8(static_cast<std::uint8_t>(s.finetune));
        o.U8((s.loop ? 1u : 0u) | 0x10u);  // 16-bit
        o.U8(s.panning);
        o.U8(static_cast<std::uint8_t>(s.relativeNote));
        o.U8(0);
        o.Text(in.name, 22, '\0');
        // XM stores differences between neighbours, starting from 0: 100, 300, 250 is written as
        // 100, 200, -50. Unsigned arithmetic lets large jumps wrap modulo 65536, which the
        // reader's running sum undoes.
        std::int16_t previous = 0;
        for (std::int16_t v : s.data) {
            o.U16(static_cast<std::uint16_t>(static_cast<std::uint16_t>(v) -
                                             static_cast<std::uint16_t>(previous)));
            previous = v;
        }
    }
    return o.s;
}

}  // namespace rz::mkdata
