#pragma once
// A main form on fakes with the game's own built layout loaded, for tick-by-tick tests of the
// menu screens: clicks go through the window's mouse events, keys through its key events.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/gui/GuiBase.h"
#include "screens/BindMenuButtons.h"
#include "screens/GuiInstall.h"
#include "screens/InstallOptions.h"
#include "screens/InstallProfiles.h"
#include "screens/ScreenFrame.h"
#include "tests/shell/ShellFixture.h"

namespace rz::testing {

class LayoutFormTest : public ::testing::Test {
  protected:
    LayoutFormTest() {
        WriteEmptyArchives();
        std::filesystem::copy_file(RZ_GAME_DIR "/Data/gfx.vrk", "Data/gfx.vrk");
        fake.random.SetFallback(0);
        form = std::make_unique<TForm1>(fake.platform);
        InstallGui(*form);
        InstallProfiles(*form);
        InstallOptions(*form);
        // The main menu stands for itself here: it only takes its state.
        form->StateHandlers[gsMainMenu] = {[this] { form->G.GameState = gsMainMenu; }, {}, {}};
    }

    // Starts the form as the program does and wires the buttons of these screens.
    void SetUp() override {
        ASSERT_TRUE(form->FormCreate()) << fake.messageBox.shown.size();
        BindMenuButtons(*form, false);
    }

    template <class T = TGuiControl>
    T& C(const std::string& name) {
        return ControlAs<T>(*form, name);
    }

    // One run of the current state's update, then the released keys are cleared.
    void Tick() {
        form->UpdateState(form->G.GameState);
        form->ClearReleasedKeys();
    }
    // Ticks until the running slide has finished (a screen is in place or has slid out).
    void Settle() {
        for (int i = 0; i < 200 && !form->G.Slide.SlideFinished; ++i) Tick();
        ASSERT_TRUE(form->G.Slide.SlideFinished);
    }
    // Ticks until the state is the one given; false when it does not come within 300 ticks.
    bool RunUntil(TGameState state) {
        for (int i = 0; i < 300; ++i) {
            if (form->G.GameState == state) return true;
            Tick();
        }
        return form->G.GameState == state;
    }
    // Enters the state and lets its screen slide in.
    void Open(TGameState state) {
        form->EnterState(state);
        Settle();
    }

    void Release(int key) { fake.window.Events.OnKeyUp(key); }
    // A left click in the middle of the control, as the window delivers it.
    void Click(const std::string& name) {
        const IntRect r = C(name).GetScreenRect();
        const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
        fake.window.Events.OnMouseDown(0, x, y);
        fake.window.Events.OnMouseUp(0, x, y);
    }
    // How many times the click sound has been started.
    int Clicks() const {
        int n = 0;
        for (const std::string& e : fake.audio.log)
            if (e.rfind("play ", 0) == 0 && e.find("check") != std::string::npos) ++n;
        return n;
    }

    TempGameDir dir;
    FakePlatform fake;
    std::unique_ptr<TForm1> form;
};

}  // namespace rz::testing
