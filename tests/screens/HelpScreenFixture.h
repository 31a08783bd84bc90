#pragma once
// A headless main form with the help and high-score screens installed, the game's own
// layout loaded into a GUI root, and images shaped like the help examples.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/fake/FakePlatform.h"
#include "platform/gui/GuiBase.h"
#include "platform/gui/GuiClasses.h"
#include "screens/GuiLayoutReader.h"
#include "screens/InstallHelp.h"
#include "screens/ScreenFrame.h"
#include "shell/Form1.h"
#include "shell/Slides.h"
#include "sprites/SpriteEngine.h"
#include "tests/shell/ShellFixture.h"

namespace rz::test {

constexpr Color kHelpTitleColour = 0xFF10DDBD;
constexpr Color kHelpBodyColour = 0xFCA6F5FB;

class HelpScreenTest : public ::testing::Test {
  protected:
    HelpScreenTest() {
        fp.images.Add("back", 800, 600);
        fp.images.Add("vostrik", 80, 100, 6);
        fp.images.Add("vostrik_diwet", 80, 100, 4);
        for (const char* n : {"nemec_1_left", "nemec_2_right", "nemec_3_bomba", "nemec_4_right",
                              "nemec_5", "nemec_6", "nemec_7_ogon"})
            fp.images.Add(n, 60, 80, 4);
        for (const char* n : {"grib_1", "grib_2", "grib_3", "grib_4", "grib_5"})
            fp.images.Add(n, 40, 40, 4);
        // Cells with a margin around the visible part: the example is centred on what shows.
        for (const char* n : {"bonus_7", "bonus_x5", "bonus_zamedl", "bonus_rocket", "bonus_4",
                              "bonus_gun", "bonus_magnit", "bonus_gr_plus", "bonus_lopata"})
            fp.images.Add(n, 50, 50, 6, 40, 40);
        fp.images.Add("zvezda", 64, 64, 8, 60, 60);
        fp.fonts.Add("PumpDemiBoldLet", 10, 16);
        fp.fonts.Add("PumpDemiBoldLet-30", 20, 30);

        form = std::make_unique<TForm1>(fp.platform);
        InstallHelp(*form);
        form->Hooks.CreateHelpLists();
        form->SpriteEngine = std::make_unique<TSpriteEngine>();
        form->SpriteEngine->Images = &fp.images;
        form->SpriteEngine->SetCanvas(&fp.canvas);
        form->SpriteEngine->Form = form.get();
        form->LoadSounds();
        form->ResetHighScores();

        form->GuiRoot =
            std::make_unique<TGuiBase>(TGuiContext{&fp.canvas, &fp.fonts, &fp.images, nullptr});
        root = form->GuiRoot.get();
        form->GuiBase = root;
        std::string error;
        const std::string layout =
            (std::filesystem::path(RZ_GAME_DIR) / "Data" / "gfx.vrk").string();
        loaded = LoadLayoutFile(*root, layout, error);
        KeepLayoutPlaces(*form);
        EXPECT_TRUE(loaded) << error;

        // The screens these lead to, as stand-ins that record their entry.
        for (int s : {gsMainMenu, gsExitGame}) {
            form->StateHandlers[static_cast<std::size_t>(s)].Enter = [this, s] {
                form->G.GameState = static_cast<TGameState>(s);
                entered.push_back(s);
            };
        }
    }
    // One frame-timer tick of the current state, released keys cleared after it.
    void Tick() {
        form->UpdateState(form->G.GameState);
        form->ClearReleasedKeys();
    }
    void PressEsc() { form->KeyReleased[27] = true; }
    // Ticks until the state changes (at most 300).
    int TicksUntilLeft() {
        const TGameState from = form->G.GameState;
        for (int t = 1; t <= 300; ++t) {
            Tick();
            if (form->G.GameState != from) return t;
        }
        return -1;
    }
    void Enter(TGameState state) {
        form->EnterState(state);
        fp.audio.log.clear();
    }

    TGuiControl& C(const std::string& name) { return Control(*form, name); }
    TGuiLabel& Label(const std::string& name) { return ControlAs<TGuiLabel>(*form, name); }
    TGuiButton& Button(const std::string& name) { return ControlAs<TGuiButton>(*form, name); }
    void Click(const std::string& button) {
        auto h = form->ButtonHandlers.find(button);
        ASSERT_NE(h, form->ButtonHandlers.end()) << button;
        h->second();
    }
    int Clicks() const {
        int n = 0;
        for (const std::string& e : fp.audio.log)
            if (e.rfind("play ", 0) == 0 && e.find("check") != std::string::npos) ++n;
        return n;
    }
    // The texts the help example wrote in the help colours, in order.
    std::vector<TextCall> HelpTexts() const {
        std::vector<TextCall> out;
        for (const TextCall& t : fp.fonts.texts)
            if (t.font == "PumpDemiBoldLet" &&
                (t.color == kHelpTitleColour || t.color == kHelpBodyColour))
                out.push_back(t);
        return out;
    }

    // Clearing the table saves Config.cfg: into a directory of the test's own.
    testing::TempGameDir dir;
    FakePlatform fp;
    std::unique_ptr<TForm1> form;
    TGuiBase* root = nullptr;  // the form's
    bool loaded = false;
    std::vector<int> entered;
};

}  // namespace rz::test
