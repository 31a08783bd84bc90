/*
 * Shows a stored score table for one difficulty and switches between the three by tab.
 * G.HighScorePage holds the chosen page between visits: the tab clicks write it, while entering
 * the screen and the online view read it. Leaving takes two steps, as a click only starts a choice
 * with ChoiceClick, and UpdateHighScore changes state once ChoiceDone reports that number.
 */
#include "screens/HighScoreScreen.h"

#include <array>
#include <string>

#include "platform/gui/GuiClasses.h"
#include "screens/ScreenFrame.h"
#include "shell/Form1.h"
#include "shell/Slides.h"

namespace rz {

namespace {

constexpr const char* kPanel = "scr_highscore";
constexpr int kVkEscape = 27;
constexpr std::array<const char*, 3> kTabs = {"b_highscore_easy", "b_highscore_medium",
                                              "b_highscore_hard"};

void SetTab(TForm1& f, const char* name, std::int32_t glyph) {
    auto& tab = ControlAs<TGuiButton>(f, name, "a button");
    // One glyph for all three states keeps the tab's look the same when it is pressed or disabled.
    tab.NormalGlyph = tab.ClickedGlyph = tab.DisabledGlyph = glyph;
}

void ShowTab(TForm1& f, std::uint8_t page) {
    f.G.HighScorePage = page;
    ShowHighScorePage(f, page);
}

}  // namespace

void ShowHighScorePage(TForm1& f, std::uint8_t page) {
    // Page 1 lights the second tab and shows t1_2, t2_2 and t3_2, because the control names count
    // from 1 and pages from 0.
    for (std::size_t p = 0; p < kTabs.size(); ++p) {
        SetTab(f, kTabs[p], p == page ? 1 : 0);
        for (int column = 1; column <= 3; ++column)
            Control(f, "t" + std::to_string(column) + "_" + std::to_string(p + 1)).Visible =
                p == page;
    }
    const std::size_t d = std::size_t(page) + 1;
    // Columns 1 to 3 hold the difficulties, so a page above 2 leaves the row labels as they were.
    if (d > 3) return;
    for (std::size_t row = 1; row <= 10; ++row) {
        const std::string n = std::to_string(row);
        ControlAs<TGuiLabel>(f, "name" + n, "a label").Text = f.HighScores[row].Name[d];
        ControlAs<TGuiLabel>(f, "score" + n, "a label").Text = f.HighScores[row].Score[d];
    }
}

void OpenURL(TForm1& f, const std::string& url) {
    // Without a browser or a network nothing visible happens; the screen stays as it is.
    if (f.P.shell) f.P.shell->OpenUrl(url);
}

void EnterHighScore(TForm1& f) {
    ShowScreen(f, gsHighScore, kPanel);
    ShowHighScorePage(f, f.G.HighScorePage);
    // The rank numbers are the same on all pages, so they are set on entry only.
    for (int row = 1; row <= 10; ++row)
        ControlAs<TGuiLabel>(f, "n" + std::to_string(row), "a label").Text = std::to_string(row);
    SlideIn(f, kPanel, 300, -500);
}

void UpdateHighScore(TForm1& f) {
    SlideStep(f, kPanel);
    if (f.KeyReleased[kVkEscape]) b_highscore_backClick(f);
    RenderScreen(f, gsHighScore);
    // One way out per tick: the first choice made wins.
    if (ChoiceDone(f, kPanel, 1)) {
        f.LeaveState(gsHighScore);
        f.EnterState(gsMainMenu);
    } else if (ChoiceDone(f, kPanel, 2)) {
        f.LeaveState(gsHighScore);
        f.EnterState(gsClearScores);
    }
}

void LeaveHighScore(TForm1& f) {
    HideScreen(f, kPanel);
}

void b_highscore_backClick(TForm1& f) {
    ChoiceClick(f, kPanel, 1, -500, 300);
}

void b_highscore_clearClick(TForm1& f) {
    // The 2 must match the ChoiceDone test in UpdateHighScore that leads to gsClearScores.
    ChoiceClick(f, kPanel, 2, -500, 300);
}

void b_highscore_viewClick(TForm1& f) {
    f.PlaySound("check");
    // The same server that takes the scores serves their tables.
    OpenURL(f, "http://" + f.G.ScoreServerHost +
                   "/cgi/version.pl?prg=Rubezhan&show&type=" + std::to_string(f.G.HighScorePage));
}

void b_highscore_easyClick(TForm1& f) {
    f.PlaySound("check");
    ShowTab(f, 0);
}

void b_highscore_mediumClick(TForm1& f) {
    f.PlaySound("check");
    ShowTab(f, 1);
}

void b_highscore_hardClick(TForm1& f) {
    f.PlaySound("check");
    ShowTab(f, 2);
}

}  // namespace rz
