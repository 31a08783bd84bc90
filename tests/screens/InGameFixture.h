#pragma once
// A game on the fake platform with the in-game and end-of-game screens installed, their
// panels from the game's layout, the menu cursor, and recorders on the states that follow
// these screens (main menu, high scores, briefing).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/GuiBase.h"
#include "platform/gui/GuiClasses.h"
#include "screens/Cursor.h"
#include "screens/GuiEdit.h"
#include "screens/GuiLayoutReader.h"
#include "screens/InstallInGameScreens.h"
#include "screens/ScreenFrame.h"
#include "shell/Slides.h"
#include "tests/gameplay/GameFixture.h"
#include "tests/shell/ShellFixture.h"

namespace rz::test {

class InGameTest : public GameTest {
  protected:
    InGameTest() {
        InstallInGameScreens(*form);
        LoadScreens();
        form->LoadSongs();
        fp.audio.log.clear();
        fp.images.Add("cursor", 32, 32, 1);
        cursor = new TCursor(form->SpriteEngine.get());
        cursor->Visible = false;
        form->Cursor = cursor;
        for (TGameState s : {gsMainMenu, gsHighScore, gsCutScene})
            form->StateHandlers[s] = {[this, s] {
                                          entered.push_back(s);
                                          form->G.GameState = s;
                                      },
                                      {},
                                      [this, s] { left.push_back(s); }};
    }

    // One tick of the frame timer, with these keys released since the last one.
    void Run(std::initializer_list<int> keys = {}) {
        for (int k : keys) form->FormKeyUp(k);
        form->TimerTimer();
    }
    // Ticks until the state changes (at most n); the number of ticks run.
    int RunWhile(TGameState state, int n = 1000) {
        int ticks = 0;
        while (form->G.GameState == state && ticks < n) {
            Run();
            ++ticks;
        }
        return ticks;
    }
    // A click on a button, as the GUI pack raises it.
    void Click(const std::string& name) { form->ButtonHandlers.at(name)(); }

    TGuiControl& C(const std::string& name) { return Control(*form, name); }
    TGuiLabel& Label(const std::string& name) { return ControlAs<TGuiLabel>(*form, name); }
    TGuiEdit& Edit(const std::string& name) { return ControlAs<TGuiEdit>(*form, name); }

    int VisibleScenery() {
        int n = 0;
        for (TSprite* s : E().Sprites)
            if (!s->IsDead && s->Visible && (s->Name == "tree" || s->Name == "elka")) ++n;
        return n;
    }
    // What was done to the songs, in order: "stopsong Sounds/2.xm", "song Sounds/1.xm".
    std::vector<std::string> SongLog() const {
        std::vector<std::string> out;
        for (const std::string& e : fp.audio.log)
            if (e.rfind("song ", 0) == 0 || e.rfind("stopsong ", 0) == 0) out.push_back(e);
        return out;
    }

    // The screens save Config.cfg as the player's data changes: into a directory of the
    // test's own.
    testing::TempGameDir dir;
    TCursor* cursor = nullptr;
    std::vector<int> entered, left;

  private:
    // The game's own layout, as the data builder made it.
    void LoadScreens() {
        form->GuiRoot =
            std::make_unique<TGuiBase>(TGuiContext{&fp.canvas, &fp.fonts, &fp.images, &fp.window});
        form->GuiBase = form->GuiRoot.get();
        std::string error;
        ASSERT_TRUE(LoadLayoutFile(*form->GuiRoot, RZ_GAME_DIR "/Data/gfx.vrk", error)) << error;
        KeepLayoutPlaces(*form);
    }
};

}  // namespace rz::test
