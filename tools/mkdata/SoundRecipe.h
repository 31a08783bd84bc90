#pragma once
// Sound effects synthesised from short recipes (data/sounds/<name>.txt):
//
//   length 0.4          seconds of sound
//   peak 0.85           loudest sample after mixing, as a fraction of full scale
//   seed 7              start of the noise generator, so noise is the same every build
//   layer <wave> key=value ...
//
// Waves: sine, square, saw, triangle, noise. Keys of a layer (times in seconds):
//   at, dur             start and length (dur runs to the end of the sound by default)
//   freq, to            pitch in Hz or as a note (a4, c#5, eb3); "to" sweeps toward it
//   sweep               exp (default) or lin; sweeptime: the sweep's length (default dur)
//   amp                 level, 0..1
//   attack, decay       linear rise, then an exponential fall with that time constant
//                       (no decay: the level holds); release: a linear fade at the end
//   duty                of a square wave, 0..1
//   vibrato=rate:semitones, tremolo=rate:depth
//   lowpass, highpass   one-pole filters, Hz; lowto sweeps the low-pass cut-off
// For noise, freq (when given) is the rate at which a new random value is held, which
// gives rough, pitched noise; without it the noise is white.

#include <cstdint>
#include <string>
#include <vector>

namespace rz::mkdata {

inline constexpr int kSoundRate = 44100;

// False with "line N: ..." when the recipe does not read.
bool SynthesiseRecipe(const std::string& text, std::vector<std::int16_t>& samples,
                      std::string& error);

// A 16-bit mono PCM WAV file at kSoundRate.
std::string EncodeWav(const std::vector<std::int16_t>& samples);

// Cuts a comment: '#' at the start of the line or after a blank (so "f#4" stays a note).
void StripComment(std::string& line);

// A note name ("a4", "c#5", "eb3") as a frequency in Hz; false when it is not one.
bool NoteFrequency(const std::string& name, double& hz);

}  // namespace rz::mkdata
