// A mistake in any source of the data set stops the build with a message that names the file
// and what is wrong, instead of shipping a broken game directory.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/tools/MkdataSupport.h"

namespace rz {
namespace {

namespace fs = std::filesystem;

// One mistake: the file to replace, the only step to run, and a piece of the message it must give.
struct BadSource {
    // Used twice: as the argument of --steps and in the "mkdata: <step>: " prefix looked for on
    // stderr.
    const char* step;
    const char* file;  // under data/, replaced by the text
    const char* text;
    // Searched for as a substring, so it may be a whole message or only its telling part.
    const char* expected;
};

TEST(MkdataSources, MistakesNameTheFileAndTheLine) {
    // The numbers in the messages follow from the texts. "c4:8 d4:4" fills 8 + 4 = 12 of 16 rows,
    // and the song's "1 s" is its length cut to whole seconds by RunMusic. Each text should reach
    // the fault it is meant for before any other stops the step.
    const BadSource cases[] = {
        {"particles", "particles/Cursor.txt", "PatternStart 0\nSpeedMax fast\n",
         "data/particles/Cursor.txt: line 2: SpeedMax: \"fast\" is not a number"},
        {"particles", "particles/Cursor.txt", "PatternStart 0\n",
         "data/particles/Cursor.txt: PatternEnd is missing"},
        {"particles", "particles/Cursor.txt", "Colour 1 2 3 4\n",
         "line 1: no template field is called \"Colour\""},
        {"particles", "particles/Cursor.txt", "ColorStart 1 2 3\n", "ColorStart takes 4 values"},
        {"particles", "particles/Cursor.txt", "AlignToMotion 300\n", "from 0 to 255"},
        {"tuning", "tuning/setting.txt", "a\nb\nc\nlevel 1\n30\n",
         "data/tuning/setting.txt: the file ends before value 2 of level 1"},
        {"sounds", "sounds/check.txt", "length 0.1\nlayer sine amp=1\n",
         "data/sounds/check.txt: line 2: a sine layer needs freq"},
        {"sounds", "sounds/check.txt", "length 0.1\nlayer sine freq=h4\n",
         "data/sounds/check.txt: line 2: bad value in \"freq=h4\""},
        {"sounds", "sounds/shoot.txt", "layer noise\n",
         "data/sounds/shoot.txt: the recipe needs a length"},
        {"music", "music/2.txt",
         "rows 16\ninstrument a square\nchannel one a\nsection A\none: c4:8 d4:4\norder A\n",
         "data/music/2.txt: line 5: one fills 12 of the section's 16 rows"},
        {"music", "music/3.txt",
         "rows 16\ninstrument a square\nchannel one a\nsection A\none: c4:16\norder A\n",
         "data/music/3.txt: the song lasts 1 s, less than 30"},
        {"music", "music/4.txt",
         "rows 16\ninstrument a square\nchannel one a\nsection A\none: [c4:4 x2\norder A\n",
         "data/music/4.txt: line 5: a [ is not closed"},
        {"music", "music/1.txt",
         "rows 16\ninstrument a square\nchannel one a\nsection A\none: q4:16\n",
         "line 5: \"q4\" is neither a note nor an instrument"},
        {"exit screen", "exit/config.ini", "1\nwdata/background.png\n1 2 3\n",
         "data/exit/config.ini: line 3: only 3 of 4 numbers"},
        {"exit screen", "exit/config.ini", "0\nwdata/nothing.png\n400 300\n5\n1 2 3\nno\n",
         "the background \"wdata/nothing.png\" is not one of the pictures"},
        {"exit screen", "exit/config.ini",
         "1\nwdata/background.png\n1 2 100 60\n1 2 100 60\n1 2 100 60\nwdata/exit_normal.png\n"
         "wdata/exit_hover.png\nwdata/exit_inactive.png\n400 300\n5\n1 2 3\nno\n",
         "\"wdata/exit_normal.png\" is 200 x 60, not 100 x 60"},
        {"exit screen", "exit/config.ini",
         "2\nwdata/background.png\n1 2 200 60\n1 2 200 "
         "60\nwdata/exit_normal.png\nwdata/exit_hover.png\n"
         "../../etc/passwd\n1 2 200 60\n1 2 200 60\n1 2 200 60\nwdata/exit_normal.png\n"
         "wdata/exit_hover.png\nwdata/exit_inactive.png\n400 300\n5\n1 2 3\nno\n",
         "the link \"../../etc/passwd\" is not a file inside the game directory"},
    };
    const fs::path root = testing::FreshTempDir("mkdata_badsource");
    // The directory has to be called data: messages name a source relative to the parent of the
    // data directory, which gives the "data/..." in the expected texts.
    const fs::path data = root / "data";
    // The cases overwrite files, so they work on a copy and leave the source tree alone.
    fs::copy(fs::path(RZ_SOURCE_DIR) / "data", data, fs::copy_options::recursive);
    for (const BadSource& c : cases) {
        SCOPED_TRACE(c.expected);
        const fs::path file = data / c.file;
        const std::string original = testing::ReadBytes(file);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before mkdata reads it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        // The command goes through a shell, so the step is quoted: "exit screen" holds a space and
        // would otherwise split into two arguments.
        const auto r =
            testing::RunMkdata(std::string("--steps=\"") + c.step + "\" \"" + data.string() +
                               "\" \"" + (root / "game").string() + "\"");
        // Exactly 1 tells a reported mistake from a shell that cannot find the program (127) and
        // from RunMkdata's -1 for an abnormal end.
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.errors.find(c.expected), std::string::npos) << r.errors;
        EXPECT_NE(r.errors.find(std::string("mkdata: ") + c.step + ": "), std::string::npos)
            << r.errors;
        // All cases share the copy, so each must put its file back. RunMusic reads songs 1 to 4 in
        // order and stops at the first fault: a 2.txt left broken would hide the mistake in 3.txt.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << original;
    }
    // The checks in the loop are EXPECTs, so a failed case still gets its file restored and the
    // run still comes to this cleanup.
    fs::remove_all(root);
}

}  // namespace
}  // namespace rz
