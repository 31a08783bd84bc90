// The exit screen: its description file, the countdown, the click delay and the link buttons.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "screens/InstallShare.h"
#include "screens/ShareScreen.h"
#include "tests/platform/OwnTempDir.h"
#include "tests/platform/SpecialFiles.h"
#include "tests/shell/ShellFixture.h"

namespace rz {
namespace {

namespace fs = std::filesystem;

// The header of a PNG of that size: all the fake image list reads.
std::string PngHeader(int w, int h) {
    // The length is given because the text holds NUL bytes, at the first of which a plain literal
    // would end: 8 bytes of signature, 4 of chunk length and 4 for "IHDR" make 16.
    std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores the width before the height, each as four bytes with the highest first: 800
    // becomes 00 00 03 20.
    for (int v : {w, h})
        for (int shift : {24, 16, 8, 0}) s += static_cast<char>((v >> shift) & 0xFF);
    return s;
}

// The pictures and files the descriptions below name.
void WriteShareFiles() {
    fs::create_directories("wdata");
    testing::WriteFile("wdata/bg.png", PngHeader(800, 600));
    for (const char* name : {"wdata/n.png", "wdata/h.png", "wdata/i.png"})
        testing::WriteFile(name, PngHeader(200, 60));
    // Exists but is no PNG, so a description naming it passes the check that the file is there and
    // fails later, when the picture is loaded.
    testing::WriteFile("wdata/bad.png", "not a picture");
    testing::WriteFile("wdata/readme.txt", "hello");
}

// A link button, an exit button, countdown 5 s at (400, 470), colour (255, 231, 176), font 24.
const char* const kTwoButtons =
    "2\n"
    "wdata/bg.png\n"
    "10 20 200 60\n"
    "10 20 200 60\n"
    "wdata/n.png\n"
    "wdata/h.png\n"
    "wdata/readme.txt\n"
    "300 505 200 60\n"
    "300 510 200 60\n"
    "301 511 200 60\n"
    "wdata/n.png\n"
    "wdata/h.png\n"
    "wdata/i.png\n"
    "400 470\n"
    "5\n"
    "255 231 176\n"
    "TRUE\n"
    "24\n";

// Runs the exit screen on the fake platform. Some tests load a TShareScreen directly to check the
// parsing; others go through Start, which has the form load the description as it is created, and
// then drive frames, the countdown and clicks by hand. Paths are relative to the working
// directory, which holds the test's files.
class ShareScreenTest : public testing::FormTest {
  protected:
    ShareScreenTest() {
        // The pictures and the link's file must be there before a description is loaded, because
        // loading checks that the files it names exist.
        WriteShareFiles();
        // Glyphs 10 pixels wide make the scales easy to read: a font size of 24 gives a scale of
        // 2.4.
        font = &fake.fonts.Add("sharetext", 10, 20);
        InstallShare(*form);
    }
    // Starts the form with that description; the screen it made.
    TShareScreen& Start(const std::string& config) {
        // Written before Create, since the form reads the description while it is being created.
        // What it reports on the way ends up in stderrText.
        testing::WriteFile("wdata/config.ini", config);
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(Create()) << "the game starts whatever the exit screen's file holds";
        stderrText = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(form->G.ShareScreen);
        return *form->G.ShareScreen;
    }
    // One step of the game's timer. Clearing the released keys afterwards makes a key count for a
    // single tick, so a test that holds one down must set it again each time. The countdown does
    // not move here; Timer1Timer counts that down.
    void Tick() {
        form->TimerTimer();
        form->ClearReleasedKeys();
    }
    // What the countdown shows in the next frame; empty when nothing.
    std::string Shown() {
        // Cleared first, so that a text from an earlier frame is not taken for one drawn now.
        fake.fonts.texts.clear();
        form->DeviceRender();
        return fake.fonts.texts.empty() ? std::string() : fake.fonts.texts.back().text;
    }
    // Asks the form as a closing window would. The answer starts as false, so a query that leaves
    // it alone reads as a refusal.
    bool CloseAllowed() {
        bool can = false;
        form->FormCloseQuery(can);
        return can;
    }

    FakeFont* font = nullptr;
    std::string stderrText;
};

TEST_F(ShareScreenTest, TheGamesOwnDescriptionReads) {
    const fs::path game(RZ_GAME_DIR);
    if (!fs::exists(game / "wdata/config.ini")) GTEST_SKIP() << "the data set has no exit screen";
    // The names in the description are relative, so the working directory has to be the game's own
    // while it loads.
    fs::current_path(game);
    TShareScreen screen(*form);
    screen.LoadConfig();
    // Set back before the first ASSERT, which would leave the test at once with the working
    // directory still in the game's data.
    fs::current_path(dir.Path());
    ASSERT_TRUE(screen.Valid) << screen.Error;
    ASSERT_EQ(screen.Buttons.size(), 1u);
    const TButton& exit = *screen.Buttons[0];
    EXPECT_TRUE(exit.IsExit());
    EXPECT_FALSE(exit.Enabled);
    EXPECT_EQ(exit.NormalBox.Width, 200);
    EXPECT_EQ(exit.NormalBox.Height, 60);
    // The countdown is kept in tenths of a second, so 50 is five seconds.
    EXPECT_EQ(screen.Countdown, 50);
    EXPECT_TRUE(screen.FixedFontSize);
    // The background and the three pictures of the exit button.
    EXPECT_EQ(fake.images.loadedPictures.size(), 4u);
}

// A description that must load, with the values expected from it.
struct GoodCase {
    const char* what;
    std::string config;
    std::size_t buttons;
    // In tenths of a second: "5" in the description becomes 50.
    std::int32_t countdown;
    // Red is in the lowest byte, then green, blue and a full alpha: 255 231 176 is FF E7 B0 in
    // hexadecimal and becomes 0xFFB0E7FF.
    Color colour;
    // With the TRUE marker, the size on the next line divided by the glyph width of 10. Without it
    // the exit button's height decides, 60 pixels giving 3.6, and with no button the scale stays
    // at 1.
    float fontScale;
    // Last and with a default, so that the cases with the usual position of 400 can leave it out.
    std::int32_t counterX = 400;
};

TEST_F(ShareScreenTest, GoodDescriptions) {
    const std::string tail = "400 470\n5\n255 231 176\n";
    const std::string exitButton =
        "300 505 200 60\n300 510 200 60\n301 511 200 60\nwdata/n.png\nwdata/h.png\nwdata/i.png\n";
    // The last case names its link "exit". A link's file has to exist, so there is one of that
    // name.
    testing::WriteFile("exit", "a file named like the exit action");
    // Two cases turn on arithmetic. Red 300 is 0x12C: its low byte 2C stays in red and the 1
    // spills into green, giving 0xFF00012C. The countdown 2147483647 times ten does not fit in 32
    // bits, so it has to be cut to 60 seconds before it is turned into tenths.
    const std::vector<GoodCase> cases = {
        {"link and exit buttons, fixed font size", kTwoButtons, 2, 50, 0xFFB0E7FF, 2.4f},
        {"no buttons", "0\nwdata/bg.png\n" + tail + "no\n", 0, 50, 0xFFB0E7FF, 1.0f},
        {"fewer than no buttons", "-3\nwdata/bg.png\n" + tail + "no\n", 0, 50, 0xFFB0E7FF, 1.0f},
        {"only the exit button, the font from its height",
         "1\nwdata/bg.png\n" + exitButton + tail + "no\n", 1, 50, 0xFFB0E7FF, 3.6f},
        {"lower-case true is no marker, and no size line is read",
         "1\nwdata/bg.png\n" + exitButton + tail + "true\nnot a number\n", 1, 50, 0xFFB0E7FF, 3.6f},
        {"TRUE with a blank after it is no marker",
         "1\nwdata/bg.png\n" + exitButton + tail + "TRUE \n", 1, 50, 0xFFB0E7FF, 3.6f},
        {"blanks before TRUE do not matter",
         "1\nwdata/bg.png\n" + exitButton + tail + "   TRUE\n  30\n", 1, 50, 0xFFB0E7FF, 3.0f},
        {"comments after the numbers, CR LF, leading blanks, end-of-file byte",
         "1 button\r\n   wdata/bg.png\r\n300 505 200 60 hover\r\n  300 510 200 60 normal\r\n"
         "301 511 200 60 inactive\r\nwdata/n.png\r\nwdata/h.png\r\nwdata/i.png\r\n"
         "-12 470 centre\r\n+7 s\r\n255 231 176 colour\r\nTRUE\r\n24\x1a garbage\r\n",
         1, 70, 0xFFB0E7FF, 2.4f, -12},
        {"the last line without its line end", "0\nwdata/bg.png\n" + tail + "TRUE\n48", 0, 50,
         0xFFB0E7FF, 4.8f},
        {"colour values are combined unclamped", "0\nwdata/bg.png\n400 470\n5\n300 0 0\nno\n", 0,
         50, 0xFF00012C, 1.0f},
        {"a countdown of a minute", "0\nwdata/bg.png\n400 470\n60\n1 2 3\nno\n", 0, 600, 0xFF030201,
         1.0f},
        // A close must end the screen within a minute: a longer count is cut to one.
        {"a countdown of a minute and a second", "0\nwdata/bg.png\n400 470\n61\n1 2 3\nno\n", 0,
         600, 0xFF030201, 1.0f},
        {"the longest countdown a number holds",
         "0\nwdata/bg.png\n400 470\n2147483647\n1 2 3\nno\n", 0, 600, 0xFF030201, 1.0f},
        {"a negative countdown is none", "0\nwdata/bg.png\n400 470\n-4\n1 2 3\nno\n", 0, 0,
         0xFF030201, 1.0f},
        {"a link named exit",
         "2\nwdata/bg.png\n1 1 10 10\n1 1 10 10\nwdata/n.png\nwdata/h.png\nexit\n" + exitButton +
             tail + "no\n",
         2, 50, 0xFFB0E7FF, 3.6f},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.what);
        testing::WriteFile("wdata/config.ini", c.config);
        // The font outlives the round. Without the reset, a case that sets no size would see the
        // scale of the case before it instead of 1.
        font->SetScale(1.0f);
        TShareScreen screen(*form);
        screen.LoadConfig();
        ASSERT_TRUE(screen.Valid) << screen.Error;
        EXPECT_EQ(screen.Buttons.size(), c.buttons);
        EXPECT_EQ(screen.Countdown, c.countdown);
        EXPECT_EQ(screen.CounterColour, c.colour);
        EXPECT_EQ(screen.CounterX, c.counterX);
        EXPECT_FLOAT_EQ(font->Scale(), c.fontScale);
        // A loaded picture has an index of 0 or more; a negative one means that it is not there.
        EXPECT_GE(screen.Background, 0);
        for (const auto& b : screen.Buttons) {
            // An exit button starts disabled, because the countdown has to run out first; a link
            // can be used from the start. The link named "exit" is held to the rule for exit
            // buttons.
            EXPECT_EQ(b->Enabled, !b->IsExit());
            EXPECT_GE(b->NormalImage, 0);
            EXPECT_GE(b->HoverImage, 0);
            // Holds for links too: their description has no inactive picture, and they use the
            // normal one.
            EXPECT_GE(b->InactiveImage, 0);
        }
    }
}

TEST_F(ShareScreenTest, ACountdownOverAMinuteIsCutToOneAndSaidSo) {
    // In tenths this would be 3000000000, more than a signed 32-bit number holds. A wrapped,
    // negative count could look like one that has already run out and close the screen at once.
    TShareScreen& s = Start("0\nwdata/bg.png\n400 470\n300000000\n1 2 3\nno\n");
    ASSERT_TRUE(s.Valid) << s.Error;
    EXPECT_EQ(s.Countdown, 600);
    EXPECT_NE(stderrText.find("wdata/config.ini: line 4: a countdown of 300000000 seconds is cut "
                              "to 60, the longest the game waits"),
              std::string::npos)
        << stderrText;
    form->EnterState(gsShareScreen);
    EXPECT_FALSE(fake.window.closed) << "the screen is shown";
}

TEST_F(ShareScreenTest, BoxesAndPicturesAreReadInTheirOrder) {
    TShareScreen& s = Start(kTwoButtons);
    ASSERT_TRUE(s.Valid) << s.Error;
    ASSERT_EQ(s.Buttons.size(), 2u);
    const TButton& link = *s.Buttons[0];
    EXPECT_EQ(link.Action, "wdata/readme.txt");
    // A link is described by five lines without an inactive box or picture, so both are taken from
    // the normal state.
    EXPECT_EQ(link.InactiveBox.X, link.NormalBox.X);
    EXPECT_EQ(link.InactivePicture, link.NormalPicture);
    const TButton& exit = *s.Buttons[1];
    // The exit button has no line for its action. It is the last button of the description and
    // gets the action "exit" by its place.
    EXPECT_EQ(exit.Action, "exit");
    // The two groups are ordered differently: the boxes begin with the hover state (505, then 510
    // for normal), while the pictures begin with the normal one. Reading them in the same order
    // would swap the states.
    EXPECT_EQ(exit.HoverBox.Y, 505);
    EXPECT_EQ(exit.NormalBox.Y, 510);
    EXPECT_EQ(exit.NormalBox.Width, 200);
    EXPECT_EQ(exit.NormalBox.Height, 60);
    EXPECT_EQ(exit.InactiveBox.X, 301);
    EXPECT_EQ(exit.InactivePicture, "wdata/i.png");
    // Each picture is loaded once, however many buttons show it.
    EXPECT_EQ(fake.images.loadedPictures, (std::vector<std::string>{"wdata/bg.png", "wdata/n.png",
                                                                    "wdata/h.png", "wdata/i.png"}));
    EXPECT_TRUE(stderrText.empty()) << stderrText;
}

// A description that must be refused, with the part of the message that names the line and the
// reason.
struct BadCase {
    const char* what;
    std::string config;
    std::string error;
    // How many buttons had been read completely before the damage. They stay in the list although
    // the screen is not valid.
    std::size_t buttons = 0;
};

TEST_F(ShareScreenTest, DamagedDescriptionsAreReportedAndLeaveTheScreenOut) {
    const std::string exitButton =
        "300 505 200 60\n300 510 200 60\n301 511 200 60\nwdata/n.png\nwdata/h.png\nwdata/i.png\n";
    const std::string link = "1 1 10 10\n1 1 10 10\nwdata/n.png\nwdata/h.png\nwdata/readme.txt\n";
    const std::string tail = "400 470\n5\n255 231 176\n";
    const std::vector<BadCase> cases = {
        {"an empty file", "", "wdata/config.ini: the file is empty"},
        {"blanks only", "   \n", "line 1: an empty line where a number should be"},
        {"not a number", "one\n", "line 1: the number is \"one\""},
        {"a number too large", "99999999999\n", "line 1: the number is \"99999999999\""},
        // Shown escaped: the message stays whole and the terminal takes no command from it.
        {"control bytes in a number", std::string("1\0\x1b[2J\n", 7),
         "line 1: the number is \"1\\x00\\x1B[2J\""},
        {"the background not named", "0\n   \n", "line 2: the background picture is not named"},
        {"the background missing", "0\nwdata/none.png\n",
         "line 2: the background picture \"wdata/none.png\" is not there"},
        {"a directory for the background", "0\nwdata\n",
         "line 2: the background picture \"wdata\" is not there"},
        {"two blanks in a box", "1\nwdata/bg.png\n300  505 200 60\n",
         "line 3: number 2 of 4 is missing"},
        {"three numbers for a box", "1\nwdata/bg.png\n300 505 200\n",
         "line 3: number 4 of 4 is missing"},
        {"a box number with letters", "1\nwdata/bg.png\n300 505 2OO 60\n",
         "line 3: number 3 of 4 is \"2OO\""},
        {"a link to no file",
         "2\nwdata/bg.png\n1 1 10 10\n1 1 10 10\nwdata/n.png\nwdata/h.png\nwdata/gone.txt\n",
         "line 7: the link's file \"wdata/gone.txt\" is not there"},
        {"the exit button damaged after a good link",
         "2\nwdata/bg.png\n" + link + "300 505 200 60\n300 510 200 60\n301 511 200 60\n" +
             "wdata/n.png\nwdata/h.png\nwdata/none.png\n",
         "line 13: the inactive picture \"wdata/none.png\" is not there", 1},
        {"the file ends before the countdown", "1\nwdata/bg.png\n" + exitButton,
         "line 9: the file ends where 2 numbers should follow", 1},
        {"the file ends before the marker", "0\nwdata/bg.png\n" + tail,
         "line 6: the file ends where a text should follow"},
        {"TRUE without a size", "0\nwdata/bg.png\n" + tail + "TRUE\n",
         "line 7: the file ends where a number should follow"},
        // The system would open the name up to its first NUL: a different file.
        {"a NUL in the background's name", "0\n" + std::string("wdata/bg.png\0.x\n", 16) + tail,
         "line 2: the background picture's name holds a control character"},
        {"a NUL in a link's name",
         "2\nwdata/bg.png\n1 1 10 10\n1 1 10 10\nwdata/n.png\nwdata/h.png\n" +
             std::string("setup.exe\0.png\n", 15) + exitButton + tail + "no\n",
         "line 7: the link's file's name holds a control character"},
        {"a control character in an existing picture's name",
         "1\nwdata/bg.png\n300 505 200 60\n300 510 200 60\n301 511 200 60\nwdata/n\x01.png\n",
         "line 6: the button picture's name holds a control character"},
        {"a tab in a link's name",
         "2\nwdata/bg.png\n1 1 10 10\n1 1 10 10\nwdata/n.png\nwdata/h.png\nwdata/readme.txt\t\n",
         "line 7: the link's file's name holds a control character"},
        {"a DEL in the hover picture's name",
         "2\nwdata/bg.png\n1 1 10 10\n1 1 10 10\nwdata/n.png\nwdata/h\x7f.png\n",
         "line 6: the hover picture's name holds a control character"},
    };
    // The part of the link's name before the NUL is a real file. A check that stopped at the NUL
    // would find it and accept the link.
    testing::WriteFile("setup.exe", "MZ");
    // These names exist on the disk with their control characters, so the refusal can't come from
    // a missing file.
    testing::WriteFile("wdata/n\x01.png", PngHeader(200, 60));
    testing::WriteFile("wdata/readme.txt\t", "hello");
    testing::WriteFile("wdata/h\x7f.png", PngHeader(200, 60));
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        testing::WriteFile("wdata/config.ini", c.config);
        TShareScreen screen(*form);
        screen.LoadConfig();
        EXPECT_FALSE(screen.Valid);
        EXPECT_NE(screen.Error.find(c.error), std::string::npos) << screen.Error;
        // The message has to begin with the name of the file, so that it makes sense on its own
        // among others on stderr.
        EXPECT_EQ(screen.Error.rfind("wdata/config.ini: ", 0), 0u) << screen.Error;
        EXPECT_EQ(screen.Buttons.size(), c.buttons);
    }
}

TEST_F(ShareScreenTest, AMissingFileIsReportedAndTheExitClosesAtOnce) {
    fs::remove("wdata/config.ini");
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(Create());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("wdata/config.ini: the file is missing"), std::string::npos) << err;
    form->EnterState(gsShareScreen);
    EXPECT_EQ(form->G.GameState, gsShareScreen);
    // Without a description there is nothing to show and nothing to wait for, so entering the
    // screen closes the window instead of keeping the player there.
    EXPECT_EQ(form->G.ShareScreen->Countdown, 0);
    EXPECT_TRUE(fake.window.closed);
}

// A picture the image list refuses (damaged, or too large to hold) is told by name; the screen
// is shown without it.
TEST_F(ShareScreenTest, APictureThatDoesNotLoadIsLeftOutAndTheScreenGoesOn) {
    const std::string tail = "400 470\n5\n255 231 176\nno\n";
    const std::string exitWith = "300 505 200 60\n300 510 200 60\n301 511 200 60\nwdata/n.png\n";
    // What is left of the screen when one picture fails. The value for hover is not looked at in
    // the case without buttons.
    struct Case {
        const char* what;
        std::string config;
        bool background;  // loaded
        bool hover;       // the exit button's hover picture loaded
    };
    const std::vector<Case> cases = {
        {"the background", "0\nwdata/bad.png\n" + tail, false, true},
        {"a button picture", "1\nwdata/bg.png\n" + exitWith + "wdata/bad.png\nwdata/i.png\n" + tail,
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TShareScreen& s = Start(c.config);
        // A picture that does not load leaves the description valid, unlike one whose file is
        // missing.
        ASSERT_TRUE(s.Valid) << s.Error;
        EXPECT_NE(stderrText.find("wdata/config.ini: the picture does not load: wdata/bad.png: "
                                  "not a PNG picture; the screen goes on without it"),
                  std::string::npos)
            << stderrText;
        EXPECT_EQ(s.Background >= 0, c.background);
        if (!s.Buttons.empty()) {
            EXPECT_EQ(s.Buttons[0]->HoverImage >= 0, c.hover);
            EXPECT_GE(s.Buttons[0]->NormalImage, 0);
        }
        form->EnterState(gsShareScreen);
        EXPECT_FALSE(fake.window.closed) << "the screen is shown";
        fake.canvas.calls.clear();
        form->DeviceRender();
        // One call for the background if it loaded and one for each button: 0 + 0 in the first
        // case, 1 + 1 in the second. The exit button is still inactive and draws its inactive
        // picture, so the lost hover picture takes nothing away.
        EXPECT_EQ(fake.canvas.calls.size(), (c.background ? 1u : 0u) + s.Buttons.size());
        // The next round calls Create again and needs a form that has not been created yet. The
        // old form goes with its screen, so s must not be used after this.
        form = std::make_unique<TForm1>(fake.platform);
        InstallShare(*form);
        // The fake window is shared by the forms of all rounds, so its state has to be put back by
        // hand.
        fake.window.closed = false;
    }
}

TEST_F(ShareScreenTest, ADescriptionThatCannotBeReadSaysWhy) {
    fs::remove("wdata/config.ini");
    // A directory can be found under the name but not read as a file, so the message must differ
    // from the one for a missing file.
    fs::create_directory("wdata/config.ini");
    TShareScreen screen(*form);
    screen.LoadConfig();
    EXPECT_FALSE(screen.Valid);
    EXPECT_EQ(screen.Error, "wdata/config.ini: the file is a directory, not a file");
    for (const testing::SpecialFileCase& special : testing::SpecialFileCases()) {
        SCOPED_TRACE(special.what);
        ASSERT_TRUE(testing::PutSpecialFile(special.kind, "wdata/config.ini"));
        TShareScreen other(*form);
        other.LoadConfig();
        EXPECT_FALSE(other.Valid);
        // Compared from its start up to the reason; what may follow the reason is left open.
        EXPECT_EQ(other.Error.rfind(std::string("wdata/config.ini: the file ") + special.why, 0),
                  0u)
            << other.Error;
    }
}

TEST_F(ShareScreenTest, ADamagedFileIsReportedAndTheExitClosesAtOnce) {
    // Goes through the form's creation, to show that a damaged description neither stops the game
    // from starting nor blocks the way out.
    TShareScreen& s = Start("1\nwdata/bg.png\n300 505 200\n");
    EXPECT_FALSE(s.Valid);
    EXPECT_NE(stderrText.find("wdata/config.ini: line 3: number 4 of 4 is missing"),
              std::string::npos)
        << stderrText;
    form->EnterState(gsShareScreen);
    EXPECT_TRUE(fake.window.closed);
    // Closing goes the form's ordinary way: the configuration is saved.
    form->FormClose();
    EXPECT_TRUE(fs::exists(form->ConfigPath()));
}

// Plays the whole countdown frame by frame: draw, press Escape, tick, count down a tenth. The
// close asked for in each round must be refused until the count is 0.
TEST_F(ShareScreenTest, TheCountdownShowsWholeSecondsThenFreesTheExit) {
    TShareScreen& s = Start(kTwoButtons);
    form->EnterState(gsShareScreen);
    EXPECT_TRUE(fake.windowTimer.Enabled);
    EXPECT_FALSE(fake.window.closed);
    std::vector<std::string> shown;
    for (;;) {
        shown.push_back(Shown());
        // 27 is the code of Escape. It is set anew in each round because Tick clears the released
        // keys.
        form->KeyReleased[27] = true;
        Tick();
        EXPECT_EQ(fake.window.closed, s.Countdown == 0) << "countdown " << s.Countdown;
        // Leaves before another tenth is counted, so the last text noted is that of the frame at
        // 0.
        if (s.Countdown == 0) break;
        form->Timer1Timer();
    }
    // The number shown is the count divided by ten, plus one: 50 gives "6" for a single frame, 49
    // to 40 give "5", and so on down to 19 to 10 for "2". From 9 to 1 there are nine frames of
    // "1", and at 0 nothing is drawn.
    std::vector<std::string> expected = {"6"};
    for (const char* n : {"5", "4", "3", "2"}) expected.insert(expected.end(), 10, n);
    expected.insert(expected.end(), 9, "1");
    expected.push_back("");  // the frame in which the count has run out
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(CloseAllowed());
    EXPECT_EQ(Shown(), "");
    // Loaded as disabled, the exit button has become usable now that the count is at 0.
    EXPECT_TRUE(s.Buttons[1]->Enabled);
    form->Timer1Timer();  // never below 0
    EXPECT_EQ(s.Countdown, 0);
}

TEST_F(ShareScreenTest, TheCountdownIsCentredInItsColourAndFont) {
    Start(kTwoButtons);
    form->EnterState(gsShareScreen);
    fake.fonts.texts.clear();
    form->DeviceRender();
    ASSERT_EQ(fake.fonts.texts.size(), 1u);
    const TextCall& t = fake.fonts.texts[0];
    EXPECT_EQ(t.font, "sharetext");
    EXPECT_EQ(t.text, "6");
    // Glyphs of 10 x 20 at the scale that makes "A" 24 pixels wide.
    EXPECT_FLOAT_EQ(t.x, 400 - 24 / 2.0f);
    // The text "6" is 24 pixels wide and 48 high at this scale, so centred on (400, 470) its top
    // left corner is at (388, 446).
    EXPECT_FLOAT_EQ(t.y, 470 - 20 * 2.4f / 2);
    EXPECT_EQ(t.color, 0xFFB0E7FFu);
}

TEST_F(ShareScreenTest, PicturesFollowHoverAndTheExitButtonsState) {
    TShareScreen& s = Start(kTwoButtons);
    form->EnterState(gsShareScreen);
    // A picture and the top left corner of where it was drawn, enough to tell which state of a
    // button was chosen.
    struct Drawn {
        std::string image;
        float x, y;
    };
    // Draws one frame with the mouse at that place and returns its pictures in drawing order: the
    // background, the link, the exit button.
    const auto frame = [&](int mx, int my) {
        fake.window.mouseX = mx;
        fake.window.mouseY = my;
        fake.canvas.calls.clear();
        form->DeviceRender();
        std::vector<Drawn> d;
        for (const CanvasCall& c : fake.canvas.calls) {
            EXPECT_EQ(c.effect, fxBlend);
            d.push_back({c.image, c.quad.p[0].x, c.quad.p[0].y});
        }
        return d;
    };
    std::vector<Drawn> d = frame(0, 0);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].image, "share:wdata/bg.png");
    EXPECT_EQ(d[0].x, 0);
    EXPECT_EQ(d[1].image, "share:wdata/n.png");
    EXPECT_EQ(d[2].image, "share:wdata/i.png");  // inactive while the countdown runs
    EXPECT_EQ(d[2].x, 301);
    // The box begins at (10, 20) and is 200 by 60, and its far edges count as inside: 10 + 200 =
    // 210 and 20 + 60 = 80. One pixel further right the normal picture is back.
    d = frame(210, 80);  // the link's bottom right corner
    EXPECT_EQ(d[1].image, "share:wdata/h.png");
    d = frame(211, 80);
    EXPECT_EQ(d[1].image, "share:wdata/n.png");
    s.Countdown = 0;
    // This frame is drawn but not looked at. The exit button may take up its new state during the
    // first frame at 0, so the check waits for the second.
    frame(0, 0);
    d = frame(0, 0);
    EXPECT_EQ(d[2].image, "share:wdata/n.png");
    EXPECT_EQ(d[2].y, 510);
    // The top left corner of the normal box. The hover picture is drawn at its own box, five
    // pixels higher, at 505.
    d = frame(300, 510);
    EXPECT_EQ(d[2].image, "share:wdata/h.png");
    EXPECT_EQ(d[2].y, 505);
}

TEST_F(ShareScreenTest, ClicksWaitFiveFramesThenOpenTheLink) {
    Start(kTwoButtons);
    form->EnterState(gsShareScreen);
    // Five clicks on the link, each followed by a tick, are all ignored; the sixth, after five
    // ticks, is the first to count.
    for (int frame = 0; frame < 5; ++frame) {
        form->FormMouseUp(0, 50, 40);
        EXPECT_TRUE(fake.shell.opened.empty()) << "frame " << frame;
        Tick();
    }
    // Mouse button 2 opens the link just as button 0 would.
    form->FormMouseUp(2, 50, 40);
    EXPECT_EQ(fake.shell.opened, std::vector<std::string>{"wdata/readme.txt"});
    form->FormMouseUp(0, 211, 40);  // beside every button
    form->FormMouseUp(0, 400, 300);
    // The link was opened once; clicks beside the buttons add nothing.
    EXPECT_EQ(fake.shell.opened.size(), 1u);
    // The exit button asks for the close, which waits for the countdown.
    form->FormMouseUp(0, 400, 540);
    EXPECT_FALSE(fake.window.closed);
    // Set directly instead of running the timer 50 times; the same click now closes the window.
    form->G.ShareScreen->Countdown = 0;
    form->FormMouseUp(0, 400, 540);
    EXPECT_TRUE(fake.window.closed);
}

TEST_F(ShareScreenTest, ClicksOutsideTheExitScreenDoNothing) {
    Start(kTwoButtons);
    form->EnterState(gsShareScreen);
    // Uses up the click delay, so that the state set next is the only reason left for ignoring the
    // click.
    for (int i = 0; i < 5; ++i) Tick();
    form->G.GameState = gsMainMenu;
    form->FormMouseUp(0, 50, 40);
    EXPECT_TRUE(fake.shell.opened.empty());
}

// A refused link is told when the description loads, by its line and why, and again when it is
// clicked; a link that opens says nothing.
TEST_F(ShareScreenTest, LinksOpenOnlyDocumentsOfTheGameDirectory) {
    fs::create_directories("fscommand");
    testing::WriteFile("fscommand/wgame.exe", "MZ");
    testing::WriteFile("wdata/tool", "#!/bin/sh\n");
    // The file has no extension; the permission to execute is what makes it a program.
    // "wdata/notes" lacks both and is refused as no document instead.
    fs::permissions("wdata/tool", fs::perms::owner_exec, fs::perm_options::add);
    testing::WriteFile("wdata/site.url", "URL=https://example.org/\r\n");
    // Outside, in a directory of the test's own beside the game's.
    const testing::OwnTempDir away("rz_away");
    const fs::path outside = away / "x.txt";
    testing::WriteFile(outside.string(), "outside");
    // Assumes that the other directory lies beside the game's, so that one step up and its name
    // lead to the file.
    const std::string outsideLink = "../" + away.Path().filename().string() + "/x.txt";
    // The link lies in the game directory and has a harmless extension, but its target is outside.
    fs::create_symlink(outside, "wdata/away.txt");
    // A full path is accepted as long as it stays inside the game directory.
    const std::string insideByFullPath = (fs::current_path() / "wdata/readme.txt").string();

    // What the exit screen is for: pictures, texts, web pages, PDF and web links.
    for (const char* name :
         {"wdata/a.png", "wdata/b.JPG", "wdata/c.jpeg", "wdata/d.bmp", "wdata/e.gif", "wdata/f.htm",
          "wdata/g.html", "wdata/h.pdf", "wdata/app.desktop", "wdata/k.kdelnk", "wdata/s.py",
          "wdata/s.sh", "wdata/setup.exe", "wdata/notes"})
        testing::WriteFile(name, "x");
    // The target is relative to the link's own directory. The name ends in ".txt" but the file
    // behind it is a script, so judging by the name alone would let it through.
    fs::create_symlink("s.py", "wdata/script.txt");

    struct LinkCase {
        std::string action;
        // What the system was asked to open, with backslashes turned into slashes; empty for a
        // refused link.
        std::vector<std::string> opened;
        const char* says = nullptr;  // why it is refused, at load and at the click
    };
    const char* const notADocument = "is not a picture, text, web page, PDF or web link";
    const char* const program = "is a program and is not started";
    const char* const upwards = "holds a \"..\" and is not opened";
    // A ".." is refused even where the path leads back into the directory, as in
    // "wdata/../wdata/readme.txt". The ".desktop", ".sh" and ".exe" files count as programs by
    // their extension, although the test gives them no permission to execute.
    const std::vector<LinkCase> cases = {
        {"wdata\\readme.txt", {"wdata/readme.txt"}},
        {"wdata/site.url", {"wdata/site.url"}},
        {insideByFullPath, {insideByFullPath}},
        {"fscommand\\wgame.exe", {}, program},
        {"wdata/tool", {}, program},
        {outsideLink, {}, upwards},
        {"wdata/../wdata/readme.txt", {}, upwards},
        {"wdata\\..\\wdata\\readme.txt", {}, upwards},
        {outside.string(), {}, "is outside the game directory and is not opened"},
        // Judged by the file the system would open.
        {"wdata/away.txt", {}, "leads outside the game directory and is not opened"},
        {"wdata/a.png", {"wdata/a.png"}},
        {"wdata/b.JPG", {"wdata/b.JPG"}},
        {"wdata/c.jpeg", {"wdata/c.jpeg"}},
        {"wdata/d.bmp", {"wdata/d.bmp"}},
        {"wdata/e.gif", {"wdata/e.gif"}},
        {"wdata/f.htm", {"wdata/f.htm"}},
        {"wdata/g.html", {"wdata/g.html"}},
        {"wdata/h.pdf", {"wdata/h.pdf"}},
        {"wdata/app.desktop", {}, program},
        {"wdata/k.kdelnk", {}, notADocument},
        {"wdata/s.py", {}, notADocument},
        {"wdata/s.sh", {}, program},
        {"wdata/setup.exe", {}, program},
        {"wdata/notes", {}, notADocument},
        {"wdata/script.txt", {}, notADocument},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.action);
        testing::WriteFile("wdata/config.ini",
                           "2\nwdata/bg.png\n0 0 100 100\n0 0 100 100\nwdata/n.png\nwdata/h.png\n" +
                               c.action +
                               "\n0 0 1 1\n700 500 10 10\n0 0 1 1\nwdata/n.png\nwdata/h.png\n"
                               "wdata/i.png\n400 470\n5\n1 2 3\nno\n");
        fake.shell.opened.clear();
        // A new screen takes the place of the last one on the same form, so the form need not be
        // created for each case.
        form->G.ShareScreen = std::make_shared<TShareScreen>(*form);
        ::testing::internal::CaptureStderr();
        form->G.ShareScreen->LoadConfig();
        const std::string atLoad = ::testing::internal::GetCapturedStderr();
        // A refused link leaves the description valid and the button in place. This differs from a
        // link whose file is missing, which makes the whole description invalid.
        ASSERT_TRUE(form->G.ShareScreen->Valid) << form->G.ShareScreen->Error;
        form->EnterState(gsShareScreen);
        // Cleared after the screen is entered, so that the first click counts without five ticks
        // before it.
        form->ShareClickDelay = 0;
        ::testing::internal::CaptureStderr();
        form->FormMouseUp(0, 50, 50);
        const std::string atClick = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(fake.shell.opened, c.opened);
        if (c.says) {
            EXPECT_NE(
                atLoad.find("wdata/config.ini: line 7: the link \"" + c.action + "\" " + c.says),
                std::string::npos)
                << atLoad;
            // The message at the click names the file but no line, unlike the one at load.
            EXPECT_NE(atClick.find("wdata/config.ini: the link \"" + c.action + "\" " + c.says),
                      std::string::npos)
                << atClick;
        } else {
            EXPECT_EQ(atLoad, "");
            EXPECT_EQ(atClick, "");
        }
    }
}

// A link that was good at load but cannot be opened at the click says why, as a refused one
// does: the file gone or changed since, or no program to open it.
TEST_F(ShareScreenTest, ALinkThatCannotBeOpenedAtTheClickSaysWhy) {
    Start(kTwoButtons);
    // Each change is made between loading and clicking, so it can be noticed only by a second
    // check at the click or by the system's refusal to open the file.
    const struct {
        const char* what;
        std::function<void()> change;
        const char* says;
    } cases[] = {
        {"the file gone", [] { fs::remove("wdata/readme.txt"); }, "is not opened: it is not there"},
        {"a directory in its place",
         [] {
             fs::remove("wdata/readme.txt");
             fs::create_directory("wdata/readme.txt");
         },
         "is not a file and is not opened"},
        {"no program to open it",
         [this] { fake.shell.refusal = "no program to open it (xdg-open is not installed)"; },
         "is not opened: no program to open it (xdg-open is not installed)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // The round before may have left a directory under this name, which could not be written
        // as a file. The error code keeps a name that is already gone from throwing.
        fs::remove_all("wdata/readme.txt", ec);
        testing::WriteFile("wdata/readme.txt", "hello");
        fake.shell.refusal.clear();
        fake.shell.opened.clear();
        form->G.ShareScreen = std::make_shared<TShareScreen>(*form);
        ::testing::internal::CaptureStderr();
        form->G.ShareScreen->LoadConfig();
        // Silence here proves that the link was accepted at load, so the message after the click
        // comes from the change.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        ASSERT_TRUE(form->G.ShareScreen->Valid) << form->G.ShareScreen->Error;
        form->EnterState(gsShareScreen);
        form->ShareClickDelay = 0;
        c.change();
        ::testing::internal::CaptureStderr();
        form->FormMouseUp(0, 50, 40);
        const std::string atClick = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(fake.shell.opened.empty());
        EXPECT_NE(
            atClick.find(std::string("wdata/config.ini: the link \"wdata/readme.txt\" ") + c.says),
            std::string::npos)
            << atClick;
    }
}

TEST_F(ShareScreenTest, AnExitNamedLinkClosesLikeTheExitButton) {
    testing::WriteFile("exit", "");
    // The first button is written as a link whose action is "exit", and the countdown is 0, so
    // that a close is allowed at once.
    Start(
        "2\nwdata/bg.png\n0 0 100 100\n0 0 100 100\nwdata/n.png\nwdata/h.png\nexit\n"
        "0 0 1 1\n700 500 10 10\n0 0 1 1\nwdata/n.png\nwdata/h.png\nwdata/i.png\n"
        "400 470\n0\n1 2 3\nno\n");
    ASSERT_TRUE(form->G.ShareScreen->Buttons[0]->IsExit());
    EXPECT_EQ(stderrText, "") << "no link to refuse";
    form->EnterState(gsShareScreen);
    form->ShareClickDelay = 0;
    form->FormMouseUp(0, 50, 50);
    // The action decides what the click does, not the button's place in the description: the
    // window closes and the file named "exit" is not handed to the system.
    EXPECT_TRUE(fake.window.closed);
    EXPECT_TRUE(fake.shell.opened.empty());
}

}  // namespace
}  // namespace rz
