/*
 * Checks how the settings file is written, read back and repaired. Some tests call WriteConfig and
 * ReadConfig on a bare Values, so that single lines can be swapped before reading; the others
 * start a TForm1 on a fake platform and look at its variables and at the files in the current
 * directory. Lines are addressed by index from 0: six settings, sixty high-score lines from index
 * 6, the profile count at 66, the current profile at 67, the profile names, the key count and the
 * keys. Each profile therefore moves the key lines down by one. The last tests start the game in a
 * directory it cannot write to, and so change permissions, the environment and the current
 * directory for a while.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "shell/ConfigFile.h"
#include "shell/TextEncoder.h"
#include "tests/platform/ChildProcess.h"
#include "tests/shell/ShellFixture.h"

namespace rz {
namespace {

using testing::ReadFile;
using testing::WriteFile;

// Text after the last CR LF is not returned but fails the test. Empty input gives no lines, and an
// empty line in the middle gives an empty string, so indexes stay in step with the file.
std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", pos);
        EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
        // EXPECT_NE does not stop the function, so the loop has to end here: npos + 2 wraps round
        // to 1, and the scan would start again near the beginning.
        if (end == std::string::npos) break;
        lines.push_back(bytes.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

// Undoes SplitLines, ending the last line as well. An empty vector gives a file of no bytes.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

// Builds a number line as the writer does: the digits are filled with percent signs to ten
// characters and then encoded, so 250 becomes "250%%%%%%%" before the encoding. Negative numbers
// work too.
std::string Number(int n) {
    return EncodeText(FillPercent(std::to_string(n), 10));
}

// The variables of one form, without a form.
struct Values {
    TGameVars G;
    std::array<std::string, 10> Players;
    std::array<THighScoreEntry, 11> HighScores;
    // The result refers to this object's members, which is how ReadConfig can fill them in. The
    // Values must outlive what is returned here.
    ConfigValues Ref() { return {G, Players, HighScores}; }
};

class ConfigTest : public testing::FormTest {};

TEST_F(ConfigTest, StartWithoutConfigShowsTheDefaults) {
    ASSERT_TRUE(Create());
    const TGameVars& g = form->G;
    EXPECT_EQ(g.MusicVolume, 250);
    EXPECT_EQ(g.EffectsVolume, 250);
    EXPECT_TRUE(g.Antialias);
    EXPECT_TRUE(fake.canvas.Antialias());
    EXPECT_FALSE(g.FullScreen);
    EXPECT_TRUE(fake.device.windowed);
    EXPECT_EQ(g.PlayerCount, 0);
    EXPECT_EQ(g.CurrentPlayer, 0);
    EXPECT_EQ(g.KeyCount, 4);
    EXPECT_EQ((std::vector<int>(g.Keys.begin(), g.Keys.begin() + 4)),
              (std::vector<int>{39, 37, 32, 38}));
    EXPECT_EQ((std::vector<int>(g.DefaultKeys.begin(), g.DefaultKeys.begin() + 4)),
              (std::vector<int>{39, 37, 32, 38}));
    EXPECT_EQ(form->GetScore(), 0);
    // Starting up with the defaults does not write a file; only a save creates one.
    EXPECT_FALSE(std::filesystem::exists("Config.cfg"));
}

// The player's name comes from the current profile at start-up: the name line of the file is
// replaced at once, also by the empty name when there are no profiles.
TEST(ConfigStartUp, ThePlayerNameIsTheCurrentProfiles) {
    const struct {
        std::vector<std::string> profiles;
        int current;
        std::string expected;
    } cases[] = {
        {{"Petya", "Kolya", "Anya"}, 1, "Kolya"},
        {{"Petya", "Kolya", "Anya"}, 2, "Anya"},
        {{"Petya"}, 0, "Petya"},
        {{}, 0, ""},
    };
    for (const auto& c : cases) {
        // Each case gets its own directory, so the Config.cfg of one case is not there for the
        // next.
        testing::TempGameDir dir;
        testing::WriteEmptyArchives();
        Values out;
        // Stored as the name line of the file. It matches no profile, so if it survives the
        // start-up the name was not taken from the list.
        out.G.PlayerName = "Stale";
        out.G.PlayerCount = static_cast<std::int32_t>(c.profiles.size());
        out.G.CurrentPlayer = c.current;
        for (std::size_t i = 0; i < c.profiles.size(); ++i) out.Players[i] = c.profiles[i];
        WriteFile("Config.cfg", WriteConfig(out.Ref()));
        FakePlatform fake;
        fake.random.SetFallback(0);
        TForm1 form(fake.platform);
        ASSERT_TRUE(form.FormCreate());
        EXPECT_EQ(form.G.PlayerName, c.expected) << c.current;
        EXPECT_EQ(form.G.CurrentPlayer, c.current);
    }
}

// Rows and difficulties count from 1, so element 0 of each array is left out. The form is used
// before Create here, since ResetHighScores needs no start-up.
TEST_F(ConfigTest, DefaultTableIsVanyaFromThousandToHundred) {
    form->ResetHighScores();
    for (std::size_t d = 1; d <= 3; ++d) {
        for (std::size_t row = 1; row <= 10; ++row) {
            EXPECT_EQ(form->HighScores[row].Place[d], std::to_string(row));
            EXPECT_EQ(form->HighScores[row].Name[d], cp1251("Ваня"));
            // Row 1 gives 1100 - 100 = 1000 and row 10 gives 1100 - 1000 = 100.
            EXPECT_EQ(form->HighScores[row].Score[d], std::to_string(1100 - 100 * row));
        }
    }
}

// The count is 6 settings + 60 high-score lines (10 rows, 3 difficulties, a name and a score each)
// + 2 profile lines + 0 names + 1 key count + 4 keys = 73.
TEST_F(ConfigTest, DefaultsGiveSeventyThreeLines) {
    ASSERT_TRUE(Create());
    ASSERT_TRUE(form->SaveConfig());
    const std::vector<std::string> lines = SplitLines(ReadFile("Config.cfg"));
    ASSERT_EQ(lines.size(), 73u);
    EXPECT_EQ(lines[0], EncodeText("false"));  // windowed
    EXPECT_EQ(lines[1], EncodeText("true"));   // antialiasing
    EXPECT_EQ(lines[2], Number(250));
    EXPECT_EQ(lines[4], "");  // no country
    EXPECT_EQ(lines[5], "");  // no player name
    // Row 1 of the first difficulty: the name, then its score on the next line. Both are four
    // bytes long and are filled with one percent sign to five before they are encoded.
    EXPECT_EQ(lines[6], EncodeText(cp1251("Ваня%")));
    EXPECT_EQ(lines[7], EncodeText("1000%"));
    // With no profiles the count and the current profile are both 0, and the key count follows at
    // once at index 68.
    EXPECT_EQ(lines[66], Number(0));
    EXPECT_EQ(lines[67], Number(0));
    EXPECT_EQ(lines[68], Number(4));
    EXPECT_EQ(lines[72], Number(38));
    // An encoded line may hold only characters of the symbol alphabet; empty lines pass as well.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find_first_not_of(kSymbolAlphabet), std::string::npos) << line;
    EXPECT_FALSE(std::filesystem::exists("Config.cfg.tmp"));
}

TEST_F(ConfigTest, SaveThenLoadGivesTheSameState) {
    ASSERT_TRUE(Create());
    TGameVars& g = form->G;
    // Only the fakes are changed, not g.FullScreen or g.Antialias. SaveConfig has to copy both
    // states into the variables, which is checked after the save.
    fake.device.windowed = false;     // the writer asks the device
    fake.canvas.SetAntialias(false);  // and the canvas
    g.MusicVolume = 75;
    g.EffectsVolume = 0;
    g.Country = cp1251("Россия");
    g.PlayerCount = 3;
    form->Players[0] = "Vova";
    form->Players[1] = cp1251("Петя");
    form->Players[2] = "the longest, 16!";  // as long as the boxes take
    g.CurrentPlayer = 2;
    g.PlayerName = form->Players[2];
    form->HighScores[3].Name[2] = "Masha";
    form->HighScores[3].Score[2] = "12345";
    form->HighScores[10].Name[3] = cp1251("Ёжик");
    g.Keys = {68, 65, 17, 87};
    ASSERT_TRUE(form->SaveConfig());
    EXPECT_TRUE(g.FullScreen);
    EXPECT_FALSE(g.Antialias);
    // Three profile names are added to the 73 lines of a file without profiles.
    EXPECT_EQ(SplitLines(ReadFile("Config.cfg")).size(), 76u);

    // A second form with fresh fakes reads the same directory, so whatever it shows can only come
    // from the file or from its defaults.
    FakePlatform fake2;
    TForm1 again(fake2.platform);
    ASSERT_TRUE(again.FormCreate());
    EXPECT_TRUE(again.G.FullScreen);
    EXPECT_FALSE(fake2.device.windowed);  // the stored choice is applied at start-up
    EXPECT_FALSE(again.G.Antialias);
    EXPECT_FALSE(fake2.canvas.Antialias());
    EXPECT_EQ(again.G.MusicVolume, 75);
    EXPECT_EQ(again.G.EffectsVolume, 0);
    EXPECT_EQ(again.G.Country, g.Country);
    EXPECT_EQ(again.G.PlayerCount, 3);
    EXPECT_EQ(again.Players, form->Players);
    EXPECT_EQ(again.G.CurrentPlayer, 2);
    EXPECT_EQ(again.G.PlayerName, "the longest, 16!");
    for (std::size_t row = 1; row <= 10; ++row) {
        EXPECT_EQ(again.HighScores[row].Name, form->HighScores[row].Name) << row;
        EXPECT_EQ(again.HighScores[row].Score, form->HighScores[row].Score) << row;
    }
    EXPECT_EQ(again.G.Keys, g.Keys);
    EXPECT_EQ(again.G.KeyCount, 4);
    // Bound keys left their pools at start-up.
    EXPECT_FALSE(again.CharKeyPool.test('D'));
    // The bound codes 68, 65 and 87 are the letters D, A and W, so these letters may not be
    // offered again for another action.
    EXPECT_FALSE(again.CharKeyPool.test('A'));
    EXPECT_FALSE(again.CharKeyPool.test('W'));
    EXPECT_FALSE(again.SpecialKeyPool.test(17));
    // 32 and 39 are default keys that the stored bindings no longer use, so they have to be free
    // in the pool.
    EXPECT_TRUE(again.SpecialKeyPool.test(32));
    EXPECT_TRUE(again.SpecialKeyPool.test(39));
    EXPECT_FALSE(std::filesystem::exists("Config.cfg.bad"));
}

// The percent sign is also the filler, so one at the end of a text cannot be told from padding.
// Saving strips it from the variables in memory too, and the running game then agrees with what
// the next start will read.
TEST_F(ConfigTest, TrailingPercentOfCountryAndNameIsLostOnTheVariables) {
    ASSERT_TRUE(Create());
    form->G.Country = "50%";
    form->G.PlayerName = "ab%%";
    ASSERT_TRUE(form->SaveConfig());
    EXPECT_EQ(form->G.Country, "50");
    EXPECT_EQ(form->G.PlayerName, "ab");
    const std::vector<std::string> lines = SplitLines(ReadFile("Config.cfg"));
    ASSERT_GE(lines.size(), 5u);
    // "50" filled to five characters is "50%%%"; the percent sign that was typed is lost among the
    // filler.
    EXPECT_EQ(lines[4], EncodeText("50%%%"));
}

// Only the exact text "false" turns a setting off. Capitals, an empty line, a missing letter and
// even a trailing filler sign all read as true, and none of them counts as damage.
TEST(ConfigFile, YesNoLinesAreTrueUnlessFalse) {
    struct Case {
        std::string line;
        bool value;
    };
    const Case cases[] = {{EncodeText("false"), false}, {EncodeText("true"), true},
                          {EncodeText("FALSE"), true},  {"", true},
                          {EncodeText("false%"), true}, {EncodeText("fals"), true}};
    for (const Case& c : cases) {
        Values v;
        v.G.FullScreen = !c.value;
        v.G.Antialias = !c.value;
        std::vector<std::string> lines = SplitLines(WriteConfig(v.Ref()));
        // Both yes/no lines are replaced after writing, so the result depends on c.line alone and
        // not on what v held.
        lines[0] = lines[1] = c.line;
        Values in;
        EXPECT_FALSE(ReadConfig(JoinLines(lines), in.Ref()).damaged);
        EXPECT_EQ(in.G.FullScreen, c.value) << c.line;
        EXPECT_EQ(in.G.Antialias, c.value) << c.line;
    }
}

// An empty line means different things by place: for the country it is a real value that replaces
// the old one, for a high score it leaves the variable as it was.
TEST(ConfigFile, EmptyHighScoreLineKeepsTheRowButEmptyCountryIsKept) {
    Values v;
    for (std::size_t row = 1; row <= 10; ++row) v.HighScores[row].Name[1] = "old";
    std::vector<std::string> lines = SplitLines(WriteConfig(v.Ref()));
    lines[4] = "";                   // country
    lines[6] = "";                   // row 1 easy name
    lines[7] = EncodeText("77777");  // row 1 easy score
    // The rows of one difficulty follow each other, two lines to a row, so row 2 begins two lines
    // after row 1. It shows that the empty name did not shift the lines behind it.
    lines[8] = EncodeText("Kolya");  // row 2 easy name
    Values in;
    in.G.Country = "before";
    in.HighScores[1].Name[1] = cp1251("Ваня");
    EXPECT_FALSE(ReadConfig(JoinLines(lines), in.Ref()).damaged);
    EXPECT_EQ(in.G.Country, "");
    EXPECT_EQ(in.HighScores[1].Name[1], cp1251("Ваня"));
    EXPECT_EQ(in.HighScores[1].Score[1], "77777");
    EXPECT_EQ(in.HighScores[2].Name[1], "Kolya");
}

// The writer ends lines with CR LF, but the reader has to accept a bare line feed without calling
// the file damaged.
TEST(ConfigFile, LineFeedOnlyFilesReadToo) {
    Values v;
    v.G.MusicVolume = 125;
    std::string bytes = WriteConfig(v.Ref());
    std::string lf;
    for (char c : bytes)
        if (c != '\r') lf += c;
    Values in;
    EXPECT_FALSE(ReadConfig(lf, in.Ref()).damaged);
    EXPECT_EQ(in.G.MusicVolume, 125);
}

// A file with two profiles and five keys; each case damages it and says what must come out.
TEST(ConfigFile, DamagedFilesKeepWhatReadsCleanly) {
    Values base;
    base.G.MusicVolume = 100;
    base.G.EffectsVolume = 50;
    base.G.Country = "Land";
    base.G.PlayerCount = 2;
    base.Players[0] = "Ann";
    base.Players[1] = "Bob";
    base.G.CurrentPlayer = 1;
    base.G.KeyCount = 5;
    base.G.Keys = {68, 65, 17, 87, 13};
    // Fills the names up to row 10 of the last difficulty, so that "Z" there shows the reader got
    // through the whole table.
    for (std::size_t row = 1; row <= 10; ++row)
        for (std::size_t d = 1; d <= 3; ++d) base.HighScores[row].Name[d] = "Z";
    // With two profiles the names are at 68 and 69, the key count at 70 and the keys at 71 to 75,
    // which makes 76 lines. The indexes in the cases below rest on this.
    const std::vector<std::string> good = SplitLines(WriteConfig(base.Ref()));
    ASSERT_EQ(good.size(), 76u);

    // The initial values are those of the undamaged file, so a case names only what its damage
    // changes.
    struct Expect {
        int music = 100, effects = 50, players = 2, current = 1, keyCount = 5;
        std::array<int, 5> keys{68, 65, 17, 87, 13};
        std::string lastScoreName = "Z";  // row 10, hard
        std::string country = "Land";
    };
    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> damage;
        int badLine;
        Expect expect;
    };
    // What remains when nothing can be read: the volumes Values starts with, and the keys and the
    // score name that the loop below sets before reading.
    const Expect defaults{250, 250, 0, 0, 4, {39, 37, 32, 38, 0}, "Default", ""};
    // Takes the expectation by value, so changing it for one case leaves defaults untouched for
    // the others.
    auto with = [](Expect e, auto change) {
        change(e);
        return e;
    };
    const std::vector<Case> cases = {
        {"music volume not a number", [](auto& l) { l[2] = EncodeText("12x%%%%%%%"); }, 3,
         with(Expect{}, [](Expect& e) { e.music = 250; })},
        {"effects volume with a leading zero byte", [](auto& l) { l[3] = EncodeText("50"); }, 4,
         with(Expect{}, [](Expect& e) { e.effects = 250; })},
        {"ends inside the high scores", [](auto& l) { l.resize(40); }, 41,
         with(defaults,
              [](Expect& e) {
                  e.music = 100;
                  e.effects = 50;
                  e.country = "Land";
              })},
        {"empty file", [](auto& l) { l.clear(); }, 1, defaults},
        {"profile count not a number", [](auto& l) { l[66] = EncodeText("two%%"); }, 67,
         with(Expect{},
              [](Expect& e) {
                  // Without a count the reader cannot tell where the names end and the keys begin,
                  // so the keys stay at their defaults too.
                  e.players = 0;
                  e.current = 0;
                  e.keyCount = 4;
                  e.keys = {39, 37, 32, 38, 0};
              })},
        {"profile count negative",
         [](auto& l) {
             // A negative count is read as 0 names. The two names are taken out so that the key
             // count comes next, and the keys are therefore still expected to be read.
             l[66] = Number(-3);
             l.erase(l.begin() + 68, l.begin() + 70);
         },
         67,
         with(Expect{},
              [](Expect& e) {
                  e.players = 0;
                  e.current = 0;
              })},
        {"current profile past the last", [](auto& l) { l[67] = Number(7); }, 68,
         with(Expect{}, [](Expect& e) { e.current = 1; })},
        {"current profile not a number", [](auto& l) { l[67] = EncodeText("x"); }, 68,
         with(Expect{}, [](Expect& e) { e.current = 0; })},
        {"ends inside the profiles", [](auto& l) { l.resize(69); }, 70,
         with(Expect{},
              [](Expect& e) {
                  // One of the two names is there, so one profile is kept. The stored current
                  // profile 1 would be past the end and comes down to 0.
                  e.players = 1;
                  e.current = 0;
                  e.keyCount = 4;
                  e.keys = {39, 37, 32, 38, 0};
              })},
        {"key count above 21 and the file ends", [](auto& l) { l[70] = Number(99); }, 71, Expect{}},
        {"key count 2",
         [](auto& l) {
             // Cuts the file after the two keys at 71 and 72, so that it agrees with its own
             // count.
             l[70] = Number(2);
             l.resize(73);
         },
         71,
         with(Expect{},
              [](Expect& e) {
                  // Four is the least number of keys. The two stored ones are taken, and the third
                  // and fourth keep their earlier values 32 and 38.
                  e.keyCount = 4;
                  e.keys = {68, 65, 32, 38, 0};
              })},
        {"a key not a number", [](auto& l) { l[72] = EncodeText("??"); }, 73,
         with(Expect{}, [](Expect& e) { e.keys[1] = 37; })},
        {"ends inside the keys", [](auto& l) { l.resize(74); }, 75,
         with(Expect{},
              [](Expect& e) {
                  // Three keys are read before the end. The count goes up to the minimum of four,
                  // and the fourth key keeps its default 38.
                  e.keyCount = 4;
                  e.keys = {68, 65, 17, 38, 0};
              })},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = good;
        c.damage(lines);
        Values in;
        // Set before reading, so that a value the reader leaves alone can be told from one it has
        // overwritten. The elements after the fourth key are 0.
        in.G.Keys = {39, 37, 32, 38};
        in.HighScores[10].Name[3] = "Default";
        const ConfigProblem p = ReadConfig(JoinLines(lines), in.Ref());
        EXPECT_TRUE(p.damaged) << c.what;
        EXPECT_EQ(p.line, c.badLine) << c.what << ": " << p.what;
        EXPECT_FALSE(p.what.empty()) << c.what;
        const Expect& e = c.expect;
        EXPECT_EQ(in.G.MusicVolume, e.music) << c.what;
        EXPECT_EQ(in.G.EffectsVolume, e.effects) << c.what;
        EXPECT_EQ(in.G.Country, e.country) << c.what;
        EXPECT_EQ(in.G.PlayerCount, e.players) << c.what;
        EXPECT_EQ(in.G.CurrentPlayer, e.current) << c.what;
        EXPECT_EQ(in.G.KeyCount, e.keyCount) << c.what;
        for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(in.G.Keys[k], e.keys[k]) << c.what << k;
        EXPECT_EQ(in.HighScores[10].Name[3], e.lastScoreName) << c.what;
    }
}

// Older files stored a punctuation key by its character code; it is read as the key that
// types the character. The apostrophe, minus and full stop were always played as Right,
// Insert and Delete, which is what their codes still mean.
TEST(ConfigFile, OlderPunctuationBindingsAreReadAsTheirKeys) {
    const struct {
        int stored, read;
    } cases[] = {
        {'*', 106}, {'+', 107},  {',', 188}, {'/', 191}, {';', 186}, {'=', 187},
        {'[', 219}, {'\\', 220}, {']', 221}, {'`', 192}, {39, 39},   {45, 45},
        {46, 46},   {'A', 'A'},  {'0', '0'}, {106, 106}, {189, 189}, {222, 222},
        {112, 112}, {32, 32},    {0, 0},     {-7, -7},
    };
    for (const auto& c : cases) {
        Values out;
        out.G.Keys[2] = c.stored;
        Values in;
        EXPECT_FALSE(ReadConfig(WriteConfig(out.Ref()), in.Ref()).damaged);
        EXPECT_EQ(in.G.Keys[2], c.read) << c.stored;
        // A neighbouring key must not be touched by the conversion.
        EXPECT_EQ(in.G.Keys[0], 39) << c.stored;
    }
}

// Ten profiles and 21 keys fit. The surplus lines still have to be read past: if the reader
// stopped after the tenth name, it would take "P10" for the key count.
TEST(ConfigFile, TooManyProfilesAndKeysKeepWhatFits) {
    Values base;
    const std::vector<std::string> good = SplitLines(WriteConfig(base.Ref()));
    // Keeps the six settings and the sixty high-score lines; the rest of the file is built by hand
    // below.
    std::vector<std::string> lines(good.begin(), good.begin() + 66);
    lines.push_back(Number(12));
    lines.push_back(Number(11));
    for (int i = 0; i < 12; ++i)
        lines.push_back(EncodeText(FillPercent("P" + std::to_string(i), 10)));
    lines.push_back(Number(25));
    for (int i = 0; i < 25; ++i) lines.push_back(Number(100 + i));
    Values in;
    const ConfigProblem p = ReadConfig(JoinLines(lines), in.Ref());
    EXPECT_TRUE(p.damaged);
    // The profile count is the first problem met, so its line is the one reported, not that of the
    // key count further down.
    EXPECT_EQ(p.line, 67);
    EXPECT_EQ(in.G.PlayerCount, 10);
    EXPECT_EQ(in.Players[9], "P9");
    // The stored 11 is brought down to the last profile kept, index 9.
    EXPECT_EQ(in.G.CurrentPlayer, 9);
    EXPECT_EQ(in.G.KeyCount, 21);
    // The keys run upwards from 100, so element 20 holds 100 + 20 = 120 when no line was skipped
    // or read twice.
    EXPECT_EQ(in.G.Keys[20], 120);
}

// Whether the bytes count as damaged does not matter here, only that the counts stay within the
// array bounds afterwards. The seed is fixed, so a failing round can be repeated.
TEST(ConfigFile, ArbitraryBytesNeverCrash) {
    std::string bytes;
    unsigned seed = 12345;
    for (int round = 0; round < 200; ++round) {
        bytes.clear();
        const int n = static_cast<int>(seed % 3000);
        for (int i = 0; i < n; ++i) {
            // Unsigned arithmetic wraps by definition, which gives the same sequence on every run.
            seed = seed * 1103515245u + 12345u;
            const char* alphabet = "AB\r\nC7%x";
            // About one byte in four comes from the short list with line ends and foreign
            // characters; the others are valid symbols, so that some lines get as far as being
            // decoded.
            bytes += (seed >> 16) % 4 == 0 ? alphabet[(seed >> 8) % 8]
                                           : kSymbolAlphabet[(seed >> 20) % 32];
        }
        Values in;
        ReadConfig(bytes, in.Ref());
        EXPECT_GE(in.G.PlayerCount, 0);
        EXPECT_LE(in.G.PlayerCount, 10);
        EXPECT_GE(in.G.KeyCount, 4);
        EXPECT_LE(in.G.KeyCount, 21);
        EXPECT_GE(in.G.CurrentPlayer, 0);
        // With no profiles the current one has to be 0, hence the max.
        EXPECT_LE(in.G.CurrentPlayer, std::max(in.G.PlayerCount - 1, 0));
    }
}

// The music volume is still used although a later line is bad. The bytes are copied to
// Config.cfg.bad, so a later save cannot destroy the only copy of the player's file.
TEST_F(ConfigTest, DamagedFileIsKeptBesideAndTheGameStarts) {
    std::vector<std::string> lines(73, "");
    lines[2] = Number(125);
    lines[66] = EncodeText("lots");
    const std::string damaged = JoinLines(lines);
    WriteFile("Config.cfg", damaged);
    ASSERT_TRUE(Create());
    EXPECT_EQ(form->G.MusicVolume, 125);
    EXPECT_EQ(form->G.PlayerCount, 0);
    EXPECT_EQ(ReadFile("Config.cfg.bad"), damaged);
    EXPECT_EQ(ReadFile("Config.cfg"), damaged);  // replaced only by the next save
}

// The boxes that make names take 16 characters (the country 20); a file with longer ones,
// written by hand or by another program, would have every screen that shows them pay for
// their length. They are cut as they are read, and that is said once.
TEST_F(ConfigTest, LongNamesAreCutToWhatTheBoxesTakeAndSaidOnce) {
    const std::string huge(10000, 'N');
    Values out;
    out.G.Country = std::string(10000, 'C');
    out.G.PlayerName = huge;
    out.G.PlayerCount = 3;
    out.G.CurrentPlayer = 1;
    // The third name is exactly as long as allowed and must come through uncut, which tests the
    // limit itself.
    out.Players = {"Petya", huge, std::string(kNameLength, 'S')};
    for (std::size_t row = 1; row <= 10; ++row)
        for (std::size_t d = 1; d <= 3; ++d) {
            out.HighScores[row].Name[d] = huge;
            out.HighScores[row].Score[d] = std::to_string(1100 - 100 * row);
        }
    WriteFile("Config.cfg", WriteConfig(out.Ref()));
    const std::string written = ReadFile("Config.cfg");

    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(Create());
    const std::string said = ::testing::internal::GetCapturedStderr();

    // Compared whole but reported by length: a failure must not print 10,000 characters.
    const auto is = [](const std::string& got, std::size_t n, char c) {
        return ::testing::AssertionResult(got == std::string(n, c))
               << "a name of " << got.size() << " characters";
    };
    EXPECT_TRUE(is(form->G.Country, kCountryLength, 'C'));
    EXPECT_EQ(form->Players[0], "Petya");
    EXPECT_TRUE(is(form->Players[1], kNameLength, 'N'));
    EXPECT_TRUE(is(form->Players[2], kNameLength, 'S')) << "a name that fits stays";
    EXPECT_TRUE(is(form->G.PlayerName, kNameLength, 'N'));
    for (std::size_t row = 1; row <= 10; ++row)
        for (std::size_t d = 1; d <= 3; ++d)
            ASSERT_TRUE(is(form->HighScores[row].Name[d], kNameLength, 'N'))
                << "row " << row << ", difficulty " << d;
    EXPECT_EQ(form->HighScores[1].Score[1], "1000");

    // One line, naming the file and what was cut; the file is no damaged one.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("Config.cfg"), std::string::npos) << said;
    for (const char* what : {"country", "profile", "high-score"})
        EXPECT_NE(said.find(what), std::string::npos) << what << " in: " << said;
    EXPECT_FALSE(std::filesystem::exists("Config.cfg.bad"));
    EXPECT_EQ(ReadFile("Config.cfg"), written) << "replaced only by the next save";
}

TEST_F(ConfigTest, FailedSaveKeepsTheOldFileAndStillCloses) {
    ASSERT_TRUE(Create());
    WriteFile("Config.cfg", "old");
    WriteFile("play.url", "[InternetShortcut]\r\nURL=http://example.org/\r\n");
    // On a full disk the temporary cannot be written.
    const std::string said = testing::OnAFullDisk(10, [this] {
        std::string result;
        if (form->SaveConfig()) result += "saved; ";
        if (ReadFile("Config.cfg") != "old") result += "changed; ";
        form->G.GameState = gsShareScreen;
        bool canClose = false;
        form->FormCloseQuery(canClose);
        if (!canClose) result += "cannot close; ";
        form->FormClose();
        if (ReadFile("Config.cfg") != "old") result += "changed at the close; ";
        // Closing from the share screen has to open play.url even though the settings could not be
        // saved.
        if (fake.shell.opened != std::vector<std::string>{"play.url"}) result += "no play.url; ";
        return result + "|";
    });
    // Compares up to and including the first bar; anything behind it is shown only on failure.
    // Without a bar, npos + 1 is 0 and the empty text does not match.
    EXPECT_EQ(said.substr(0, said.find('|') + 1), "|") << said;
    EXPECT_EQ(ReadFile("Config.cfg"), "old");
}

// Runs in the read-only game directory; what went wrong, or empty.
std::string RunInstalledCopy(const std::filesystem::path& user) {
    ::setenv("XDG_CONFIG_HOME", user.c_str(), 1);
    {
        // The inner block destroys the first form before the files are checked, so the second
        // start has only the disk to read from.
        FakePlatform f;
        TForm1 form(f.platform);
        if (!form.FormCreate()) return "the start-up failed: " + f.messageBox.shown.at(0);
        form.G.MusicVolume = 25;
        if (!form.SaveConfig()) return "the save failed";
    }
    if (!std::filesystem::exists(user / "rubezhan" / "Config.cfg")) return "no user Config.cfg";
    if (!std::filesystem::exists(user / "rubezhan" / "data1.vrk")) return "no user data1.vrk";
    if (std::filesystem::exists("Config.cfg")) return "Config.cfg in the game directory";
    FakePlatform f;
    TForm1 form(f.platform);
    if (!form.FormCreate()) return "the second start-up failed";
    if (form.G.MusicVolume != 25) return "the setting was not read back";
    return {};
}

// Runs run in a game directory "game" that neither it nor its Data can be written to, as a user
// who cannot write there (nobody, in a child, when the tests run as root); what run says.
std::string InReadOnlyGame(const std::filesystem::path& base,
                           const std::function<std::string()>& run) {
    namespace fs = std::filesystem;
    fs::create_directory("game");
    fs::current_path("game");
    testing::WriteEmptyArchives();
    fs::permissions(base, fs::perms::all);
    fs::permissions("Data", fs::perms::owner_all, fs::perm_options::remove);
    // Without an option this replaces the whole mode: the owner and others may read and enter,
    // nobody may write, and the group gets nothing.
    fs::permissions("Data", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    const char* names[] = {"XDG_CONFIG_HOME", "HOME"};
    std::string saved[2];
    bool had[2];
    // The values are copied because setenv may invalidate the pointer from getenv. An unset
    // variable is remembered apart from an empty one, so that it can be unset again.
    for (int i = 0; i < 2; ++i) {
        const char* value = std::getenv(names[i]);
        had[i] = value != nullptr;
        saved[i] = value ? value : "";
    }
    std::string outcome;
    if (::geteuid() == 0) {
        // Root writes everywhere: the installed copy runs as nobody in a child.
        outcome = testing::InChild([&] {
            // The group has to change first: once the user is no longer root, setgid would be
            // refused.
            std::string result =
                ::setgid(65534) == 0 && ::setuid(65534) == 0 ? run() : "cannot become nobody";
            return result.empty() ? std::string("ok") : result;
        });
        if (outcome == "ok") outcome.clear();
    } else {
        outcome = run();
    }
    for (int i = 0; i < 2; ++i) {
        if (had[i])
            ::setenv(names[i], saved[i].c_str(), 1);
        else
            ::unsetenv(names[i]);
    }
    // The owner needs write permission again, or the directory and its contents could not be
    // removed later.
    fs::permissions(".", fs::perms::owner_all, fs::perm_options::add);
    fs::permissions("Data", fs::perms::owner_all, fs::perm_options::add);
    fs::current_path("..");
    return outcome;
}

TEST_F(ConfigTest, ReadOnlyGameDirectoryUsesTheUserDirectory) {
    namespace fs = std::filesystem;
    const fs::path user = dir.Path() / "xdg";
    fs::create_directory(user);
    // The child may run as another user, who has to be able to create the game's own directory in
    // here.
    fs::permissions(user, fs::perms::all);
    EXPECT_EQ(InReadOnlyGame(dir.Path(), [&] { return RunInstalledCopy(user); }), "");
}

// Where the settings went instead is said once a run, with why; where they could not go, the
// message says why not.
TEST_F(ConfigTest, AReadOnlyGameDirectorySaysWhereTheFilesGoOrWhyTheyCannot) {
    namespace fs = std::filesystem;
    const fs::path user = dir.Path() / "xdg";
    fs::create_directory(user);
    fs::permissions(user, fs::perms::all);
    // The capture starts and ends inside the function, so it takes place in the process that runs
    // the game, and its text comes back as the result.
    const std::string told = InReadOnlyGame(dir.Path(), [&] {
        ::setenv("XDG_CONFIG_HOME", user.c_str(), 1);
        ::testing::internal::CaptureStderr();
        {
            FakePlatform f;
            TForm1 form(f.platform);
            if (!form.FormCreate()) return "the start-up failed: " + f.messageBox.shown.at(0);
            // Saving twice shows that the note is not repeated with each write.
            form.SaveConfig();
            form.SaveConfig();
        }
        return ::testing::internal::GetCapturedStderr();
    });
    const std::string note =
        "cannot be written (Permission denied), so the game keeps its files in " +
        (user / "rubezhan").string();
    const std::size_t at = told.find(note);
    EXPECT_NE(at, std::string::npos) << told;
    // Searches on from just behind the first hit; a second one would mean the note was printed
    // again.
    EXPECT_EQ(told.find(note, at + 1), std::string::npos) << "once: " << told;

    // The second part needs a new game directory, without the files of the first.
    fs::remove_all("game");
    const std::string shown = InReadOnlyGame(dir.Path(), [] {
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("HOME");
        ::testing::internal::CaptureStderr();
        FakePlatform f;
        TForm1 form(f.platform);
        const bool created = form.FormCreate();
        const std::string err = ::testing::internal::GetCapturedStderr();
        if (created) return std::string("the start-up did not fail");
        // The message box and stderr are joined, so the checks below accept each text in either
        // place.
        return f.messageBox.shown.at(0) + "\n" + err;
    });
    EXPECT_NE(shown.find("Data/data1.vrk: cannot write the file: "), std::string::npos) << shown;
    EXPECT_NE(shown.find("Permission denied"), std::string::npos) << shown;
    EXPECT_NE(shown.find("neither XDG_CONFIG_HOME nor HOME"), std::string::npos) << shown;
}

}  // namespace
}  // namespace rz
