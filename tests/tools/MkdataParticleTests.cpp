// The cursor trail's particle template as the game loads it from data.vrk.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "tests/tools/AssetList.h"
#include "tests/tools/MkdataSupport.h"
#include "tools/mkdata/ParticleFields.h"

namespace rz {
namespace {

using namespace rz::mkdata;

// The string is a map of the template with one character for each byte: '.' is free, 'x' is taken
// by a field.
TEST(DataParticles, FieldTableCoversTheBlockWithoutOverlap) {
    std::string used(kParticleTemplateSize, '.');
    for (const ParticleField& f : kParticleFields)
        for (int i = 0; i < FieldSize(f.type); ++i) {
            // Fatal, because the same offset indexes the map just below.
            ASSERT_LT(f.offset + i, kParticleTemplateSize) << f.name;
            EXPECT_EQ(used[static_cast<std::size_t>(f.offset + i)], '.') << f.name << " overlaps";
            used[static_cast<std::size_t>(f.offset + i)] = 'x';
        }
    // Only the reserved word and the two paddings after the byte fields are left over.
    const std::string expected = std::string(8, 'x') + "...." + std::string(28, 'x') + "x..." +
                                 std::string(88, 'x') + "x...";
    // The expected runs 8 + 4 + 28 + 4 + 88 + 4 add up to 136 bytes, with gaps at 8-11, 41-43 and
    // 133-135. A field that is added, moved or resized changes this picture, and the list of zero
    // bytes in the next test has to follow it.
    EXPECT_EQ(used, expected);
}

TEST(DataParticles, CursorTemplateReadsBackAsItsSource) {
    std::string block;
    ASSERT_TRUE(testing::ReadRecord(std::string(RZ_GAME_DIR) + "/Data/data.vrk",
                                    assets::kParticleTemplate, block));
    // The fixed offsets below go up to 135, so a shorter record must end the test here.
    ASSERT_EQ(block.size(), static_cast<std::size_t>(kParticleTemplateSize));
    for (int at : {8, 9, 10, 11, 41, 42, 43, 133, 134, 135})
        EXPECT_EQ(block[static_cast<std::size_t>(at)], '\0') << "byte " << at;

    // Every line of the source against the built bytes.
    std::istringstream lines(
        testing::ReadBytes(std::string(RZ_SOURCE_DIR) + "/data/particles/Cursor.txt"));
    int checked = 0;
    for (std::string line; std::getline(lines, line);) {
        // Without a '#', find gives npos and substr keeps the whole line. Blank and comment-only
        // lines then yield no word and are skipped.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string name;
        if (!(words >> name)) continue;
        const ParticleField* field = nullptr;
        for (const ParticleField& f : kParticleFields)
            if (name == f.name) field = &f;
        ASSERT_NE(field, nullptr) << name;
        const std::uint32_t bits = ReadFieldBits(block, *field);
        SCOPED_TRACE(name);
        if (field->type == FieldType::Float) {
            double v = 0;
            words >> v;
            // The text is read as a double and narrowed, since the block holds only a float.
            EXPECT_FLOAT_EQ(BitsToFloat(bits), static_cast<float>(v));
        } else if (field->type == FieldType::Color) {
            // The first value of the line sits in the lowest byte: "1 2 3 4" is stored as
            // 0x04030201.
            for (int i = 0; i < 4; ++i) {
                int c = 0;
                words >> c;
                EXPECT_EQ(static_cast<int>((bits >> (8 * i)) & 0xFF), c) << "channel " << i;
            }
        } else {
            long v = 0;
            words >> v;
            // The cast brings back the sign: bits 0xFFFFFFFF compare equal to -1.
            EXPECT_EQ(static_cast<std::int32_t>(bits), v);
        }
        ++checked;
    }
    // ReadBytes gives an empty string for a file it cannot open, and the loop would then compare
    // nothing. The count makes that fail, as it does a source with too few lines.
    EXPECT_EQ(checked, static_cast<int>(std::size(kParticleFields)));
}

TEST(DataParticles, CursorTrailIsASoftEndlessTrail) {
    std::string block;
    ASSERT_TRUE(testing::ReadRecord(std::string(RZ_GAME_DIR) + "/Data/data.vrk",
                                    assets::kParticleTemplate, block));
    // An unknown name records a failure and yields 0, so the remaining checks still run. Both
    // returns need the same type because the lambda's return type is deduced.
    auto f = [&](const char* name) {
        for (const ParticleField& p : kParticleFields)
            if (std::string(name) == p.name) return ReadFieldBits(block, p);
        ADD_FAILURE() << name;
        return 0u;
    };
    EXPECT_EQ(f("Effect"), 0x504u);  // alpha blending
    EXPECT_GT(static_cast<std::int32_t>(f("EmitRate")), 0);
    // Emission must outlast any session: the clock runs one unit a second in the menus.
    EXPECT_GE(BitsToFloat(f("EmitDuration")), 1e8f);
    EXPECT_GT(BitsToFloat(f("LifeMin")), 0.0f);
    EXPECT_LE(BitsToFloat(f("LifeMin")), BitsToFloat(f("LifeMax")));
    EXPECT_GT(BitsToFloat(f("MidLife")), 0.0f);
    EXPECT_LT(BitsToFloat(f("MidLife")), 1.0f);
    // The shift leaves the fourth value of the colour, the one stored in the top byte.
    EXPECT_EQ(f("ColorEnd") >> 24, 0u) << "the trail fades out";
    EXPECT_EQ(f("PatternStart"), 0u);
    // Offsets the game's reader relies on, spelled out once.
    EXPECT_EQ(BitsToFloat(testing::U32At(block, 20)), BitsToFloat(f("EmitDuration")));
    EXPECT_EQ(testing::U32At(block, 108), f("ColorStart"));
}

}  // namespace
}  // namespace rz
