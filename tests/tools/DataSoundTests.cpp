// The built sound effects and songs: every WAV is the PCM the mixer expects, every song
// plays in libxmp, lasts long enough and loops without a gap.
#include <gtest/gtest.h>
#include <xmp.h>

#include <cmath>

#include "tests/tools/AssetList.h"
#include "tests/tools/MkdataSupport.h"

namespace rz {
namespace {

namespace fs = std::filesystem;
const fs::path kSounds = fs::path(RZ_GAME_DIR) / "Sounds";

TEST(DataSounds, EveryEffectIsMono16BitPcmAt44100) {
    for (const char* name : assets::kSounds) {
        SCOPED_TRACE(name);
        const std::string wav = testing::ReadBytes(kSounds / (std::string(name) + ".wav"));
        ASSERT_GE(wav.size(), 44u) << "missing or truncated";
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        EXPECT_EQ(testing::U32At(wav, 4), wav.size() - 8);
        EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(testing::U32At(wav, 16), 16u);
        EXPECT_EQ(testing::U16At(wav, 20), 1);  // PCM
        EXPECT_EQ(testing::U16At(wav, 22), 1);  // mono
        EXPECT_EQ(testing::U32At(wav, 24), 44100u);
        EXPECT_EQ(testing::U32At(wav, 28), 88200u);
        EXPECT_EQ(testing::U16At(wav, 32), 2);
        EXPECT_EQ(testing::U16At(wav, 34), 16);
        EXPECT_EQ(wav.substr(36, 4), "data");
        const std::uint32_t bytes = testing::U32At(wav, 40);
        ASSERT_EQ(bytes, wav.size() - 44);
        // Long enough to hear, short enough for an effect, and neither silent nor clipped.
        const double seconds = bytes / 88200.0;
        EXPECT_GE(seconds, 0.04);
        EXPECT_LE(seconds, 3.0);
        int peak = 0;
        for (std::size_t i = 44; i + 1 < wav.size(); i += 2)
            peak = std::max(
                peak,
                std::abs(static_cast<int>(static_cast<std::int16_t>(testing::U16At(wav, i)))));
        EXPECT_GT(peak, 8000);
        EXPECT_LT(peak, 32767);
    }
}

struct Player {
    xmp_context ctx = xmp_create_context();
    ~Player() {
        xmp_end_player(ctx);
        xmp_release_module(ctx);
        xmp_free_context(ctx);
    }
};

double Rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count && i < s.size(); ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(count));
}

TEST(DataSounds, EverySongPlaysForHalfAMinuteAndLoopsWithoutAGap) {
    constexpr int kRate = 44100;
    for (const char* name : assets::kSongs) {
        SCOPED_TRACE(name);
        std::string bytes = testing::ReadBytes(kSounds / name);
        ASSERT_FALSE(bytes.empty()) << "missing";
        Player p;
        ASSERT_EQ(xmp_load_module_from_memory(p.ctx, bytes.data(), static_cast<long>(bytes.size())),
                  0)
            << "libxmp cannot load it";
        xmp_module_info info;
        xmp_get_module_info(p.ctx, &info);
        EXPECT_GE(info.seq_data[0].duration, 30000)
            << "one pass lasts " << info.seq_data[0].duration << " ms";
        ASSERT_EQ(xmp_start_player(p.ctx, kRate, XMP_FORMAT_MONO), 0);

        // Play one pass and a few seconds into the next, noting where the loop comes.
        std::vector<std::int16_t> audio;
        std::size_t loopAt = 0;
        xmp_frame_info fi;
        while (audio.size() < static_cast<std::size_t>(kRate) * 120) {
            ASSERT_EQ(xmp_play_frame(p.ctx), 0);
            xmp_get_frame_info(p.ctx, &fi);
            if (fi.loop_count > 0 && loopAt == 0) loopAt = audio.size();
            const auto* s = static_cast<const std::int16_t*>(fi.buffer);
            audio.insert(audio.end(), s, s + fi.buffer_size / 2);
            if (loopAt && audio.size() > loopAt + kRate * 3) break;
        }
        ASSERT_GT(loopAt, 0u) << "the song never came back to its start";
        EXPECT_GT(Rms(audio, 0, kRate * 3), 300) << "the first seconds are near silent";
        // No quarter second around the loop point is silent.
        for (long offset = -kRate; offset < kRate; offset += kRate / 4) {
            const std::size_t at = static_cast<std::size_t>(static_cast<long>(loopAt) + offset);
            EXPECT_GT(Rms(audio, at, kRate / 4), 200)
                << "quiet at " << offset << " samples from the loop";
        }
        // Nowhere in the pass does the music drop out for half a second.
        for (std::size_t at = 0; at + kRate / 2 < loopAt; at += kRate / 2)
            EXPECT_GT(Rms(audio, at, kRate / 2), 100) << "quiet at " << at / double(kRate) << " s";
    }
}

}  // namespace
}  // namespace rz
