// The synthesisers behind the effects and songs, on tiny sources whose sound is known:
// pitches come out where the notes say, and a rest really stops the note.
#include <gtest/gtest.h>
#include <xmp.h>

#include <cmath>
#include <fstream>

#include "tests/tools/MkdataSupport.h"

namespace rz {
namespace {

namespace fs = std::filesystem;

// Rising zero crossings a second over [from, to) seconds.
double Pitch(const std::vector<std::int16_t>& s, int rate, double from, double to) {
    // A 440 Hz tone crosses about 352 times in 0.8 s, and 352 / 0.8 = 440. One crossing more or
    // less shifts the result by 1 / (to - from): 1.25 Hz here, but 10 Hz over 0.1 s, so short
    // windows need wider tolerances.
    int crossings = 0;
    const auto a = static_cast<std::size_t>(from * rate), b = static_cast<std::size_t>(to * rate);
    // Starts at a + 1 because each step looks one sample back. Zero counts as not negative, so
    // pure silence has no crossings.
    for (std::size_t i = a + 1; i < b && i < s.size(); ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
    return crossings / (to - from);
}

double Rms(const std::vector<std::int16_t>& s, int rate, double from, double to) {
    double sum = 0;
    const auto a = static_cast<std::size_t>(from * rate), b = static_cast<std::size_t>(to * rate);
    for (std::size_t i = a; i < b && i < s.size(); ++i) sum += double(s[i]) * s[i];
    // Divides by the full window even if the samples end early, so the missing part counts as
    // silence.
    return std::sqrt(sum / static_cast<double>(b - a));
}

// Each test gets its own copy of the sound and music sources, overwrites the ones it listens to
// and builds a single step; the other sources stay as they are for that step to read.
class MkdataSynth : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = testing::FreshTempDir("mkdata_synth");
        fs::create_directories(root_ / "data");
        // Without the recursive option only the files directly in the directory are copied.
        fs::copy(fs::path(RZ_SOURCE_DIR) / "data" / "sounds", root_ / "data" / "sounds");
        fs::copy(fs::path(RZ_SOURCE_DIR) / "data" / "music", root_ / "data" / "music");
    }
    void TearDown() override { fs::remove_all(root_); }
    void Build(const char* step) {
        const auto r =
            testing::RunMkdata(std::string("--steps=") + step + " \"" + (root_ / "data").string() +
                               "\" \"" + (root_ / "game").string() + "\"");
        // A fatal failure only leaves Build itself, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(r.exitCode, 0) << r.errors;
    }
    fs::path root_;
};

TEST_F(MkdataSynth, RecipeNotesSoundAtTheirPitch) {
    std::ofstream(root_ / "data/sounds/check.txt") << "length 1.0\nlayer sine freq=a4\n";
    std::ofstream(root_ / "data/sounds/shoot.txt")
        << "length 1.0\nlayer square freq=220 to=880 sweep=lin duty=0.5\n";
    ASSERT_NO_FATAL_FAILURE(Build("sounds"));
    auto samples = [&](const char* name) {
        const std::string wav = testing::ReadBytes(root_ / "game/Sounds" / name);
        std::vector<std::int16_t> s;
        // Skips the 44-byte header of a plain PCM WAV; i + 1 keeps an odd last byte from being
        // read as half a sample.
        for (std::size_t i = 44; i + 1 < wav.size(); i += 2)
            s.push_back(static_cast<std::int16_t>(testing::U16At(wav, i)));
        return s;
    };
    EXPECT_NEAR(Pitch(samples("check.wav"), 44100, 0.1, 0.9), 440, 2);
    const auto sweep = samples("shoot.wav");
    // The linear sweep is at 220 + 660t Hz after t seconds, so a window's average is its value at
    // the middle: 253 Hz at 0.05 s and 847 Hz at 0.95 s.
    EXPECT_NEAR(Pitch(sweep, 44100, 0.0, 0.1), 220 + 660 * 0.05, 15);
    EXPECT_NEAR(Pitch(sweep, 44100, 0.9, 1.0), 220 + 660 * 0.95, 15);
}

TEST_F(MkdataSynth, ScoreNotesSoundAtTheirPitchAndRestsStopThem) {
    // Both channels fill the 64 rows (32 + 32 and 16 + 48). Section A lasts 64 x 0.12 = 7.68 s,
    // and the order repeats it five times to reach 38.4 s, as the music step refuses songs under
    // 30 s.
    std::ofstream(root_ / "data/music/1.txt")
        << "speed 6\nbpm 125\nrows 64\ninstrument w square\ninstrument b triangle\n"
           "channel a w\nchannel low b\nsection A\na: a4:32 r:32\nlow: c3:16 r:48\n"
           "order A A A A A\n";
    ASSERT_NO_FATAL_FAILURE(Build("music"));
    std::string bytes = testing::ReadBytes(root_ / "game/Sounds/1.xm");
    xmp_context ctx = xmp_create_context();
    ASSERT_EQ(xmp_load_module_from_memory(ctx, bytes.data(), static_cast<long>(bytes.size())), 0);
    ASSERT_EQ(xmp_start_player(ctx, 44100, XMP_FORMAT_MONO), 0);
    xmp_set_player(ctx, XMP_PLAYER_INTERP, XMP_INTERP_LINEAR);
    std::vector<std::int16_t> audio;
    xmp_frame_info fi;
    // Eight seconds run a little into the second A, where a4 starts again at 7.68 s; the silence
    // check below therefore ends at 7.5 s.
    while (audio.size() < 44100u * 8) {
        ASSERT_EQ(xmp_play_frame(ctx), 0);
        xmp_get_frame_info(ctx, &fi);
        const auto* s = static_cast<const std::int16_t*>(fi.buffer);
        // buffer_size counts bytes, and a mono 16-bit sample takes two. The samples are copied
        // because the next frame reuses the buffer.
        audio.insert(audio.end(), s, s + fi.buffer_size / 2);
    }
    xmp_end_player(ctx);
    xmp_release_module(ctx);
    xmp_free_context(ctx);
    // A row lasts 6 ticks of 20 ms: a4 plays for 3.84 s, together with c3 for the first 1.92 s.
    EXPECT_NEAR(Pitch(audio, 44100, 2.2, 3.6), 440, 4);
    // From 2.2 to 3.6 s only a4 sounds, as c3 has stopped. This proves that the render is audible,
    // without which the silence check would pass on an empty one.
    EXPECT_GT(Rms(audio, 44100, 2.2, 3.6), 1000);
    // The window starts 0.26 s after the rest at 3.84 s, which leaves the note a moment to die
    // away.
    EXPECT_LT(Rms(audio, 44100, 4.1, 7.5), 20) << "the rest did not stop the note";
}

}  // namespace
}  // namespace rz
