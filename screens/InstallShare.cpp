/*
 * Runs the exit screen as a form state and installs the hooks that create, draw and click it.
 * CreateShareScreen builds the screen and stores it in G.ShareScreen; entering the state then
 * keeps the window open, or closes it when the screen is absent or not Valid. The other hooks look
 * at that shared pointer at call time and do nothing, or return 0, while it is empty.
 */
#include "screens/InstallShare.h"

#include <iostream>
#include <memory>

#include "platform/Text.h"
#include "screens/ShareScreen.h"
#include "shell/Form1.h"

namespace rz {

namespace {

constexpr int kClickDelayFrames = 5;
constexpr int kEscape = 27;

}  // namespace

void EnterShareScreen(TForm1& form) {
    form.ShareClickDelay = kClickDelayFrames;
    form.G.GameState = gsShareScreen;
    form.Timer1.Enabled = true;
    TShareScreen* screen = form.G.ShareScreen.get();
    if (!screen || !screen->Valid) {
        // Nothing to show: the program ends at once.
        if (screen) screen->Countdown = 0;
        form.P.window->Close();
    }
}

void UpdateShareScreen(TForm1& form) {
    // Counts from 5 down to 0 over five updates and stops there; Escape on the next line does not
    // wait for it.
    if (form.ShareClickDelay > 0) --form.ShareClickDelay;
    if (form.KeyReleased[kEscape]) form.P.window->Close();
    form.RenderFrame(0);
}

void LeaveShareScreen(TForm1& /*form*/) {}

void InstallShare(TForm1& form) {
    TForm1* f = &form;
    form.StateHandlers[gsShareScreen] = {[f] { EnterShareScreen(*f); },
                                         [f] { UpdateShareScreen(*f); },
                                         [f] { LeaveShareScreen(*f); }};
    form.Hooks.CreateShareScreen = [f] {
        auto screen = std::make_shared<TShareScreen>(*f);
        screen->LoadConfig();
        // The exit screen is optional: the game runs on and simply ends without it.
        if (!screen->Valid)
            std::cerr << Utf8FromCp1251(screen->Error)
                      << "; the game will close without its exit screen\n";
        // Stored even when Valid is false, which is why EnterShareScreen tests the flag as well as
        // the pointer.
        f->G.ShareScreen = std::move(screen);
    };
    form.Render.ShareScreenHover = [f] {
        if (f->G.ShareScreen) f->G.ShareScreen->UpdateHover();
    };
    form.Render.ShareScreenDraw = [f] {
        if (f->G.ShareScreen) f->G.ShareScreen->Draw();
    };
    form.Render.ShareScreenCountdown = [f] {
        return f->G.ShareScreen ? f->G.ShareScreen->Countdown : 0;
    };
    // The test for above zero keeps a tick from pushing the countdown negative.
    form.Render.ShareScreenCountdownTick = [f] {
        if (f->G.ShareScreen && f->G.ShareScreen->Countdown > 0) --f->G.ShareScreen->Countdown;
    };
    form.Render.ShareScreenMouseUp = [f](int x, int y) {
        if (f->G.ShareScreen) f->G.ShareScreen->MouseUp(x, y);
    };
}

}  // namespace rz
