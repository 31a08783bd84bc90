#include "screens/ControlsOptions.h"

#include <array>
#include <bitset>
#include <cstdint>

#include "platform/Text.h"
#include "screens/GuiEdit.h"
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

// The pool a key code belongs to, and its bit there; nullptr for a key of neither set.
// Special first is how keys are taken; character first is how the default button hands them
// back, so a code both sets share (39, 45, 46) goes back as the character.
std::bitset<256>* PoolOf(TForm1& f, std::int32_t code, bool specialFirst, std::size_t& bit) {
    static const std::bitset<256> kSpecial = TForm1::DefaultSpecialKeyPool();
    static const std::bitset<256> kChars = TForm1::DefaultCharKeyPool();
    const bool special = code >= 0 && code < 256 && kSpecial.test(static_cast<std::size_t>(code));
    const auto upper = static_cast<unsigned char>(UpperAscii(static_cast<char>(code & 0xFF)));
    const bool character = kChars.test(upper);
    if (special && (specialFirst || !character)) {
        bit = static_cast<std::size_t>(code);
        return &f.SpecialKeyPool;
    }
    if (character) {
        bit = upper;
        return &f.CharKeyPool;
    }
    return nullptr;
}

void TakeFromPool(TForm1& f, std::int32_t code) {
    std::size_t bit = 0;
    if (std::bitset<256>* pool = PoolOf(f, code, true, bit)) pool->reset(bit);
}

void ReturnToPool(TForm1& f, std::int32_t code) {
    std::size_t bit = 0;
    if (std::bitset<256>* pool = PoolOf(f, code, false, bit)) pool->set(bit);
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
    // An emptied box still holds its old key in its cell, so no binding is lost.
    for (std::size_t i = 0; i < kBoxes.size(); ++i) f.G.Keys[i] = Box(f, i).KeyCell();
    HideScreen(f, kPanel);
}

void b_controls_backClick(TForm1& f) {
    ChoiceClick(f, kPanel, 1, kOutX, kOutY);
}

void b_controls_defaultClick(TForm1& f) {
    f.PlaySound("check");
    for (std::size_t i = 0; i < kBoxes.size(); ++i) ReturnToPool(f, Box(f, i).KeyCell());
    for (std::int32_t i = 0; i < f.G.KeyCount; ++i)
        f.G.Keys[static_cast<std::size_t>(i)] = f.G.DefaultKeys[static_cast<std::size_t>(i)];
    ShowKeys(f);
    for (std::size_t i = 0; i < kBoxes.size(); ++i) TakeFromPool(f, f.G.Keys[i]);
}

}  // namespace rz
