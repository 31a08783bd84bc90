#pragma once
// The whole installed game started on its own data and layout in a temporary game directory,
// driven through the window's key and mouse events.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Install.h"
#include "platform/fake/FakePlatform.h"
#include "screens/ScreenFrame.h"
#include "shell/Form1.h"
#include "tests/shell/ShellFixture.h"

namespace rz::test {

class InstalledGame : public ::testing::Test {
  protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path game(RZ_GAME_DIR);
        if (!fs::exists(game / "Data" / "gfx.vrk")) GTEST_SKIP() << "no game directory";
        for (const char* sub : {"Data", "wdata"})
            if (fs::exists(game / sub))
                fs::copy(game / sub, dir.Path() / sub, fs::copy_options::recursive);
        if (CreatesInSetUp()) Create();
    }
    void TearDown() override { form.reset(); }
    // A fixture that changes the game directory first starts the game itself.
    virtual bool CreatesInSetUp() const { return true; }
    void Create() {
        fake.random.SetFallback(0);
        form = std::make_unique<TForm1>(fake.platform);
        InstallGame(*form);
        ASSERT_TRUE(form->FormCreate()) << fake.messageBox.shown.at(0);
    }

    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) form->TimerTimer();
    }
    // Ticks while the state holds, at most n.
    void TickWhile(TGameState state, int n = 1000) {
        for (int i = 0; i < n && form->G.GameState == state; ++i) Tick();
    }
    void Key(int key) {
        fake.window.Events.OnKeyDown(key);
        fake.window.Events.OnKeyUp(key);
    }
    void Type(const std::string& cp1251Text) { fake.window.Events.OnChar(cp1251Text); }
    void ClickOn(const std::string& name) {
        const IntRect r = Control(*form, name).GetScreenRect();
        const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
        fake.window.Events.OnMouseDown(0, x, y);
        fake.window.Events.OnMouseUp(0, x, y);
    }

    testing::TempGameDir dir;
    FakePlatform fake;
    std::unique_ptr<TForm1> form;
};

}  // namespace rz::test
