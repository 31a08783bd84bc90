// The level-tuning file and the exit screen's description as built, read by the game's rules.
#include <gtest/gtest.h>

#include "gameplay/LevelSetting.h"
#include "tests/tools/MkdataSupport.h"
#include "tools/mkdata/ExitConfig.h"
#include "tools/mkdata/TuningFile.h"

namespace rz {
namespace {

namespace fs = std::filesystem;
using namespace rz::mkdata;
// Tests two data files of the built game, the level tuning and the exit screen's description, with
// the builder's readers and range check, and the tuning also with the game's own reader. For
// either file one test reads the built bytes under kGame, and a table of hand-made texts pins what
// the reader accepts and refuses. The tuning texts are put together from Header, Block and Blocks,
// so that a case alters one spot of an otherwise good file. The tests share nothing but the
// constant path, and those that read from it need the game built first.
const fs::path kGame = RZ_GAME_DIR;

TEST(DataTuning, BuiltFileHoldsFifteenPlayableLevels) {
    std::array<TuningBlock, 15> blocks;
    std::string error;
    ASSERT_TRUE(ReadTuningFile(testing::ReadBytes(kGame / "Data/setting.txt"), blocks, error))
        << error;
    EXPECT_TRUE(CheckTuningRanges(blocks, error)) << error;
    // The war gets harder: each act allows fewer breakthroughs and sends riflemen and
    // sappers more often at its end than at its start.
    for (int act = 0; act < 3; ++act) {
        // An act is five consecutive levels, so the pairs compared are 0 and 4, 5 and 9, 10 and
        // 14.
        const TuningBlock& first = blocks[static_cast<std::size_t>(act * 5)];
        const TuningBlock& last = blocks[static_cast<std::size_t>(act * 5 + 4)];
        SCOPED_TRACE(act + 1);
        EXPECT_LT(last.breakthroughs, first.breakthroughs);
        // Intervals 0 and 1 are left out, as nothing here requires them to shrink within an act. A
        // smaller interval means more frequent spawning.
        for (std::size_t k = 2; k < 6; ++k) EXPECT_LT(last.intervals[k], first.intervals[k]);
    }
    EXPECT_LT(blocks[14].intervals[3], blocks[0].intervals[3]);
    EXPECT_GE(blocks[10].mushrooms, blocks[0].mushrooms);
}

// The builder checks the file with its own reader; the game must read the same numbers.
TEST(DataTuning, GameReadsWhatTheBuilderChecked) {
    const std::string text = testing::ReadBytes(kGame / "Data/setting.txt");
    std::array<TuningBlock, 15> blocks;
    std::string error;
    ASSERT_TRUE(ReadTuningFile(text, blocks, error)) << error;
    // Both readers get the same string, so a mismatch below can only come from how they parse it.
    const TLevelSettings game = ReadLevelSettings(text, "Data/setting.txt");
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(game[i].Mushrooms, blocks[i].mushrooms);
        EXPECT_EQ(game[i].AllowedBreakthroughs, blocks[i].breakthroughs);
        for (std::size_t k = 0; k < 6; ++k)
            EXPECT_EQ(game[i].SpawnIntervals[k], blocks[i].intervals[k]);
    }
}

std::string Header() {
    return "h1\nh2\nh3\n";
}
// Nine lines: a label, the mushroom count, six intervals and the allowed breakthroughs. Cases
// below cut this text by character offset: the label line takes 6 characters and the default count
// 3 more, so a change to either breaks their substr(6) or substr(9).
std::string Block(const std::string& first = "30") {
    return "label\n" + first + "\n1500\n1500\n3000\n3000\n3000\n3000\n8\n";
}
std::string Blocks(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += Block();
    return s;
}

TEST(DataTuning, ReaderFollowsTheGamesRules) {
    struct Case {
        const char* what;
        std::string text;
        bool ok;
        int firstMushrooms;
    };
    // A label is one whole line, even an empty one, while blank lines before a value are skipped.
    // That is why a blank line before a label fails: it is taken as the label, and the word
    // "label" then stands where a number is due. $20 is 2 * 16 = 32, -0x10 is -16, and 4294967296
    // is 2 to the 32nd, one more than 32 bits can hold.
    const Case cases[] = {
        {"plain", Header() + Blocks(15), true, 30},
        {"comment after a value", Header() + Block("31 mushrooms here") + Blocks(14), true, 31},
        {"blank lines and indentation before a value",
         Header() + "label\n\n   \t32\n" + Block().substr(9) + Blocks(14), true, 32},
        {"hexadecimal", Header() + Block("$20") + Blocks(14), true, 32},
        {"0x and a sign", Header() + Block("-0x10") + Blocks(14), true, -16},
        {"label holding nothing", Header() + "\n" + Block().substr(6) + Blocks(14), true, 30},
        {"blank line before a label", Header() + Block() + "\n" + Blocks(14), false, 0},
        {"word for a number", Header() + Block("many") + Blocks(14), false, 0},
        {"too large", Header() + Block("4294967296") + Blocks(14), false, 0},
        {"file ends early", Header() + Blocks(14), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<TuningBlock, 15> blocks;
        std::string error;
        EXPECT_EQ(ReadTuningFile(c.text, blocks, error), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(blocks[0].mushrooms, c.firstMushrooms);
        }
    }
}

TEST(DataTuning, RangesKeepEveryDifficultyPlayable) {
    std::array<TuningBlock, 15> blocks;
    std::string error;
    // The default block has to pass the range check first, so that a refusal below is due to the
    // one field changed.
    ASSERT_TRUE(ReadTuningFile(Header() + Blocks(15), blocks, error));
    ASSERT_TRUE(CheckTuningRanges(blocks, error)) << error;
    auto broken = blocks;
    broken[3].mushrooms = 5;  // easy would place none
    EXPECT_FALSE(CheckTuningRanges(broken, error));
    // Index 3 is reported as level 4, since messages count levels from 1.
    EXPECT_NE(error.find("level 4"), std::string::npos) << error;
    broken = blocks;
    broken[0].intervals[1] = 1000;  // easy would spawn prize mushrooms every tick
    EXPECT_FALSE(CheckTuningRanges(broken, error));
    broken = blocks;
    broken[0].intervals[4] = 500;  // hard would spawn sappers every tick
    EXPECT_FALSE(CheckTuningRanges(broken, error));
    broken = blocks;
    broken[14].breakthroughs = 2;  // hard would be overrun at once
    EXPECT_FALSE(CheckTuningRanges(broken, error));
    // No fresh copy is needed because the same field is overwritten. 2 is too few and 14 too many,
    // while the 8 of the default block passes.
    broken[14].breakthroughs = 14;
    EXPECT_FALSE(CheckTuningRanges(broken, error));
}

TEST(DataExitScreen, BuiltDescriptionIsValidAndItsPicturesFit) {
    ExitConfig c;
    std::string error;
    ASSERT_TRUE(ReadExitConfig(testing::ReadBytes(kGame / "wdata/config.ini"), c, error)) << error;
    int w = 0, h = 0;
    ASSERT_TRUE(testing::PngSize(testing::ReadBytes(kGame / c.background), w, h)) << c.background;
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    ASSERT_FALSE(c.buttons.empty());
    EXPECT_EQ(c.buttons.back().action, "exit");
    for (const ExitButton& b : c.buttons) {
        // All three pictures are held to the size of the normal box, so the size stays the same
        // whatever state the button shows.
        for (const std::string& pic : {b.normalPicture, b.hoverPicture, b.inactivePicture}) {
            SCOPED_TRACE(pic);
            ASSERT_TRUE(testing::PngSize(testing::ReadBytes(kGame / pic), w, h));
            EXPECT_EQ(w, b.normal.w);
            EXPECT_EQ(h, b.normal.h);
        }
        EXPECT_LE(b.normal.w, 256);
        EXPECT_LE(b.normal.h, 256);
        EXPECT_GE(b.normal.x, 0);
        EXPECT_LE(b.normal.x + b.normal.w, 800);
        EXPECT_LE(b.normal.y + b.normal.h, 600);
        // An action other than exit is a path relative to the game folder.
        if (b.action != "exit") {
            EXPECT_TRUE(fs::exists(kGame / b.action)) << b.action;
            EXPECT_EQ(b.action.find(".."), std::string::npos);
        }
    }
    EXPECT_EQ(c.seconds, 5);
    EXPECT_GT(c.counterX, 0);
    EXPECT_LT(c.counterX, 800);
    EXPECT_GT(c.counterY, 0);
    EXPECT_LT(c.counterY, 600);
}

TEST(DataExitScreen, ReaderFollowsTheGamesRules) {
    const std::string tail = "400 300\n5\n255 255 255\n";
    // The exit button has three boxes and three pictures; a link, as in the third case, has two of
    // both and then its action. The first line here is 10 characters long, which is what
    // substr(10) drops where a case supplies its own.
    const std::string exitButton = "1 2 30 40\n1 2 30 40\n1 2 30 40\nn.png\nh.png\ni.png\n";
    struct Case {
        const char* what;
        std::string text;
        bool ok;
        std::size_t buttons;
        bool fixedSize;
    };
    // The line after the tail is a marker: exactly TRUE turns the fixed size on, and a font size
    // must then follow. Other text there leaves it off, but a line starting with byte 0x1A fails
    // the file where "x" does not. The numbers of a box are parted by a single blank, and words
    // after the fourth are ignored.
    const Case cases[] = {
        {"exit button only", "1\nback.png\n" + exitButton + tail + "TRUE\n40\n", true, 1, true},
        {"no buttons", "0\nback.png\n" + tail + "no\n", true, 0, false},
        {"a link before the exit",
         "2\nback.png\n1 2 3 4\n1 2 3 4\nln.png\nlh.png\nplay.url\n" + exitButton + tail + "x\n",
         true, 2, false},
        {"comment after the numbers",
         "1 button\n  back.png\n1 2 30 40 the hover box\n" + exitButton.substr(10) + tail +
             "TRUE\n40\n",
         true, 1, true},
        {"CR LF line ends", "0\r\nback.png\r\n400 300\r\n5\r\n1 2 3\r\nTRUE\r\n20\r\n", true, 0,
         true},
        {"lower-case true is no marker", "0\nback.png\n" + tail + "true\n", true, 0, false},
        {"TRUE with a trailing blank is no marker", "0\nback.png\n" + tail + "TRUE \n", true, 0,
         false},
        {"empty file", "", false, 0, false},
        {"blank first line", "   \nback.png\n", false, 0, false},
        {"no background", "0\n\n" + tail + "x\n", false, 0, false},
        {"two blanks between numbers",
         "1\nback.png\n1  2 30 40\n" + exitButton.substr(10) + tail + "x\n", false, 0, false},
        {"three numbers for a box", "1\nback.png\n1 2 30\n" + exitButton.substr(10) + tail + "x\n",
         false, 0, false},
        {"font size missing after TRUE", "0\nback.png\n" + tail + "TRUE\n", false, 0, false},
        {"end of file byte", "0\nback.png\n" + tail + "\x1aTRUE\n", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExitConfig config;
        std::string error;
        ASSERT_EQ(ReadExitConfig(c.text, config, error), c.ok) << error;
        if (!c.ok) continue;
        EXPECT_EQ(config.buttons.size(), c.buttons);
        EXPECT_EQ(config.fixedFontSize, c.fixedSize);
        // This holds for the indented and the CR LF case too, so neither leading blanks nor the
        // carriage return end up in the name.
        EXPECT_EQ(config.background, "back.png");
    }
}

}  // namespace
}  // namespace rz
