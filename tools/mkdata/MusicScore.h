#pragma once
// Songs written as readable scores (data/music/<n>.txt), turned into XM modules.
//
//   title Menu march
//   speed 6                 ticks a row
//   bpm 125
//   rows 64                 rows of each section (one pattern each)
//   instrument bugle square volume=44 envelope=0:64,8:48,60:36 fadeout=1200
//   channel lead bugle volume=48
//   section A
//   lead: g4:3 g4:1 c5:4 | [e5:2 d5:2]x2 r:4 ...
//   order A A B
//
// Instrument kinds: square, pulse, saw, triangle, sine (looped waves, c4 is middle C) and the
// drums kick, snare, hat, crash, tom. A channel has a default instrument and volume.
// In a section a channel's line is a list of "item:rows" (rows left out: as the item
// before): a note (c4, f#3, bb2), an instrument name (plays it at c4, for drums), "r" (the
// note stops) or "-" (nothing new). "[ ... ]xN" repeats, "|" only marks bars. Each line must
// fill the section's rows exactly; a channel left out of a section is silent there.

#include <string>

#include "tools/mkdata/XmWriter.h"

namespace rz::mkdata {

// False with "line N: ..." when the score does not read or does not add up.
bool ParseScore(const std::string& text, XmModule& module, std::string& error);

// Seconds one pass of the order takes.
double SongSeconds(const XmModule& module);

}  // namespace rz::mkdata
