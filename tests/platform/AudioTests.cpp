#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <xmp.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/sdl/SdlAudio.h"
#include "tests/platform/OwnTempDir.h"
#include "tests/platform/SpecialFiles.h"

namespace rz {
namespace {

namespace fs = std::filesystem;

void Put16(std::string& out, unsigned v) {
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}
void Put32(std::string& out, unsigned v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutText(std::string& out, const std::string& text, std::size_t size) {
    std::string field = text.substr(0, size);
    field.resize(size, '\0');
    out += field;
}

// 0.2 s of a 16-bit mono square wave.
std::string TinyWav() {
    const unsigned rate = 22050, frames = rate / 5;
    std::string data;
    for (unsigned i = 0; i < frames; ++i) Put16(data, (i / 25) % 2 ? 0x2000 : 0xE000);
    std::string out = "RIFF";
    Put32(out, 36 + unsigned(data.size()));
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, rate);
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, unsigned(data.size()));
    return out + data;
}

// A one-pattern XM: one instrument with a looped 8-bit square wave, a note on the first row
// of each of two channels, `rows` rows at the given speed.
std::string TinyXm(unsigned rows, unsigned tempo, unsigned bpm) {
    const unsigned channels = 2;
    std::string out = "Extended Module: ";
    PutText(out, "fixture", 20);
    out += char(0x1A);
    PutText(out, "rz test", 20);
    Put16(out, 0x0104);
    Put32(out, 276);  // header size from this field on
    Put16(out, 1);    // song length
    Put16(out, 0);    // restart position
    Put16(out, channels);
    Put16(out, 1);  // patterns
    Put16(out, 1);  // instruments
    Put16(out, 1);  // linear frequency table
    Put16(out, tempo);
    Put16(out, bpm);
    std::string orders(256, '\0');
    out += orders;

    std::string cells;
    for (unsigned r = 0; r < rows; ++r) {
        for (unsigned c = 0; c < channels; ++c) {
            const bool note = r == 0;
            cells += char(note ? 49 + 7 * c : 0);  // C-4 and G-4
            cells += char(note ? 1 : 0);
            cells += char(0);
            cells += char(0);
            cells += char(0);
        }
    }
    Put32(out, 9);
    out += char(0);
    Put16(out, rows);
    Put16(out, unsigned(cells.size()));
    out += cells;

    std::string inst;
    Put32(inst, 263);
    PutText(inst, "square", 22);
    inst += char(0);
    Put16(inst, 1);                      // samples
    Put32(inst, 40);                     // sample header size
    inst += std::string(96, '\0');       // every note plays sample 0
    inst += std::string(48 + 48, '\0');  // no envelopes
    inst += std::string(2 + 6 + 2 + 4, '\0');
    Put16(inst, 0);  // fadeout
    inst.resize(263, '\0');
    out += inst;

    const unsigned length = 32;
    Put32(out, length);
    Put32(out, 0);       // loop start
    Put32(out, length);  // loop length
    out += char(64);     // volume
    out += char(0);      // finetune
    out += char(1);      // forward loop, 8-bit
    out += char(128);    // panning
    out += char(0);      // relative note
    out += char(0);
    PutText(out, "sq", 22);
    signed char previous = 0;
    for (unsigned i = 0; i < length; ++i) {
        const signed char v = i < length / 2 ? 96 : -96;
        out += char(static_cast<signed char>(v - previous));  // delta coded
        previous = v;
    }
    return out;
}

// The directory the fixtures go to, made new at the first one; empty until then.
fs::path& FixtureDir() {
    static fs::path dir;
    return dir;
}

class RemoveFixtures : public ::testing::Environment {
  public:
    void TearDown() override {
        std::error_code ignored;
        if (!FixtureDir().empty()) fs::remove_all(FixtureDir(), ignored);
    }
};
[[maybe_unused]] ::testing::Environment* const removeFixtures =
    ::testing::AddGlobalTestEnvironment(new RemoveFixtures);

// Where a fixture of that name goes; removed when the tests end.
std::string FixturePath(const std::string& name) {
    if (FixtureDir().empty()) FixtureDir() = testing::MakeOwnTempDir("rz_audio");
    return (FixtureDir() / name).string();
}

std::string WriteFixture(const std::string& name, const std::string& bytes) {
    const std::string path = FixturePath(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

int Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

// Renders seconds of a module file with libxmp alone.
std::vector<std::int16_t> RenderWithXmp(const std::string& path, double seconds) {
    std::vector<std::int16_t> out;
    xmp_context context = xmp_create_context();
    if (xmp_load_module(context, const_cast<char*>(path.c_str())) == 0) {
        if (xmp_start_player(context, 44100, 0) == 0) {
            out.resize(std::size_t(44100 * seconds) * 2);
            xmp_play_buffer(context, out.data(), int(out.size() * 2), 0);
            xmp_end_player(context);
        }
        xmp_release_module(context);
    }
    xmp_free_context(context);
    return out;
}

// Songs, driven through the music hook's work without an audio device.
std::vector<std::int16_t> Pull(SdlAudio& audio, double seconds) {
    std::vector<std::int16_t> out(std::size_t(44100 * seconds) * 2);
    audio.RenderMusic(reinterpret_cast<std::uint8_t*>(out.data()), int(out.size() * 2));
    return out;
}

TEST(Audio, VolumeScales) {
    EXPECT_EQ(SdlAudio::MixerVolume(0), 0);
    EXPECT_EQ(SdlAudio::MixerVolume(125), 64);
    EXPECT_EQ(SdlAudio::MixerVolume(250), 128);
    EXPECT_EQ(SdlAudio::MixerVolume(256), 128);
    EXPECT_EQ(SdlAudio::MixerVolume(-5), 0);
    EXPECT_EQ(SdlAudio::PlayerVolume(250), 100);
    EXPECT_EQ(SdlAudio::PlayerVolume(25), 10);
    EXPECT_EQ(SdlAudio::PlayerVolume(0), 0);
}

// Config.cfg's volumes reach the sound unchanged, whatever the file says: a volume past the
// range plays at full volume, one below it silently, with no overflow on the way.
TEST(Audio, VolumesOutsideTheRangeClampBeforeTheyScale) {
    const struct {
        int volume, mixer, player;
    } cases[] = {
        {251, 128, 100},
        {16777216, 128, 100},
        {21474837, 128, 100},
        {1000000000, 128, 100},
        {std::numeric_limits<int>::max(), 128, 100},
        {-1, 0, 0},
        {-16777216, 0, 0},
        {std::numeric_limits<int>::min(), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SdlAudio::MixerVolume(c.volume), c.mixer) << c.volume;
        EXPECT_EQ(SdlAudio::PlayerVolume(c.volume), c.player) << c.volume;
    }
}

TEST(Audio, FixtureSongRendersWithLibxmp) {
    const std::string xm = WriteFixture("render.xm", TinyXm(16, 6, 125));
    EXPECT_GT(Peak(RenderWithXmp(xm, 0.5)), 1000);
}

TEST(Audio, SongLoopsStopsAndTakesItsVolume) {
    // About 40 ms of song: 4 rows at speed 1, 125 BPM.
    const std::string xm = WriteFixture("loop.xm", TinyXm(4, 1, 125));
    SdlAudio audio;
    const int song = audio.LoadSong(xm);
    ASSERT_GE(song, 0);
    EXPECT_EQ(Peak(Pull(audio, 0.1)), 0) << "nothing plays before PlaySong";

    audio.SetSongLooping(song, true);
    audio.PlaySong(song);
    EXPECT_GT(Peak(Pull(audio, 0.1)), 1000);
    EXPECT_GT(Peak(Pull(audio, 0.5)), 1000) << "looping song goes on past its end";

    audio.SetSongLooping(song, false);
    audio.PlaySong(song);
    EXPECT_GT(Peak(Pull(audio, 0.02)), 0);
    Pull(audio, 0.5);
    EXPECT_EQ(Peak(Pull(audio, 0.1)), 0) << "a one-shot song ends";

    audio.SetSongLooping(song, true);
    audio.SetSongVolume(song, 250);
    audio.PlaySong(song);
    const int loud = Peak(Pull(audio, 0.1));
    audio.SetSongVolume(song, 25);
    Pull(audio, 0.05);
    const int quiet = Peak(Pull(audio, 0.1));
    EXPECT_LT(quiet, loud / 4);
    EXPECT_GT(quiet, 0);
    audio.SetSongVolume(song, 0);
    Pull(audio, 0.05);
    EXPECT_EQ(Peak(Pull(audio, 0.1)), 0) << "volume 0 plays on silently";
    audio.SetSongVolume(song, 250);
    EXPECT_GT(Peak(Pull(audio, 0.1)), 0);
    audio.SetSongVolume(song, 1000000000);  // a damaged Config.cfg's volume plays loud
    Pull(audio, 0.05);
    EXPECT_GE(Peak(Pull(audio, 0.1)), loud * 9 / 10);

    audio.StopSong(song);
    EXPECT_EQ(Peak(Pull(audio, 0.1)), 0);
    audio.FreeSong(song);
    audio.PlaySong(song);
    EXPECT_EQ(Peak(Pull(audio, 0.1)), 0);
}

TEST(Audio, OneSongAtATimeAndMissingSongsStaySilent) {
    SdlAudio audio;
    EXPECT_EQ(audio.LoadSong("/nonexistent/Sounds/9.xm"), -1);
    const std::string junk = WriteFixture("junk.xm", "Extended Module: but nothing more");
    EXPECT_EQ(audio.LoadSong(junk), -1);
    const int a = audio.LoadSong(WriteFixture("a.xm", TinyXm(8, 3, 125)));
    const int b = audio.LoadSong(WriteFixture("b.xm", TinyXm(8, 3, 125)));
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    audio.SetSongLooping(a, true);
    audio.SetSongLooping(b, true);
    audio.PlaySong(a);
    audio.PlaySong(b);
    EXPECT_GT(Peak(Pull(audio, 0.1)), 0);
    audio.StopSong(a);  // not the one playing
    EXPECT_GT(Peak(Pull(audio, 0.1)), 0);
    audio.StopSong(b);
    EXPECT_EQ(Peak(Pull(audio, 0.1)), 0);
    // Switching to a song that failed to load leaves silence.
    audio.PlaySong(a);
    audio.StopSong(a);
    audio.PlaySong(-1);
    audio.SetSongVolume(-1, 100);
    audio.SetSongLooping(7, true);
    EXPECT_EQ(Peak(Pull(audio, 0.1)), 0);
}

// --- through the real mixer on the dummy driver ---

class MixerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(audio.Init(44100, 64));
        peak.store(0);
        Mix_SetPostMix(&MixerTest::Capture, this);
    }
    void TearDown() override {
        if (audio.Initialized()) Mix_SetPostMix(nullptr, nullptr);
        audio.Close();
    }
    static void Capture(void* self, Uint8* stream, int len) {
        auto* t = static_cast<MixerTest*>(self);
        const auto* s = reinterpret_cast<const std::int16_t*>(stream);
        int p = 0;
        for (int i = 0; i < len / 2; ++i) p = std::max(p, std::abs(int(s[i])));
        int old = t->peak.load();
        while (p > old && !t->peak.compare_exchange_weak(old, p)) {
        }
    }
    // The loudest output over the next stretch of time.
    int Listen(int ms = 150) {
        peak.store(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return peak.load();
    }

    SdlAudio audio;
    std::atomic<int> peak{0};
};

TEST_F(MixerTest, EffectsPlayOnTheirOwnChannelAndRestart) {
    const std::string wav = WriteFixture("tiny.wav", TinyWav());
    const int first = audio.OpenSample(wav);
    const int second = audio.OpenSample(wav);
    ASSERT_EQ(first, 0);
    ASSERT_EQ(second, 1);
    EXPECT_EQ(Listen(60), 0);
    EXPECT_EQ(audio.PlaySample(first), first);
    audio.SetChannelVolume(first, 250);
    EXPECT_EQ(Mix_Volume(first, -1), MIX_MAX_VOLUME);
    EXPECT_EQ(audio.PlaySample(first), first) << "a restart keeps the effect's channel";
    EXPECT_EQ(audio.PlaySample(second), second);
    EXPECT_TRUE(Mix_Playing(first));
    EXPECT_TRUE(Mix_Playing(second));
    EXPECT_GT(Listen(), 1000);
    audio.StopSample(first);
    audio.StopSample(second);
    EXPECT_FALSE(Mix_Playing(first));

    // A failed start's channel -1 must not touch every channel.
    audio.SetChannelVolume(second, 125);
    audio.SetChannelVolume(-1, 0);
    EXPECT_EQ(Mix_Volume(second, -1), 64);
    EXPECT_EQ(Mix_Volume(first, -1), MIX_MAX_VOLUME);
}

TEST_F(MixerTest, MissingFilesAreMinusOneAndSilent) {
    EXPECT_EQ(audio.OpenSample("/nonexistent/Sounds/check.wav"), -1);
    EXPECT_EQ(audio.LoadSong("/nonexistent/Sounds/1.xm"), -1);
    EXPECT_EQ(audio.PlaySample(-1), -1);
    EXPECT_EQ(audio.PlaySample(5), -1);
    audio.SetChannelVolume(-1, 250);
    audio.PlaySong(-1);
    EXPECT_EQ(Listen(), 0);
}

// A pipe, a device or a runaway file in a sound's place never reaches the mixer or the song
// player: it is refused at once by what it is, in a message naming it.
TEST_F(MixerTest, SpecialFilesInASoundsPlaceAreRefusedByName) {
    // A sound whose data runs on for gigabytes.
    std::string wavHead = TinyWav().substr(0, 44);
    wavHead.replace(4, 4, "\xf0\xff\xff\xff");
    wavHead.replace(40, 4, "\xcc\xff\xff\xff");
    for (const testing::SpecialFileCase& special : testing::SpecialFileCases()) {
        SCOPED_TRACE(special.what);
        const std::string wav = FixturePath("special.wav"), xm = FixturePath("special.xm");
        ASSERT_TRUE(testing::PutSpecialFile(special.kind, wav, wavHead));
        ASSERT_TRUE(testing::PutSpecialFile(special.kind, xm, TinyXm(4, 1, 125)));
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(audio.OpenSample(wav), -1);
        EXPECT_EQ(audio.LoadSong(xm), -1);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(wav + ": " + special.why), std::string::npos) << err;
        EXPECT_NE(err.find(xm + ": " + special.why), std::string::npos) << err;
        fs::remove(wav);
        fs::remove(xm);
    }
}

// An empty sound or song is told as empty, not by what the decoder makes of no bytes.
TEST_F(MixerTest, AnEmptySoundOrSongIsToldAsEmpty) {
    const std::string wav = WriteFixture("empty.wav", ""), xm = WriteFixture("empty.xm", "");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(audio.OpenSample(wav), -1);
    EXPECT_EQ(audio.LoadSong(xm), -1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Sound: " + wav + ": is empty; it stays silent\nSound: " + xm +
                       ": is empty; it stays silent\n");
}

// How many lines of the text name the file, and what the first says after the name.
std::pair<int, std::string> LinesNaming(const std::string& text, const std::string& path) {
    int lines = 0;
    std::string said;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        if (const std::size_t at = line.find(path + ": "); at != std::string::npos) {
            if (lines++ == 0) said = line.substr(at + path.size() + 2);
        }
        start = end + 1;
    }
    return {lines, said};
}

// A sound that does not decode is told once, by name and why, when it is loaded; the game
// plays on without it, as without a missing one.
TEST_F(MixerTest, ASoundThatDoesNotDecodeIsToldOnceAndStaysSilent) {
    std::string unknownFormat = TinyWav();
    unknownFormat.replace(20, 2, "\x55\x00");  // a coding no decoder knows
    std::string noData = TinyWav().substr(0, 36);
    const std::string xm = TinyXm(4, 1, 125);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"empty.wav", ""},
        {"text.wav", "not a sound at all"},
        {"cut.wav", TinyWav().substr(0, 30)},
        {"coding.wav", unknownFormat},
        {"nodata.wav", noData},
        {"empty.xm", ""},
        {"junk.xm", "Extended Module: but nothing more"},
        {"cut.xm", xm.substr(0, 100)},
        {"text.xm", "not a song at all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteFixture(c.name, c.bytes);
        const bool song = path.size() > 3 && path.compare(path.size() - 3, 3, ".xm") == 0;
        ::testing::internal::CaptureStderr();
        const int handle = song ? audio.LoadSong(path) : audio.OpenSample(path);
        EXPECT_EQ(handle, -1);
        // Playing on: what did not load stays silent, and is not told again.
        if (song) {
            audio.PlaySong(handle);
            audio.SetSongVolume(handle, 250);
        } else {
            EXPECT_EQ(audio.PlaySample(handle), -1);
            audio.SetChannelVolume(handle, 250);
        }
        const std::string err = ::testing::internal::GetCapturedStderr();
        const auto [lines, said] = LinesNaming(err, path);
        EXPECT_EQ(lines, 1) << err;
        EXPECT_GT(said.size(), 0u) << err;
        EXPECT_EQ(Listen(60), 0);
    }
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(audio.OpenSample("/nonexistent/Sounds/check.wav"), -1);
    EXPECT_EQ(audio.LoadSong("/nonexistent/Sounds/1.xm"), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "a missing sound stays silent";
}

TEST_F(MixerTest, SongPlaysThroughTheMusicHook) {
    const int song = audio.LoadSong(WriteFixture("hook.xm", TinyXm(16, 6, 125)));
    ASSERT_GE(song, 0);
    audio.SetSongLooping(song, true);
    audio.SetSongVolume(song, 250);
    audio.PlaySong(song);
    EXPECT_GT(Listen(), 1000);
    audio.SetSongVolume(song, 0);
    Listen(60);
    EXPECT_EQ(Listen(), 0);
    audio.StopSong(song);
}

TEST_F(MixerTest, GameSoundsAndSongsPlay) {
    const fs::path sounds = fs::path(RZ_GAME_DIR) / "Sounds";
    const char* effects[] = {"check",         "lostlife",    "startlevel", "gameover",
                             "stagecomplete", "grib_effect", "Explosion",  "AIRPLANE",
                             "granat_effect", "shoot"};
    int found = 0;
    for (const char* name : effects) {
        const fs::path file = sounds / (std::string(name) + ".wav");
        if (!fs::exists(file)) {
            std::printf("not built yet: %s\n", file.c_str());
            continue;
        }
        ++found;
        const int sample = audio.OpenSample(file.string());
        ASSERT_GE(sample, 0) << file;
        ASSERT_GE(audio.PlaySample(sample), 0) << file;
        audio.SetChannelVolume(sample, 250);
        EXPECT_GT(Listen(), 0) << file;
        audio.StopSample(sample);
    }
    for (int i = 1; i <= 4; ++i) {
        const fs::path file = sounds / (std::to_string(i) + ".xm");
        if (!fs::exists(file)) {
            std::printf("not built yet: %s\n", file.c_str());
            continue;
        }
        ++found;
        EXPECT_GT(Peak(RenderWithXmp(file.string(), 3.0)), 0) << file;
        const int song = audio.LoadSong(file.string());
        ASSERT_GE(song, 0) << file;
        audio.SetSongLooping(song, true);
        audio.PlaySong(song);
        // A song may open quietly; listen a little longer before judging.
        EXPECT_GT(Listen(400), 0) << file;
        audio.StopSong(song);
    }
    if (found == 0) GTEST_SKIP() << "the game's sounds are not built yet";
}

}  // namespace
}  // namespace rz
