#pragma once
// A game on the fake platform with the in-game and end-of-game screens installed, their
// panels as the layout has them, the menu cursor, and recorders on the states that follow
// these screens (main menu, high scores, briefing).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/gui/GuiBase.h"
#include "platform/gui/GuiClasses.h"
#include "screens/GuiEdit.h"
#include "screens/InstallInGameScreens.h"
#include "screens/ScreenFrame.h"

namespace rz::test {

class InGameTest : public GameTest {
  protected:
    InGameTest() {
        InstallInGameScreens(*form);
        BuildScreens();
        form->LoadSongs();
        fp.audio.log.clear();
        cursor = new TSprite(form->SpriteEngine.get());
        cursor->Name = "cursor";
        cursor->Visible = false;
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

    std::unique_ptr<TGuiBase> root;
    TSprite* cursor = nullptr;
    std::vector<int> entered, left;

  private:
    template <class T>
    T* Add(TGuiControl* owner, const char* name, int x, int y, bool visible = true) {
        T* c = new T(owner);
        c->Name = name;
        c->Left = x;
        c->Top = y;
        c->Width = 160;
        c->Height = 44;
        c->Visible = visible;
        return c;
    }
    TGuiForm* Screen(const char* name, int x, int y) {
        TGuiForm* f = Add<TGuiForm>(root.get(), name, x, y, false);
        f->Width = 400;
        f->Height = 200;
        return f;
    }
    void BuildScreens() {
        root = std::make_unique<TGuiBase>(TGuiContext{&fp.canvas, &fp.fonts, &fp.images, nullptr});
        TGuiForm* s = Screen("scr_exittomm", 200, 200);
        Add<TGuiButton>(s, "b_exitmm_yes", 30, 134);
        Add<TGuiButton>(s, "b_exitmm_no", 210, 134);
        s = Screen("scr_choosedif", 200, 100);
        Add<TGuiButton>(s, "b_choosedif_easy", 70, 80);
        Add<TGuiButton>(s, "b_choosedif_medium", 70, 140);
        Add<TGuiButton>(s, "b_choosedif_hard", 70, 200);
        Add<TGuiButton>(s, "b_choosedif_back", 120, 292);
        s = Screen("scr_stagecomplete", 200, 200);
        Add<TGuiLabel>(s, "sc_score", 26, 70);
        Add<TGuiButton>(s, "b_stagecomplete_next", 120, 134, false);
        s = Screen("scr_yourscoreis", 200, 200);
        Add<TGuiLabel>(s, "yourscore", 26, 70);
        Add<TGuiButton>(s, "b_yourscore_next", 120, 134, false);
        s = Screen("scr_ycountry", 200, 200);
        Add<TGuiEdit>(s, "e_ycountry", 58, 80)->SetMaxLength(20);
        Add<TGuiButton>(s, "b_ycountry_next", 120, 134);
        s = Screen("scr_sendscore", 200, 200);
        Add<TGuiButton>(s, "b_sendscore_yes", 30, 134);
        Add<TGuiButton>(s, "b_sendscore_no", 210, 134);
        Screen("scr_gameover", 180, 240);
        Screen("scr_scene_victory", 0, 0);
        form->GuiBase = root.get();
    }
};

}  // namespace rz::test
