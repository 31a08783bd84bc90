// The level-tuning file and the per-difficulty working settings.

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/Install.h"
#include "gameplay/LevelSetting.h"
#include "tests/gameplay/GameFixture.h"
#include "tests/platform/OwnTempDir.h"

namespace rz::test {
namespace {

// Writes the label and each value on a line of its own, so a block with eight values takes nine
// lines.
std::string Block(const std::string& label, const std::vector<std::string>& values) {
    std::string s = label + "\n";
    for (const std::string& v : values) s += v + "\n";
    return s;
}

std::string FileOf(const std::vector<std::string>& firstBlock) {
    std::string s = "header 1\nheader 2\nheader 3\n";
    s += Block("Level 1", firstBlock);
    for (int level = 2; level <= 15; ++level)
        s += Block("Level " + std::to_string(level),
                   {"1", "2", "3", "4", "5", "6", "7", std::to_string(level)});
    return s;
}

TEST(LevelTuningFile, ReadsEveryFieldInFileOrder) {
    const TLevelSettings l = ReadLevelSettings(
        FileOf({"40", "5000", "6000", "7000", "8000", "9000", "10000", "6"}), "f");
    // Index 0 is level 1. The eight values of a block are the mushrooms, six spawn intervals and
    // the allowed breakthroughs.
    EXPECT_EQ(l[0].Mushrooms, 40);
    EXPECT_EQ(l[0].SpawnIntervals,
              (std::array<std::int32_t, 6>{5000, 6000, 7000, 8000, 9000, 10000}));
    EXPECT_EQ(l[0].AllowedBreakthroughs, 6);
    EXPECT_EQ(l[14].AllowedBreakthroughs, 15);
    EXPECT_EQ(l[14].SpawnIntervals[5], 7);
    // The infantry count and the image names do not come from the file; they stay empty until
    // DefaultLevelSettings fills them in.
    EXPECT_EQ(l[0].Infantry, 0);
    EXPECT_TRUE(l[0].BackgroundImage.empty());
}

struct ValueCase {
    const char* line;  // the first value's line of level 1
    std::int32_t value;
};

class LevelTuningValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(LevelTuningValue, ConvertsLikeTheGame) {
    const ValueCase c = GetParam();
    const TLevelSettings l =
        ReadLevelSettings(FileOf({c.line, "2", "3", "4", "5", "6", "7", "8"}), "f");
    EXPECT_EQ(l[0].Mushrooms, c.value) << c.line;
    // Text after the number belongs to the same line and must be consumed with it, or the comment
    // would be read as the next value.
    EXPECT_EQ(l[0].SpawnIntervals[0], 2) << "the next value stays in step";
}

// A number may have leading blanks, a sign, and a hexadecimal prefix of $, x or 0x in either case.
// It ends at a blank or tab, and the rest of the line is ignored. A leading zero does not mean
// octal, so 012 is 12. Hexadecimal digits may fill all 32 bits, which makes $FFFFFFFF -1. The
// lowest value is written as a subtraction because 2147483648 alone does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Forms, LevelTuningValue,
    ::testing::Values(ValueCase{"12", 12}, ValueCase{"  \t12", 12}, ValueCase{"-7", -7},
                      ValueCase{"+7", 7}, ValueCase{"12 mushrooms at the start", 12},
                      ValueCase{"12\tcomment", 12}, ValueCase{"$1F", 31}, ValueCase{"x10", 16},
                      ValueCase{"X10", 16}, ValueCase{"0x10", 16}, ValueCase{"0XfF", 255},
                      ValueCase{"-$10", -16}, ValueCase{"$FFFFFFFF", -1},
                      ValueCase{"2147483647", 2147483647},
                      ValueCase{"-2147483648", -2147483647 - 1}, ValueCase{"012", 12}));

TEST(LevelTuningFile, BlankLinesBeforeAValueAreSkipped) {
    // The value's own line may be preceded by blank lines; they belong to that value.
    std::string s = "h\nh\nh\nLevel 1\n\n\n   40\n";
    // Seven more values complete the block. If the blank lines counted as values, the block would
    // end too early and the eighth value would not be the last 1.
    for (int i = 0; i < 7; ++i) s += "1\n";
    const std::string rest = FileOf({"1", "2", "3", "4", "5", "6", "7", "8"});
    // Cuts off the header and first block of the generated file, leaving levels 2 to 15 to follow
    // the handmade block.
    s += rest.substr(rest.find("Level 2"));
    const TLevelSettings l = ReadLevelSettings(s, "f");
    EXPECT_EQ(l[0].Mushrooms, 40);
    EXPECT_EQ(l[0].AllowedBreakthroughs, 1);
}

TEST(LevelTuningFile, CrLfLinesReadTheSame) {
    std::string s = FileOf({"40", "5000", "6000", "7000", "8000", "9000", "10000", "6"});
    std::string crlf;
    for (char c : s) {
        // Puts a carriage return before each line feed, on labels and values alike; it must not
        // count as part of a number.
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    const TLevelSettings l = ReadLevelSettings(crlf, "f");
    EXPECT_EQ(l[0].AllowedBreakthroughs, 6);
    EXPECT_EQ(l[14].AllowedBreakthroughs, 15);
}

// A file cut short is damaged like a malformed one: the levels it lost would play with zeros.
TEST(LevelTuningFile, AnEarlyEndIsDamaged) {
    const std::string whole = FileOf({"1", "2", "3", "4", "5", "6", "7", "8"});
    // Searching from the end finds level 15's last value. A search from the start would stop at
    // the label "Level 15", which also ends in these characters.
    const std::size_t lastLine = whole.rfind("15\n");
    struct Case {
        const char* what;
        std::string text;
        const char* expect;
    };
    const std::vector<Case> cases = {
        {"an empty file", "", "Data/setting.txt, line 1: the file ends before level 1's mushrooms"},
        {"the header only", "h\nh\nh\n", "line 4: the file ends before level 1's mushrooms"},
        {"in the first block", "h\nh\nh\nLevel 1\n40\n5000\n",
         "line 7: the file ends before level 1's prize-mushroom interval"},
        {"before the last value", whole.substr(0, lastLine),
         "the file ends before level 15's allowed breakthroughs"},
        {"before the fifteenth block", whole.substr(0, whole.find("Level 15")),
         "the file ends before level 15's mushrooms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ReadLevelSettings(c.text, "Data/setting.txt");
            // Does not leave the function, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const TSettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
        }
    }
    // The last value without its line end is all there.
    const TLevelSettings l = ReadLevelSettings(whole.substr(0, whole.size() - 1), "f");
    EXPECT_EQ(l[14].AllowedBreakthroughs, 15);
}

TEST(LevelTuningFile, TextAfterTheLastBlockIsNotRead) {
    // Reading stops after the eighth value of level 15, so the extra line is never converted and
    // cannot raise an error.
    const TLevelSettings l = ReadLevelSettings(
        FileOf({"1", "2", "3", "4", "5", "6", "7", "8"}) + "garbage that is no number\n", "f");
    EXPECT_EQ(l[14].AllowedBreakthroughs, 15);
}

struct BadCase {
    std::string text;
    const char* expect;  // part of the message
};

class LevelTuningBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(LevelTuningBad, NamesFileLineAndValue) {
    const BadCase c = GetParam();
    try {
        // The call must throw. A normal return reaches FAIL, which ends this case at once.
        ReadLevelSettings(c.text, "Data/setting.txt");
        FAIL() << "no error for " << c.text;
    } catch (const TSettingsError& e) {
        EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, LevelTuningBad,
    ::testing::Values(
        BadCase{FileOf({"forty", "2", "3", "4", "5", "6", "7", "8"}),
                "Data/setting.txt, line 5: \"forty\" is not a whole number"},
        BadCase{FileOf({"12a", "2", "3", "4", "5", "6", "7", "8"}), "line 5: \"12a\""},
        BadCase{FileOf({"1", "2", "3", "4", "5", "6", "7", "2147483648"}),
                "line 12: \"2147483648\" does not fit in 32 bits"},
        BadCase{FileOf({"1", "2", "3", "$100000000", "5", "6", "7", "8"}), "does not fit"},
        BadCase{FileOf({"-", "2", "3", "4", "5", "6", "7", "8"}), "\"-\" is not a whole number"},
        BadCase{FileOf({"$", "2", "3", "4", "5", "6", "7", "8"}), "\"$\""},
        // A damaged file's bytes are shown as UTF-8, DEL escaped, never sent to the terminal raw.
        BadCase{FileOf({"4\x7f\xe3", "2", "3", "4", "5", "6", "7", "8"}),
                "line 5: \"4\\x7F\xd0\xb3\" is not a whole number"},
        // A blank line after the eighth value is taken as the next label, so the real label
        // is read as the first value of level 2.
        BadCase{"h\nh\nh\nLevel 1\n1\n2\n3\n4\n5\n6\n7\n8\n\nLevel 2\n1\n",
                "line 14: \"Level\" is not a whole number"}));

TEST(LevelTuningFile, MissingFileIsReportedByName) {
    // The file is looked up relative to the working directory, which belongs to the whole process.
    // It is therefore kept here and put back at the end, or later tests would run in the wrong
    // place.
    const auto old = std::filesystem::current_path();
    const testing::OwnTempDir dir("rz-settings-missing");
    std::filesystem::current_path(dir.Path());
    FakePlatform fp;
    TForm1 form(fp.platform);
    try {
        LoadLevelSettings(form);
        // A fatal FAIL would return from here and skip the line that restores the working
        // directory.
        ADD_FAILURE() << "no error";
    } catch (const TSettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("Data/setting.txt"), std::string::npos) << e.what();
    }
    std::filesystem::current_path(old);
}

TEST(LevelTuningFile, LoadFillsBothArraysWithTheFileValues) {
    const auto old = std::filesystem::current_path();
    const testing::OwnTempDir dir("rz-settings-load");
    std::filesystem::create_directories(dir / "Data");
    // The stream is a temporary that closes at the end of this statement, so the contents are
    // written out before the form reads the file.
    std::ofstream(dir.Path() / "Data" / "setting.txt")
        << FileOf({"40", "5000", "6000", "7000", "8000", "9000", "10000", "6"});
    std::filesystem::current_path(dir.Path());
    FakePlatform fp;
    TForm1 form(fp.platform);
    LoadLevelSettings(form);
    std::filesystem::current_path(old);
    // The base array keeps the file's values for later recalculation, and the working array starts
    // as a copy of the same numbers.
    for (const TLevelSettings* a :
         {&form.G.Battle.BaseLevelSettings, &form.G.Battle.LevelSettings}) {
        EXPECT_EQ((*a)[0].Mushrooms, 40);
        EXPECT_EQ((*a)[0].SpawnIntervals[5], 10000);
        EXPECT_EQ((*a)[1].AllowedBreakthroughs, 2);
    }
}

// The second line of fields holds amounts added to the file's values; the infantry fields are
// final counts, which do not depend on the file.
struct DifficultyCase {
    std::uint8_t difficulty;
    std::int32_t mushrooms, mushroomInterval, enemyInterval, allowed;
    std::int32_t infantryLevel1, infantryLevel10, infantryLevel15;
};

class DifficultyArithmetic : public ::testing::TestWithParam<DifficultyCase> {};

TEST_P(DifficultyArithmetic, WorkingRecordsFromTheFileValues) {
    const DifficultyCase c = GetParam();
    TBattlefield b;
    // The base values are small enough for some results to fall below zero, which shows that they
    // are not raised to 0: 3 - 5 = -2 mushrooms at difficulty 0, and 400 - 500 = -100 for an enemy
    // interval at difficulty 2.
    for (TLevelSetting& l : b.BaseLevelSettings) {
        l.Mushrooms = 3;
        l.SpawnIntervals = {2000, 2100, 400, 400, 3000, 3100};
        l.AllowedBreakthroughs = 6;
    }
    b.LevelSettings = b.BaseLevelSettings;
    // ApplyDifficulty works from the base values, not from its earlier results. If it added to the
    // working values, the second pass would give -7 mushrooms at difficulty 0 instead of -2.
    for (int twice = 0; twice < 2; ++twice) {  // the same result however often they run
        DefaultLevelSettings(b, c.difficulty);
        ApplyDifficulty(b, c.difficulty);
    }
    for (int i = 0; i < 15; ++i) {
        const TLevelSetting& l = b.LevelSettings[static_cast<std::size_t>(i)];
        EXPECT_EQ(l.Mushrooms, 3 + c.mushrooms);
        // The first two intervals shift by the mushroom amount and the other four by the enemy
        // amount, which can have the opposite sign.
        EXPECT_EQ(l.SpawnIntervals[0], 2000 + c.mushroomInterval);
        EXPECT_EQ(l.SpawnIntervals[1], 2100 + c.mushroomInterval);
        EXPECT_EQ(l.SpawnIntervals[2], 400 + c.enemyInterval);
        EXPECT_EQ(l.SpawnIntervals[3], 400 + c.enemyInterval);
        EXPECT_EQ(l.SpawnIntervals[4], 3000 + c.enemyInterval);
        EXPECT_EQ(l.SpawnIntervals[5], 3100 + c.enemyInterval);
        EXPECT_EQ(l.AllowedBreakthroughs, 6 + c.allowed);
        EXPECT_EQ(l.Grenades, 15);
        // The images change every five levels: indexes 0 to 4, 5 to 9 and 10 to 14.
        const char* fon = i < 5 ? "fon_1" : i < 10 ? "fon_2" : "fon_3";
        const char* redut = i < 5 ? "redut_1" : i < 10 ? "redut_2" : "redut_3";
        EXPECT_EQ(l.BackgroundImage, fon);
        EXPECT_EQ(l.RedoubtImage, redut);
    }
    EXPECT_EQ(b.LevelSettings[0].Infantry, c.infantryLevel1);
    EXPECT_EQ(b.LevelSettings[9].Infantry, c.infantryLevel10);
    EXPECT_EQ(b.LevelSettings[14].Infantry, c.infantryLevel15);
    // The file's values stay untouched.
    EXPECT_EQ(b.BaseLevelSettings[0].Mushrooms, 3);
    EXPECT_EQ(b.BaseLevelSettings[0].Infantry, 0);
}

// The infantry counts fit one more man per level at difficulties 0 and 1 (25 + 9 = 34, 25 + 14 =
// 39) and two more at difficulty 2 (22 + 18 = 40, 22 + 28 = 50).
INSTANTIATE_TEST_SUITE_P(All, DifficultyArithmetic,
                         ::testing::Values(DifficultyCase{0, -5, -1000, 1000, 2, 25, 34, 39},
                                           DifficultyCase{1, 0, 0, 0, 0, 36, 45, 50},
                                           DifficultyCase{2, 5, 1000, -500, -2, 22, 40, 50}));

struct ExtremeCase {
    std::uint8_t difficulty;
    std::int32_t base;  // every file value
    std::int32_t mushrooms, mushroomInterval, enemyInterval, allowed;
};

// Worked out in a wider type and kept at the 32-bit ends: no file value overflows.
TEST(DifficultyArithmetic, ExtremeFileValuesStopAtThe32BitEnds) {
    constexpr std::int32_t kMin = INT32_MIN, kMax = INT32_MAX;
    // Only a shift past the end of the range is cut off; a shift inwards takes full effect. At
    // difficulty 0 the lowest value stays put when 5 is subtracted but rises by 1000 for the enemy
    // intervals.
    const std::vector<ExtremeCase> cases = {
        {0, kMin, kMin, kMin, kMin + 1000, kMin + 2},
        {0, kMax, kMax - 5, kMax - 1000, kMax, kMax},
        {1, kMin, kMin, kMin, kMin, kMin},
        {1, kMax, kMax, kMax, kMax, kMax},
        {2, kMin, kMin + 5, kMin + 1000, kMin, kMin},
        {2, kMax, kMax, kMax, kMax - 500, kMax - 2},
    };
    for (const ExtremeCase& c : cases) {
        // The cast is needed because a std::uint8_t would be printed as a character.
        SCOPED_TRACE(::testing::Message() << "difficulty " << int(c.difficulty) << ", " << c.base);
        TBattlefield b;
        for (TLevelSetting& l : b.BaseLevelSettings) {
            l.Mushrooms = c.base;
            l.SpawnIntervals.fill(c.base);
            l.AllowedBreakthroughs = c.base;
        }
        // The working array was not filled beforehand, so the numbers checked below must come from
        // the base values.
        ApplyDifficulty(b, c.difficulty);
        const TLevelSetting& l = b.LevelSettings[14];
        EXPECT_EQ(l.Mushrooms, c.mushrooms);
        EXPECT_EQ(l.SpawnIntervals[1], c.mushroomInterval);
        EXPECT_EQ(l.SpawnIntervals[5], c.enemyInterval);
        EXPECT_EQ(l.AllowedBreakthroughs, c.allowed);
    }
}

TEST(DifficultyArithmetic, AnUnknownDifficultyLeavesTheNumbersAlone) {
    TBattlefield b;
    b.LevelSettings[0].Infantry = 99;
    b.LevelSettings[0].Mushrooms = 7;
    // Differs from the working value of 7, so a plain copy of the base values would be noticed as
    // well.
    b.BaseLevelSettings[0].Mushrooms = 1;
    DefaultLevelSettings(b, 3);
    ApplyDifficulty(b, 3);
    EXPECT_EQ(b.LevelSettings[0].Infantry, 99);
    EXPECT_EQ(b.LevelSettings[0].Mushrooms, 7);
    // The grenades do not depend on the difficulty, so they are set even for an unknown one.
    EXPECT_EQ(b.LevelSettings[0].Grenades, 15);
}

// The lowest interval a file can hold spawns on the first tick, as every interval of 0 or less
// does, and the next one follows 1500 ticks later.
TEST_F(GameTest, TheLowestIntervalSpawnsOnTheFirstTick) {
    SetTuning(0, {3000, 3000, 3000, INT32_MIN, 3000, 3000}, 8);
    // Difficulty 1 adds nothing to the file's values, so the lowest interval reaches the timer
    // unchanged.
    StartGame(1, 1);
    SkipTitle();
    ASSERT_EQ(GP().SpawnTimers[3], INT32_MIN);
    Tick();
    EXPECT_EQ(GP().SpawnTimers[3], 1500);
    // The spawn replaces the level's working interval too, not just the running timer.
    EXPECT_EQ(Level().SpawnIntervals[3], 1500);
    // A timer that is not yet due goes down by one per tick, from 3000 to 2999.
    EXPECT_EQ(GP().SpawnTimers[0], 2999);
}

// The spawn timers of a level start come from the working values before the recomputation.
TEST_F(GameTest, FirstSpawnUsesTheIntervalsFromBeforeTheLevelStart) {
    SetTuning(40, {2000, 2000, 2000, 2000, 2000, 2000}, 8);
    StartGame(1, 0);  // easy, right after start-up: the file's (medium) values
    // The timer takes the interval as it stood before this start, 2000. Only then does easy change
    // the settings, to 2000 - 1000 = 1000 for mushrooms and 2000 + 1000 = 3000 for enemies.
    EXPECT_EQ(GP().SpawnTimers[0], 2000);
    EXPECT_EQ(Level().SpawnIntervals[0], 1000);
    EXPECT_EQ(Level().SpawnIntervals[2], 3000);
    GP().ClearAllSprites();
    StartGame(1, 2);  // hard after a game on easy: the easy values
    // The timers now show what the easy game left behind, while the new interval is worked out
    // from the file again: 2000 + 1000 = 3000, not 1000 + 1000.
    EXPECT_EQ(GP().SpawnTimers[0], 1000);
    EXPECT_EQ(GP().SpawnTimers[2], 3000);
    EXPECT_EQ(Level().SpawnIntervals[0], 3000);
}

}  // namespace
}  // namespace rz::test

namespace rz::test {
namespace {

TEST(LevelTuningFile, TheShippedFileReads) {
    std::ifstream in(std::string(RZ_GAME_DIR) + "/Data/setting.txt", std::ios::binary);
    if (!in) GTEST_SKIP() << "no game directory built";
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const TLevelSettings l = ReadLevelSettings(text, "Data/setting.txt");
    for (const TLevelSetting& level : l) {
        // Easy takes 5 mushrooms away and hard takes 2 allowed breakthroughs, so these limits
        // leave at least one of each at every difficulty.
        EXPECT_GT(level.Mushrooms, 5);
        EXPECT_GT(level.AllowedBreakthroughs, 2);
        for (std::int32_t interval : level.SpawnIntervals) EXPECT_GT(interval, 0);
    }
}

// A start-up without its tuning file shows a message naming the file and fails, instead of
// ending on an uncaught error.
TEST(LevelTuningFile, StartUpWithoutTheFileShowsAMessageAndFails) {
    const std::filesystem::path game(RZ_GAME_DIR);
    if (!std::filesystem::exists(game / "Data" / "data.vrk")) GTEST_SKIP() << "no game directory";
    // A new directory of the test's own: nothing the start-up writes can lead outside it.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "rz-settings-startup-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer.
    const std::filesystem::path dir = ::mkdtemp(pattern.data());
    std::filesystem::copy(game, dir, std::filesystem::copy_options::recursive);
    // Only the tuning file is removed from the full copy, so nothing else can be the reason for
    // the failed start-up.
    std::filesystem::remove(dir / "Data" / "setting.txt");
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    bool created = true;
    // Filled inside the inner scope, because the message list is gone once the platform is
    // destroyed. That scope also ends the form before the directory is left and deleted.
    std::vector<std::string> shown;
    {
        FakePlatform fp;
        TForm1 form(fp.platform);
        InstallGame(form);
        created = form.FormCreate();
        shown = fp.messageBox.shown;
    }
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(created);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Data/setting.txt"), std::string::npos) << shown[0];
}

}  // namespace
}  // namespace rz::test
