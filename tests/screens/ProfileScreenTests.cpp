// The player profiles on the game's layout: the first name, the list, creating and deleting,
// driven tick by tick with clicks and keys through the window.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "platform/gui/GuiClasses.h"
#include "screens/GuiEdit.h"
#include "shell/ConfigFile.h"
#include "tests/screens/LayoutFormFixture.h"

namespace rz::testing {
namespace {

// Walks through the first name, the list, the new-profile screen and the delete question, and
// checks the profiles in the form, in the list box and in Config.cfg. SetPlayers fills the form
// directly, while the other helpers act on the controls and need their screen open. A profile is
// added or deleted as soon as the answer is taken, and only then does the screen slide out, so
// many tests answer again during the slide to show that nothing is added or deleted twice.
// RunUntil waits for the next state, and Settle is called where the new screen should come to rest
// first.
class Profiles : public LayoutFormTest {
  protected:
    // Slots beyond the given names are emptied, so nothing stays from an earlier pass. names must
    // fit into Players, since the count is taken from its length. current has to be a valid slot
    // even for an empty list: 0 then picks an empty name.
    void SetPlayers(const std::vector<std::string>& names, int current) {
        for (std::size_t i = 0; i < form->Players.size(); ++i)
            form->Players[i] = i < names.size() ? names[i] : std::string();
        form->G.PlayerCount = static_cast<std::int32_t>(names.size());
        form->G.CurrentPlayer = current;
        form->G.PlayerName = form->Players[static_cast<std::size_t>(current)];
    }
    // Only the first PlayerCount slots are profiles. The rest of the fixed array is left out.
    std::vector<std::string> Names() const {
        return {form->Players.begin(), form->Players.begin() + form->G.PlayerCount};
    }
    // What Config.cfg holds now, read back: the profiles and the current one.
    struct Saved {
        std::vector<std::string> names;
        // Stays at -1 when there is no file, which no real index equals, so a missing save cannot
        // pass for an empty list with player 0.
        int current = -1;
        std::string playerName;
    };
    // Leaves the file in place, so it can be read after each change in turn. The form's own
    // variables are not touched.
    Saved SavedProfiles() const {
        Saved out;
        if (!std::filesystem::exists("Config.cfg")) return out;
        TGameVars g;
        std::array<std::string, 10> players;
        std::array<THighScoreEntry, 11> scores;
        EXPECT_FALSE(ReadConfig(ReadFile("Config.cfg"), {g, players, scores}).damaged);
        out.names.assign(players.begin(), players.begin() + g.PlayerCount);
        out.current = g.CurrentPlayer;
        out.playerName = g.PlayerName;
        return out;
    }
    // Sets the text directly and not key by key. The tests run a tick before they use the confirm
    // button, so that the screen can react to the new text.
    void Type(const std::string& edit, const std::string& text) { C<TGuiEdit>(edit).SetText(text); }
    // A click on a row of the profile list.
    void ClickRow(int row) {
        auto& list = C<TGuiListBox>("players");
        const IntRect r = list.GetScreenRect();
        // Aims at the middle of the row: with rows 20 high, row 1 is hit 20 + 10 = 30 below the
        // list's top. The row may lie below the last name, which one test uses.
        const int y = r.Top + row * list.ItemHeight + list.ItemHeight / 2;
        fake.window.Events.OnMouseDown(0, r.Left + 20, y);
        fake.window.Events.OnMouseUp(0, r.Left + 20, y);
    }
    // From the list through the new-profile screen back to the list.
    void CreateFromList(const std::string& typed) {
        Click("b_change_create");
        // A failed ASSERT_TRUE ends this helper only. The calling test goes on, so its later
        // checks may fail as well.
        ASSERT_TRUE(RunUntil(gsCreatePlayer));
        Settle();
        Type("edit_name", typed);
        // Gives the screen one tick with the typed name before its button is clicked.
        Tick();
        Click("b_create_create");
        ASSERT_TRUE(RunUntil(gsChangePlayer));
        Settle();
    }
};

// Every control these screens and the options use is in the layout, of the class they need.
TEST_F(Profiles, TheLayoutHoldsEveryControlOfTheProfileAndOptionScreens) {
    for (const char* panel : {"scr_change", "scr_create", "scr_delete", "scr_entername",
                              "scr_options", "scr_sound", "scr_graphics", "scr_controls"}) {
        EXPECT_NO_THROW(C<TGuiForm>(panel)) << panel;
        EXPECT_FALSE(C(panel).Visible) << panel;
    }
    EXPECT_NO_THROW(C<TGuiListBox>("players"));
    EXPECT_NO_THROW(C<TGuiLabel>("delete_name"));
    for (const char* gauge : {"bar_music", "bar_fx"}) EXPECT_NO_THROW(C<TGuiGauge>(gauge));
    for (const char* button :
         {"b_change_back",      "b_change_delete",  "b_change_create",    "b_create_create",
          "b_delete_yes",       "b_delete_no",      "b_entername_create", "b_options_back",
          "b_options_graphics", "b_options_sound",  "b_options_controls", "b_sound_back",
          "b_sound_musicmin",   "b_sound_musicmax", "b_sound_fxmin",      "b_sound_fxmax",
          "b_graphics_back",    "b_fullscreen",     "b_antialias",        "b_controls_back",
          "b_controls_default"}) {
        EXPECT_NO_THROW(C<TGuiButton>(button)) << button;
        // A button without a handler would look right in the layout but ignore clicks, so the
        // wiring is checked along with the class.
        EXPECT_TRUE(C(button).OnClick) << button;
    }
    for (const char* edit : {"edit_name", "edit_name1"}) EXPECT_EQ(C<TGuiEdit>(edit).Tag, "0");
    for (const char* edit : {"spec1", "spec2", "spec3"}) EXPECT_EQ(C<TGuiEdit>(edit).Tag, "1");
}

TEST_F(Profiles, FirstStartAsksForANameAndTakesItTrimmed) {
    ASSERT_EQ(form->G.PlayerCount, 0);
    Open(gsNameEntry);
    EXPECT_EQ(form->G.GameState, gsNameEntry);
    EXPECT_TRUE(C("scr_entername").Visible);
    EXPECT_TRUE(C("edit_name1").IsFocused());

    // Nothing or only spaces cannot be confirmed, and Esc does not leave.
    for (const char* typed : {"", "    "}) {
        // Spaces alone count as no name, because the name is trimmed before it is judged.
        Type("edit_name1", typed);
        Tick();
        EXPECT_FALSE(C("b_entername_create").Enabled) << '"' << typed << '"';
        // Both keys are released before one tick, and neither may confirm or start the way out. On
        // a first start there is no profile to go back to.
        Release(13);
        Release(27);
        Tick();
        EXPECT_FALSE(form->G.ScreenChoice[1]);
        EXPECT_EQ(form->G.PlayerCount, 0);
    }

    // Holds two spaces in the middle and mixed case, so trimming that also squeezed or changed the
    // inside of the name would be noticed.
    const std::string name = cp1251("Вася  Пупкин");
    Type("edit_name1", "  " + name + " ");
    Tick();
    EXPECT_TRUE(C("b_entername_create").Enabled);
    Release(13);
    Tick();
    // The profile exists one tick after Return, long before the main menu is reached.
    EXPECT_EQ(form->G.PlayerCount, 1);
    EXPECT_EQ(form->Players[0], name);  // inner spaces and case stay
    EXPECT_EQ(form->G.CurrentPlayer, 0);
    EXPECT_EQ(form->G.PlayerName, name);
    EXPECT_EQ(Clicks(), 1);

    ASSERT_TRUE(RunUntil(gsMainMenu));
    EXPECT_FALSE(C("scr_entername").Visible);
    EXPECT_EQ(C("scr_entername").Left, 200);
    EXPECT_EQ(C("scr_entername").Top, 200);
    // Checked again after the slide-out, which must not add the name a second time.
    EXPECT_EQ(form->G.PlayerCount, 1);
}

TEST_F(Profiles, TheListOffersOnlyCreateUntilAProfileExists) {
    Open(gsChangePlayer);
    EXPECT_TRUE(C<TGuiListBox>("players").Items.empty());
    EXPECT_FALSE(C("b_change_back").Enabled);
    EXPECT_FALSE(C("b_change_delete").Enabled);
    EXPECT_TRUE(C("b_change_create").Enabled);
    Release(27);
    // The back button is disabled, so neither it nor Esc may do anything. The 150 ticks that
    // follow give a slide started by mistake time to end in another state.
    Click("b_change_back");
    for (int i = 0; i < 150; ++i) Tick();
    EXPECT_EQ(form->G.GameState, gsChangePlayer);
    EXPECT_EQ(Clicks(), 0);

    // The leading space must be gone from the list afterwards.
    CreateFromList(cp1251(" Маша"));
    EXPECT_EQ(Names(), std::vector<std::string>{cp1251("Маша")});
    EXPECT_TRUE(C("b_change_back").Enabled);
    EXPECT_TRUE(C("b_change_delete").Enabled);
    // The same key that was ignored without a profile now leaves the list.
    Release(27);
    ASSERT_TRUE(RunUntil(gsMainMenu));
    EXPECT_EQ(form->G.PlayerName, cp1251("Маша"));
}

TEST_F(Profiles, AtMostTenProfilesAndNamesMayRepeat) {
    Open(gsChangePlayer);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // The first two names are equal once trimmed. They must become two profiles, as names are
        // not used to tell players apart.
        CreateFromList(i < 2 ? "  Same  " : "P" + std::to_string(i));
        EXPECT_EQ(form->G.PlayerCount, i + 1);
        // A new profile becomes the current one and is selected when the list comes back.
        EXPECT_EQ(form->G.CurrentPlayer, i);
        EXPECT_EQ(C<TGuiListBox>("players").ItemIndex, i);
        EXPECT_EQ(C<TGuiListBox>("players").Items.size(), static_cast<std::size_t>(i + 1));
    }
    EXPECT_EQ(form->Players[0], "Same");
    EXPECT_EQ(form->Players[1], "Same");
    EXPECT_EQ(form->Players[9], "P9");
    EXPECT_FALSE(C("b_change_create").Enabled);
    // Creating the profiles has made click sounds already, so the disabled button is checked
    // against this count and not against 0.
    const int clicks = Clicks();
    Click("b_change_create");
    EXPECT_EQ(Clicks(), clicks);
    EXPECT_FALSE(form->G.ScreenChoice[3]);

    // Even when asked directly, an eleventh profile is not made.
    form->LeaveState(gsChangePlayer);
    // Entering the state directly gets round the disabled button, so here the limit must hold in
    // the creation itself.
    Open(gsCreatePlayer);
    Type("edit_name", "Eleven");
    Tick();
    Click("b_create_create");
    // The screen leaves as usual although nothing was added, and the current player stays at 9.
    ASSERT_TRUE(RunUntil(gsChangePlayer));
    EXPECT_EQ(form->G.PlayerCount, 10);
    EXPECT_EQ(form->G.CurrentPlayer, 9);
    EXPECT_EQ(form->Players[9], "P9");
}

TEST_F(Profiles, EscLeavesTheNewProfileScreenSilentlyAndReturnStillCreates) {
    SetPlayers({"A"}, 0);
    Open(gsCreatePlayer);
    EXPECT_TRUE(C("edit_name").IsFocused());
    Type("edit_name", "B");
    // Esc drops the typed "B" and makes no sound. The flag set on the next tick shows that the
    // slide-out has begun, while the state is still the same.
    Release(27);
    Tick();
    EXPECT_EQ(Clicks(), 0);
    EXPECT_TRUE(form->G.ScreenChoice[1]);
    ASSERT_TRUE(RunUntil(gsChangePlayer));
    EXPECT_EQ(Names(), std::vector<std::string>{"A"});
    EXPECT_FALSE(C("scr_create").Visible);

    // Return during the slide-out still makes the profile, once, however often it comes.
    form->LeaveState(gsChangePlayer);
    Open(gsCreatePlayer);
    Type("edit_name", "B");
    Release(27);
    Tick();
    // Comes after the tick in which Esc started the slide-out. This Return makes the profile,
    // while the click and the Return that follow it must be ignored.
    Release(13);
    Tick();
    Click("b_create_create");
    Release(13);
    Tick();
    ASSERT_TRUE(RunUntil(gsChangePlayer));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(form->G.CurrentPlayer, 1);
    EXPECT_EQ(form->G.PlayerName, "B");
}

TEST_F(Profiles, DeletingFromTheListByItsSelection) {
    // The current index after a deletion stays the same if a profile still stands there, which is
    // then the next one. Otherwise it moves to the new last one: deleting index 2 of three gives
    // 1, deleting index 1 of three keeps 1 and now means "C". An emptied list gives 0.
    const struct {
        const char* what;
        std::vector<std::string> before;
        int selected;
        std::vector<std::string> after;
        int current;
    } kCases[] = {
        {"the only one", {"A"}, 0, {}, 0},
        {"the second of two", {"A", "B"}, 1, {"A"}, 0},
        {"the last of three", {"A", "B", "C"}, 2, {"A", "B"}, 1},
        {"the first of three", {"A", "B", "C"}, 0, {"B", "C"}, 0},
        {"the middle one", {"A", "B", "C"}, 1, {"A", "C"}, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // Makes the last profile current. For the first and the middle of three the clicked row is
        // then a different one, so deleting the current profile instead of the selected one would
        // fail.
        SetPlayers(c.before, static_cast<int>(c.before.size()) - 1);
        Open(gsChangePlayer);
        ClickRow(c.selected);
        Click("b_change_delete");
        ASSERT_TRUE(RunUntil(gsDeletePlayer));
        // Leaving the list made its selection current, so the question names it.
        EXPECT_EQ(form->G.CurrentPlayer, c.selected);
        EXPECT_EQ(C<TGuiLabel>("delete_name").Text, c.before[static_cast<std::size_t>(c.selected)]);
        Settle();
        Click("b_delete_yes");
        Tick();
        Click("b_delete_yes");  // a second click while it slides out takes nothing more
        ASSERT_TRUE(RunUntil(gsChangePlayer));
        Settle();
        EXPECT_EQ(Names(), c.after);
        EXPECT_EQ(form->G.CurrentPlayer, c.current);
        // With no profile left there is no element to index, and the current name must be empty.
        const std::string expected =
            c.after.empty() ? "" : c.after[static_cast<std::size_t>(c.current)];
        EXPECT_EQ(form->G.PlayerName, expected);
        // The names after the deleted one move up, so the slot that becomes free is the last used
        // one, and it must be cleared.
        EXPECT_EQ(form->Players[c.before.size() - 1], "");
        EXPECT_EQ(C<TGuiListBox>("players").Items, c.after);
        // Deleting the only profile brings back the list that offers nothing to delete.
        EXPECT_EQ(C("b_change_delete").Enabled, !c.after.empty());
        form->LeaveState(gsChangePlayer);
    }
}

TEST_F(Profiles, NoAndEscKeepTheProfileAndTheSelectionHoldsOnEveryWayOut) {
    SetPlayers({"A", "B", "C"}, 0);
    Open(gsChangePlayer);
    // Row 1 differs from the current player 0, so the selection can be told from the old value
    // further on.
    ClickRow(1);
    ClickRow(7);  // below the names: the selection stays
    Click("b_change_delete");
    ASSERT_TRUE(RunUntil(gsDeletePlayer));
    Settle();
    Click("b_delete_no");
    ASSERT_TRUE(RunUntil(gsChangePlayer));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
    // Row 1 became current on the way to the question, and the returning list selects the current
    // player.
    EXPECT_EQ(C<TGuiListBox>("players").ItemIndex, 1);

    Settle();
    Click("b_change_delete");
    ASSERT_TRUE(RunUntil(gsDeletePlayer));
    // Released without a Settle, while the question is still sliding in, and it counts all the
    // same.
    Release(27);
    ASSERT_TRUE(RunUntil(gsChangePlayer));
    EXPECT_EQ(form->G.PlayerCount, 3);

    Settle();
    ClickRow(2);
    Release(27);
    ASSERT_TRUE(RunUntil(gsMainMenu));
    // Leaving by Esc takes over the row clicked before it, just as the delete button does.
    EXPECT_EQ(form->G.CurrentPlayer, 2);
    EXPECT_EQ(form->G.PlayerName, "C");
    EXPECT_FALSE(C("scr_change").Visible);
}

TEST_F(Profiles, YesAfterNoOrEscOnTheDeleteQuestionStillDeletesButASecondYesDoesNot) {
    for (const bool byEsc : {false, true}) {
        SCOPED_TRACE(byEsc ? "Esc" : "no");
        SetPlayers({"A", "B", "C"}, 1);
        // Opens the question directly, so it is about the current player, "B", without a selection
        // in the list.
        Open(gsDeletePlayer);
        if (byEsc)
            Release(27);
        else
            Click("b_delete_no");
        Tick();
        EXPECT_EQ(form->G.PlayerCount, 3);
        Click("b_delete_yes");
        // No tick has run since the click, so the deletion is done inside it, even though the
        // answer before had already started the slide-out.
        EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C"}));
        Tick();
        // The current index is 1 again and now means "C". A second deletion would take that one.
        Click("b_delete_yes");
        ASSERT_TRUE(RunUntil(gsChangePlayer));
        EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C"}));
        EXPECT_EQ(form->G.CurrentPlayer, 1);
        EXPECT_EQ(form->G.PlayerName, "C");
        Settle();
        form->LeaveState(gsChangePlayer);
    }
}

TEST_F(Profiles, TheTypedNameStaysInItsBoxWhileTheScreenSlidesOutAndIsAddedOnce) {
    const struct {
        const char* what;
        std::vector<std::string> before;
        TGameState state;
        const char* edit;
        const char* button;
        TGameState next;
    } kCases[] = {
        {"new profile", {"A"}, gsCreatePlayer, "edit_name", "b_create_create", gsChangePlayer},
        {"first name", {}, gsNameEntry, "edit_name1", "b_entername_create", gsMainMenu},
    };
    // The first name starts from an empty list and leads to the main menu, while the new profile
    // goes back to the list. Both must treat the name box and repeated answers alike.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        SetPlayers(c.before, 0);
        Open(c.state);
        Type(c.edit, " Kolya ");
        Tick();
        Click(c.button);
        std::vector<std::string> after = c.before;
        after.push_back("Kolya");
        // The name is added by the click itself and trimmed, while the box keeps its spaces.
        EXPECT_EQ(Names(), after);
        // A second click and Return while it slides out add nothing more.
        int ticks = 0;
        for (; form->G.GameState == c.state && ticks < 300; ++ticks) {
            // Checked before every tick of the slide-out, so a box emptied or rewritten with the
            // trimmed name while it is still visible fails with the tick's number.
            EXPECT_EQ(C<TGuiEdit>(c.edit).Text, " Kolya ") << "tick " << ticks;
            if (ticks == 1) Click(c.button);
            if (ticks == 2) Release(13);
            Tick();
        }
        // The repeated click and Return come at ticks 1 and 2. A slide that ended sooner would
        // leave them untested.
        EXPECT_GT(ticks, 3);
        EXPECT_EQ(form->G.GameState, c.next);
        EXPECT_EQ(Names(), after);
        EXPECT_EQ(form->G.PlayerName, "Kolya");
        form->LeaveState(c.next);
    }
}

// Each change of the profiles reaches Config.cfg at once: a session that ends without a
// close (a lost display, a crash) keeps them.
TEST_F(Profiles, EveryChangeOfTheProfilesIsSavedAtOnce) {
    // Without a file at the start, the first one found must come from the first change.
    ASSERT_FALSE(std::filesystem::exists("Config.cfg"));
    // Reads the file afresh on each call. The name is compared as well as the index, since the
    // file holds both and they could disagree.
    const auto saved = [this](const std::vector<std::string>& names, int current) {
        const Saved s = SavedProfiles();
        EXPECT_EQ(s.names, names);
        EXPECT_EQ(s.current, current);
        const std::string name = names.empty() ? "" : names[static_cast<std::size_t>(current)];
        EXPECT_EQ(s.playerName, name);
    };

    Open(gsNameEntry);
    Type("edit_name1", "Anya");
    Tick();
    Click("b_entername_create");
    {
        SCOPED_TRACE("the first name");
        // Read right after the click, before a tick and before the main menu is reached, so the
        // save cannot be left to the way out.
        saved({"Anya"}, 0);
    }
    ASSERT_TRUE(RunUntil(gsMainMenu));

    form->LeaveState(gsMainMenu);
    Open(gsChangePlayer);
    CreateFromList("Boris");
    {
        SCOPED_TRACE("a new profile");
        saved({"Anya", "Boris"}, 1);
    }

    // "Boris" is current as the newest profile, so choosing row 0 is a real change. The back
    // button carries it into the form and the file.
    ClickRow(0);
    Click("b_change_back");
    ASSERT_TRUE(RunUntil(gsMainMenu));
    {
        SCOPED_TRACE("another current player");
        saved({"Anya", "Boris"}, 0);
    }

    Open(gsChangePlayer);
    // Row 1 is "Boris" while "Anya" is current. After the deletion the index falls from 1 to 0, as
    // only one profile is left.
    ClickRow(1);
    Click("b_change_delete");
    ASSERT_TRUE(RunUntil(gsDeletePlayer));
    Settle();
    Click("b_delete_yes");
    Tick();
    {
        SCOPED_TRACE("a profile deleted");
        saved({"Anya"}, 0);
    }
}

}  // namespace
}  // namespace rz::testing
