#pragma once
// A main form on fakes with the menus installed and a small layout built by hand: the main
// menu and the quit question as the game's layout has them, and every other menu button on
// one spare panel, so that the start-up's button wiring finds all of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/GuiBase.h"
#include "platform/gui/GuiClasses.h"
#include "screens/BindMenuButtons.h"
#include "screens/Cursor.h"
#include "screens/MenusInstall.h"
#include "sprites/ParticleManager.h"
#include "sprites/SpriteEngine.h"
#include "tests/shell/ShellFixture.h"

namespace rz::testing {

class MenusTest : public FormTest {
  protected:
    MenusTest() {
        fake.images.Add("logo", 400, 240);
        fake.images.Add("cursor", 32, 32);
        fake.images.Add("back", 800, 600);
        particle = &fake.images.Add("particle", 16, 16);
        Install();
    }

    ~MenusTest() override { form.reset(); }

    void Install() {
        InstallMenus(*form);
        // The other screens' buttons do nothing here.
        for (std::string_view b : kMenuButtons)
            form->ButtonHandlers.try_emplace(std::string(b), [] {});
        form->Hooks.LoadLayout = [this] { BuildLayout(); };
        form->Hooks.CreateParticleManager = [this] {
            auto manager = std::make_shared<TXParticleManager>();
            manager->Canvas = &fake.canvas;
            manager->Image = particle;
            TParticleParams trail;
            trail.EmitRate = 50;
            trail.EmitDuration = 1e9f;
            trail.LifeMin = trail.LifeMax = 0.5f;
            manager->AddTemplate(trail, "Cursor.pss");
            form->G.ParticleManager = manager;
        };
        // The other screens: an enter handler stores its state, as the game's do.
        for (int state = 0; state < kGameStateCount; ++state) {
            if (state == gsIntro || state == gsMainMenu || state == gsExitGame) continue;
            TStateHandlers& h = form->StateHandlers[static_cast<std::size_t>(state)];
            h.Enter = [this, state] {
                log.push_back("enter " + std::to_string(state));
                form->G.GameState = static_cast<TGameState>(state);
            };
            h.Leave = [this, state] { log.push_back("leave " + std::to_string(state)); };
            h.Update = [this] { form->RenderFrame(); };
        }
    }

    void BuildLayout() {
        form->GuiRoot =
            std::make_unique<TGuiBase>(TGuiContext{&fake.canvas, &fake.fonts, &fake.images});
        form->GuiBase = form->GuiRoot.get();
        root = form->GuiRoot.get();
        TGuiControl* menu = Panel("scr_mainmenu", 0, 0, 800, 600);
        Add<TGuiLabel>(menu, "hello", 250, 166);
        int top = 222;
        for (const char* b : {"b_mainmenu_startgame", "b_mainmenu_highscore", "b_mainmenu_options",
                              "b_mainmenu_help", "b_mainmenu_exit"}) {
            Add<TGuiButton>(menu, b, 270, top);
            top += 58;
        }
        Add<TGuiButton>(menu, "b_mainmenu_presshere", 270, 508);
        Add<TGuiButton>(menu, "b_mainmenu_logo", 190, 24);
        TGuiControl* exit = Panel("scr_exitgame", 200, 200, 400, 200);
        Add<TGuiButton>(exit, "b_exit_yes", 30, 134);
        Add<TGuiButton>(exit, "b_exit_no", 210, 134);
        TGuiControl* spare = Panel("scr_spare", 0, 0, 800, 600);
        for (std::string_view b : kMenuButtons)
            if (!root->FindControl(b)) Add<TGuiButton>(spare, std::string(b), 0, 0);
        if (layoutEdit) layoutEdit(*root);
    }

    TGuiControl* Panel(const std::string& name, int left, int top, int width, int height) {
        auto* p = Add<TGuiForm>(root, name, left, top);
        p->Width = width;
        p->Height = height;
        p->Visible = false;  // every screen starts hidden
        return p;
    }

    template <class T>
    T* Add(TGuiControl* owner, const std::string& name, int left, int top) {
        auto* c = new T(owner);
        c->Name = name;
        c->Left = left;
        c->Top = top;
        c->Width = 100;
        c->Height = 40;
        return c;
    }

    TGuiControl& Find(const std::string& name) {
        TGuiControl* c = root->FindControl(name);
        if (!c) throw std::runtime_error("the test layout has no " + name);
        return *c;
    }

    // A click in the middle of the control, through the window's mouse events; false when
    // the control could not take it (hidden, disabled, not wired).
    bool Click(const std::string& name) {
        TGuiControl& c = Find(name);
        if (!c.Showing() || !c.Enabled || !c.OnClick) return false;
        const IntRect r = c.GetScreenRect();
        const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
        fake.window.Events.OnMouseDown(0, x, y);
        fake.window.Events.OnMouseUp(0, x, y);
        return true;
    }

    // A start-up; a second one in the same test is a fresh form on the same fakes.
    void Start() {
        if (started) {
            form.reset();
            form = std::make_unique<TForm1>(fake.platform);
            Install();
        }
        started = true;
        ASSERT_TRUE(Create()) << fake.messageBox.shown.front();
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) form->TimerTimer();
    }
    void Release(int key) { fake.window.Events.OnKeyUp(key); }
    // Through the intro, with a profile, into the main menu.
    void ToMainMenu() {
        Start();
        form->G.PlayerCount = 1;
        for (int i = 0; i < 490 && form->G.GameState == gsIntro; ++i) Tick();
        ASSERT_EQ(form->G.GameState, gsMainMenu);
        log.clear();
        fake.audio.log.clear();
    }
    int Clicks() const {
        return static_cast<int>(
            std::count_if(fake.audio.log.begin(), fake.audio.log.end(), [](const std::string& e) {
                return e.rfind("play ", 0) == 0 && e.find("check") != e.npos;
            }));
    }
    TGuiControl* FrontPanel() const { return root->Children().front(); }

    TGuiBase* root = nullptr;  // the form's GUI root
    const Image* particle = nullptr;
    bool started = false;
    std::function<void(TGuiBase&)> layoutEdit;
    std::vector<std::string> log;
};

}  // namespace rz::testing
