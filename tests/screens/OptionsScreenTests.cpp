// The options hub, the sound page and the graphics page on the game's layout: where each
// choice leads, the volume steps with their gauges, the toggles, and the settings saved on
// leaving the options.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/gui/GuiClasses.h"
#include "shell/ConfigFile.h"
#include "tests/screens/LayoutFormFixture.h"

namespace rz::testing {
namespace {

// Opens the options pages on the game's layout, clicks their buttons and compares the form's
// settings with what the fake sound, window and canvas received. SongVolumes and ConfigWritten
// report only what is new since their last call, so calling either one also resets it, and some
// tests call them just for that. The settings file is written when the options hub is left, not
// when a page changes a value, so the test of the saved volumes walks the whole way back to the
// main menu.
class Options : public LayoutFormTest {
  protected:
    // The song volumes set since the last call, as "<song> <volume>".
    std::vector<std::string> SongVolumes() {
        std::vector<std::string> v;
        // seen_ marks how far the log has been read. Other audio entries are skipped, and
        // substr(7) cuts off "volume " with its space.
        for (std::size_t i = seen_; i < fake.audio.log.size(); ++i)
            if (fake.audio.log[i].rfind("volume ", 0) == 0)
                v.push_back(fake.audio.log[i].substr(7));
        seen_ = fake.audio.log.size();
        return v;
    }
    // The volume the last click sound was started at.
    int LastClickVolume() { return fake.audio.channelVolume[fake.audio.nextChannel - 1]; }
    // Normal, clicked and disabled must share one glyph, or a toggle would show a different
    // setting while it is pressed or disabled.
    void ExpectGlyph(const char* button, int glyph) {
        const auto& b = C<TGuiButton>(button);
        EXPECT_EQ(b.NormalGlyph, glyph) << button;
        EXPECT_EQ(b.ClickedGlyph, glyph) << button;
        EXPECT_EQ(b.DisabledGlyph, glyph) << button;
    }
    // Removes the file after looking, so a true result means a write since the previous call.
    // Removing a file that is not there is no error.
    bool ConfigWritten() {
        const bool there = std::filesystem::exists("Config.cfg");
        std::filesystem::remove("Config.cfg");
        return there;
    }

    std::size_t seen_ = 0;
};

TEST_F(Options, EachChoiceOfTheHubLeadsToItsPageAndEveryWayOutSaves) {
    const struct {
        const char* button;
        TGameState next;
    } kCases[] = {{"b_options_back", gsMainMenu},
                  {"b_options_graphics", gsGraphicsOptions},
                  {"b_options_sound", gsSoundOptions},
                  {"b_options_controls", gsControlsOptions}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.button);
        // Each pass begins in the page the last one led to, so that page is left first. The
        // ConfigWritten call after it then throws away any file written up to here.
        form->LeaveState(form->G.GameState);
        ConfigWritten();
        Open(gsOptions);
        EXPECT_EQ(C("scr_options").Left, 200);
        EXPECT_EQ(C("scr_options").Top, 120);
        Click(c.button);
        // The click only starts the way out. The file must appear between here and the arrival at
        // the next state.
        EXPECT_FALSE(ConfigWritten());
        ASSERT_TRUE(RunUntil(c.next));
        EXPECT_FALSE(C("scr_options").Visible);
        EXPECT_TRUE(ConfigWritten());
    }
    // Esc is the fifth way out and leads to the same place as the back button.
    form->LeaveState(form->G.GameState);
    Open(gsOptions);
    Release(27);
    ASSERT_TRUE(RunUntil(gsMainMenu));
}

TEST_F(Options, TheSoundPageStepsByTwentyFiveWithinItsRange) {
    Open(gsSoundOptions);
    EXPECT_EQ(C<TGuiGauge>("bar_music").Theta, 250);
    EXPECT_EQ(C<TGuiGauge>("bar_fx").Theta, 250);
    EXPECT_FALSE(C("b_sound_musicmax").Enabled);
    EXPECT_FALSE(C("b_sound_fxmax").Enabled);
    EXPECT_TRUE(C("b_sound_musicmin").Enabled);
    EXPECT_TRUE(C("b_sound_fxmin").Enabled);
    // Called to move the mark past the volumes set so far. The first pass below then sees just its
    // own four entries.
    SongVolumes();

    // The range is 0 to 250, so ten steps of 25 go from one end to the other. The minus button
    // stays enabled up to i = 9, at volume 25, and goes off at i = 10.
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        Click("b_sound_musicmin");
        const std::string v = std::to_string(250 - 25 * i);
        EXPECT_EQ(form->G.MusicVolume, 250 - 25 * i);
        EXPECT_EQ(C<TGuiGauge>("bar_music").Theta, form->G.MusicVolume);
        EXPECT_EQ(SongVolumes(),
                  (std::vector<std::string>{"Sounds/1.xm " + v, "Sounds/2.xm " + v,
                                            "Sounds/3.xm " + v, "Sounds/4.xm " + v}));
        EXPECT_EQ(C("b_sound_musicmin").Enabled, i < 10);
        EXPECT_TRUE(C("b_sound_musicmax").Enabled);
    }
    EXPECT_EQ(Clicks(), 10);
    Click("b_sound_musicmin");  // disabled at 0
    EXPECT_EQ(Clicks(), 10);
    EXPECT_EQ(form->G.MusicVolume, 0);

    Click("b_sound_musicmax");
    // One step up from 0 gives 25 and brings the minus button back.
    EXPECT_EQ(form->G.MusicVolume, 25);
    EXPECT_TRUE(C("b_sound_musicmin").Enabled);
    EXPECT_EQ(form->G.EffectsVolume, 250);
    // Drops the entries of the music click, so that the empty list after the effects loop proves
    // that effects steps leave the songs alone.
    SongVolumes();

    // The click comes after the change: at 0 it is silent.
    for (int expected : {225, 200, 175, 150, 125, 100, 75, 50, 25, 0}) {
        Click("b_sound_fxmin");
        EXPECT_EQ(form->G.EffectsVolume, expected);
        // The first step already sounds at 225 and not at 250, as the new volume is set before the
        // click is played.
        EXPECT_EQ(LastClickVolume(), expected);
        EXPECT_EQ(C<TGuiGauge>("bar_fx").Theta, expected);
    }
    EXPECT_FALSE(C("b_sound_fxmin").Enabled);
    EXPECT_TRUE(SongVolumes().empty());
    Click("b_sound_fxmax");
    EXPECT_EQ(form->G.EffectsVolume, 25);
    EXPECT_EQ(LastClickVolume(), 25);
    EXPECT_TRUE(C("b_sound_fxmin").Enabled);

    // The page opens on what is set, with the buttons at the ends of the range disabled.
    form->G.MusicVolume = 0;
    // Music and effects sit at opposite ends of the range, so the re-opened page has to disable
    // one minus and one plus button. Both gauges stood at 25 before, so their new values can only
    // come from entering the page.
    form->G.EffectsVolume = 250;
    form->LeaveState(gsSoundOptions);
    Open(gsSoundOptions);
    EXPECT_EQ(C<TGuiGauge>("bar_music").Theta, 0);
    EXPECT_FALSE(C("b_sound_musicmin").Enabled);
    EXPECT_TRUE(C("b_sound_musicmax").Enabled);
    EXPECT_FALSE(C("b_sound_fxmax").Enabled);
    EXPECT_TRUE(C("b_sound_fxmin").Enabled);
}

TEST_F(Options, VolumesReachTheFileThroughTheOptionsTwiceOnTheWayBack) {
    Open(gsOptions);
    Click("b_options_sound");
    ASSERT_TRUE(RunUntil(gsSoundOptions));
    // Going from the hub to the sound page writes the file with the old volumes. This call removes
    // it, so the bytes read at the end come from the second write.
    EXPECT_TRUE(ConfigWritten());
    Settle();
    // One music step gives 250 - 25 = 225 and two effects steps give 250 - 50 = 200. The different
    // counts would show the two volumes being swapped in the file.
    Click("b_sound_musicmin");
    Click("b_sound_fxmin");
    Click("b_sound_fxmin");
    Release(27);
    ASSERT_TRUE(RunUntil(gsOptions));
    // Leaving the sound page saves nothing. The new volumes exist only in the form until the hub
    // is left as well.
    EXPECT_FALSE(ConfigWritten());
    Settle();
    Click("b_options_back");
    ASSERT_TRUE(RunUntil(gsMainMenu));
    const std::string bytes = ReadFile("Config.cfg");
    ASSERT_FALSE(bytes.empty());

    // Reads into fresh variables rather than the form's, so the values compared come from the file
    // and not from memory.
    TGameVars g;
    std::array<std::string, 10> players;
    std::array<THighScoreEntry, 11> scores;
    EXPECT_FALSE(ReadConfig(bytes, {g, players, scores}).damaged);
    EXPECT_EQ(g.MusicVolume, 225);
    EXPECT_EQ(g.EffectsVolume, 200);
}

TEST_F(Options, TogglesActOnTheDeviceAndCanvasAndShowTheirState) {
    ASSERT_TRUE(fake.device.windowed);
    ASSERT_TRUE(form->G.Antialias);
    Open(gsGraphicsOptions);
    // Glyph 1 stands for off and glyph 0 for on: the form starts in a window with antialiasing on.
    ExpectGlyph("b_fullscreen", 1);
    ExpectGlyph("b_antialias", 0);

    Click("b_fullscreen");
    EXPECT_FALSE(fake.device.windowed);
    EXPECT_TRUE(form->G.FullScreen);
    EXPECT_EQ(fake.window.left, 0);
    EXPECT_EQ(fake.window.top, 0);
    ExpectGlyph("b_fullscreen", 0);

    // Back in a window, centred: 1920 / 2 - 806 / 2 = 557, 1080 / 2 - 629 / 2 = 225.5 to even.
    Click("b_fullscreen");
    EXPECT_TRUE(fake.device.windowed);
    EXPECT_FALSE(form->G.FullScreen);
    EXPECT_EQ(fake.window.left, 557);
    EXPECT_EQ(fake.window.top, 226);
    ExpectGlyph("b_fullscreen", 1);

    // The canvas's own flag is flipped, whatever the stored option says.
    fake.canvas.SetAntialias(false);
    // The stored option is still true here while the canvas is false. Flipping the option would
    // give false, but flipping the canvas gives true, and the option then takes the canvas's
    // value.
    Click("b_antialias");
    EXPECT_TRUE(fake.canvas.Antialias());
    EXPECT_TRUE(form->G.Antialias);
    ExpectGlyph("b_antialias", 0);
    Click("b_antialias");
    EXPECT_FALSE(fake.canvas.Antialias());
    EXPECT_FALSE(form->G.Antialias);
    ExpectGlyph("b_antialias", 1);
    // Two clicks on each toggle make four. None of them sets the choice flag checked next, so a
    // toggle does not start the way out of the page.
    EXPECT_EQ(Clicks(), 4);
    EXPECT_FALSE(form->G.ScreenChoice[1]);

    Release(27);
    ASSERT_TRUE(RunUntil(gsOptions));
    EXPECT_FALSE(C("scr_graphics").Visible);
}

// A close request while a page slides leaves it for the quit question; the page still comes
// back to its own place the next time.
TEST_F(Options, APageLeftMidSlideByACloseRequestComesBackInPlace) {
    // Stands in for the quit question with a handler that only stores the state. The question's
    // own panel and slide would otherwise take part in the test.
    form->StateHandlers[gsExitGame] = {[this] { form->G.GameState = gsExitGame; }, {}, {}};
    const struct {
        TGameState state;
        const char* panel;
    } kScreens[] = {{gsOptions, "scr_options"},          {gsSoundOptions, "scr_sound"},
                    {gsGraphicsOptions, "scr_graphics"}, {gsControlsOptions, "scr_controls"},
                    {gsChangePlayer, "scr_change"},      {gsDeletePlayer, "scr_delete"}};
    for (const auto& [state, name] : kScreens) {
        SCOPED_TRACE(name);
        const std::string panel = name;
        // Enters the state directly, so that the ticks below catch the panel while it is still
        // moving.
        form->EnterState(state);
        // During the slide the panel's own position is off, so the place it belongs to is read
        // from the slide's home fields.
        const int left = form->G.Slide.SlideHomeLeft, top = form->G.Slide.SlideHomeTop;
        for (int i = 0; i < 30; ++i) Tick();
        bool canClose = true;
        fake.window.Events.OnCloseQuery(canClose);
        // The window is told not to close. The request turns into a change to the quit question
        // instead.
        EXPECT_FALSE(canClose);
        ASSERT_EQ(form->G.GameState, gsExitGame);
        EXPECT_FALSE(C(panel).Visible);
        // The hidden panel must be home already, before the page is opened again.
        EXPECT_EQ(C(panel).Left, left);
        EXPECT_EQ(C(panel).Top, top);
        Open(state);
        // Compared with the home noted before the interruption, so a page that shifts a little on
        // every broken slide fails here.
        EXPECT_EQ(C(panel).Left, left);
        EXPECT_EQ(C(panel).Top, top);
        form->LeaveState(state);
    }
}

}  // namespace
}  // namespace rz::testing
