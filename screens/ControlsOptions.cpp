#include "screens/ControlsOptions.h"

#include <array>
#include <cstdint>

#include "screens/GuiEdit.h"
#include "screens/KeyPools.h"
#include "screens/ScreenFrame.h"
#include "shell/Form1.h"
#include "shell/Slides.h"

namespace rz {

namespace {

constexpr const char* kPanel = "scr_controls";
constexpr float kOutX = -500, kOutY = 300;
// The boxes of Keys[0..2]; Keys[3] (up) is not offered.
constexpr std::array<const char*, 3> kBoxes = {"spec1", "spec2", "spec3"};

TGuiEdit& Box(TForm1& f, std::size_t i) {
    return ControlAs<TGuiEdit>(f, kBoxes[i], "TGuiEdit");
}

void ShowKeys(TForm1& f) {
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        TGuiEdit& box = Box(f, i);
        box.KeyCell() = f.G.Keys[i];
        box.SetText(TGuiEdit::KeyName(box.KeyCell()));
    }
}

}  // namespace

void EnterControlsOptions(TForm1& f) {
    ShowScreen(f, gsControlsOptions, kPanel);
    // The pools already lack the bound keys.
    ShowKeys(f);
    SlideIn(f, kPanel, 300, -500);
}

void UpdateControlsOptions(TForm1& f) {
    SlideStep(f, kPanel);
    f.Keyboard.Update();
    if (f.KeyReleased[27]) b_controls_backClick(f);
    RenderScreen(f, gsControlsOptions);
    if (ChoiceDone(f, kPanel, 1)) {
        f.LeaveState(gsControlsOptions);
        f.EnterState(gsOptions);
    }
}

void LeaveControlsOptions(TForm1& f) {
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        // Hiding and showing again takes the focus off a box still waiting for a key.
        TGuiEdit& box = Box(f, i);
        box.SetVisible(false);
        box.SetVisible(true);
    }
    // A box left empty keeps its old key, out of the pool again, so that no other box can
    // take it on the next visit.
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        TGuiEdit& box = Box(f, i);
        box.RestoreKey();
        f.G.Keys[i] = box.KeyCell();
    }
    HideScreen(f, kPanel);
}

void b_controls_backClick(TForm1& f) {
    ChoiceClick(f, kPanel, 1, kOutX, kOutY);
}

void b_controls_defaultClick(TForm1& f) {
    f.PlaySound("check");
    // Each box hands its key back to its own pool; no code is both a character and a special key.
    for (std::size_t i = 0; i < kBoxes.size(); ++i)
        ReturnKeyToPool(Box(f, i).KeyCell(), &f.CharKeyPool, &f.SpecialKeyPool,
                        KeyPoolOrder::CharFirst);
    for (std::int32_t i = 0; i < f.G.KeyCount; ++i)
        f.G.Keys[static_cast<std::size_t>(i)] = f.G.DefaultKeys[static_cast<std::size_t>(i)];
    ShowKeys(f);
    for (std::size_t i = 0; i < kBoxes.size(); ++i)
        TakeKeyFromPool(f.G.Keys[i], &f.CharKeyPool, &f.SpecialKeyPool);
}

}  // namespace rz
